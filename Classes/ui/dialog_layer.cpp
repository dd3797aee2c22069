/*
 * Shows a two-button dialog and delivers one answer. ShowDialogLayer adds the dialog to its
 * parent, fills it and shows it; either button then goes through close_with, which hides it, calls
 * the matching answer and removes it. The static z-order counter is shared by all dialogs, lowered
 * on opening and raised on closing.
 */
#include "ui/dialog_layer.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

int DialogLayer::m_nZorder = 10;

const ui::Handlers<DialogLayer> DialogLayer::kHandlers{
    {"OnBtnYes", &DialogLayer::OnBtnYes},
    {"OnBtnNo", &DialogLayer::OnBtnNo},
    {"OnClickSpace", &DialogLayer::OnClickSpace},
};

DialogLayer* DialogLayer::ShowDialogLayer(engine::Node* parent, const std::string& message,
                                          const std::string& yes_title, const std::string& no_title, Answer yes,
                                          Answer no, int tag, void* data) {
    if (!parent) return nullptr;
    auto dialog = CreateSelf();
    if (!dialog) return nullptr;
    parent->add_child(dialog.get(), m_nZorder);
    dialog->set_visible(false);
    --m_nZorder;
    dialog->parent_ = parent;
    dialog->message_ = message;
    // The widget pointers stay null until on_enter has found them.
    if (dialog->text_msg_) dialog->text_msg_->set_text(message);
    if (dialog->button_yes_ && !yes_title.empty()) dialog->button_yes_->set_title_text(yes_title);
    if (dialog->button_no_ && !no_title.empty()) dialog->button_no_->set_title_text(no_title);
    dialog->yes_ = std::move(yes);
    dialog->no_ = std::move(no);
    dialog->tag_ = tag;
    dialog->data_ = data;
    dialog->ShowLayer(true);
    // The parent keeps the dialog alive; the returned pointer must not be used after the dialog
    // has closed.
    return dialog.get();
}

void DialogLayer::on_enter() {
    Panel::on_enter();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(engine::Director::instance().visible_size());
    text_msg_ = widget<engine::Text>("Text_Msg");
    button_yes_ = widget<engine::Button>("Button_Yes");
    button_no_ = widget<engine::Button>("Button_No");
}

void DialogLayer::ShowLayer(bool show) {
    engine::log("ShowLayer");
    shown_ = show;
    set_visible(show);
}

void DialogLayer::close_with(Answer& answer) {
    // Holds the dialog until this method ends, since the answer or the removal may drop the last
    // other reference.
    engine::RefPtr<engine::Node> keep(this);
    ui::play_effect(ui::kSoundClick);
    ShowLayer(false);
    // `answer` refers to yes_ or no_, so it is moved out before both are cleared.
    Answer call = std::move(answer);
    yes_ = nullptr;
    no_ = nullptr;
    if (call) call(tag_, data_);
    // Raised only after the answer: if a lone dialog at 10 opens another from its answer, that one
    // lies at 9.
    ++m_nZorder;
    remove_from_parent();
}

void DialogLayer::OnBtnYes(Ref*) {
    engine::log("OnBtnYes");
    close_with(yes_);
}

void DialogLayer::OnBtnNo(Ref*) {
    engine::log("OnBtnNo");
    close_with(no_);
}
