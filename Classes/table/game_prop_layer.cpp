/*
 * Treats eight check boxes as one choice that may also be empty, and shows the two send buttons
 * only while something is chosen. OnEventGift keeps chosen_ in step with the boxes. Both send
 * handlers go through send(), which posts the page itself, so an observer reads chosen_prop() and
 * target_user_id() from it. Closing is left to the host when there is one; otherwise the page just
 * hides.
 */
#include "table/game_prop_layer.h"

#include "engine/ui/check_box.h"

const ui::Handlers<GamePropLayer> GamePropLayer::kHandlers{
    {"OnEventGift", &GamePropLayer::OnEventGift},
    {"OnClickSend", &GamePropLayer::OnClickSend},
    {"OnClickSendAll", &GamePropLayer::OnClickSendAll},
    {"OnClickClose", &GamePropLayer::OnClickClose},
    {"OnClickSpace", &GamePropLayer::OnClickSpace},
};

engine::RefPtr<GamePropLayer> GamePropLayer::CreateSelf() { return create_from_file(kLayout); }

void GamePropLayer::on_enter() {
    Panel::on_enter();
    // Ties the series in the layout names to the size of gifts_, so that changing only one of them
    // stops the build.
    static_assert(ui::series_length(kNames, "CheckBoxGift_%d") == kPropCount);
    for (int i = 0; i < kPropCount; ++i)
        gifts_[static_cast<size_t>(i)] = widget<engine::CheckBox>("CheckBoxGift_%d", i);
    send_ = widget<engine::Node>("ButtonSend");
    send_all_ = widget<engine::Node>("ButtonSendAll");
    // The page keeps its choice between openings; the buttons follow it.
    show_send_buttons(chosen_ >= 0);
}

void GamePropLayer::show_send_buttons(bool show) {
    if (send_) send_->set_visible(show);
    if (send_all_) send_all_->set_visible(show);
}

void GamePropLayer::OnEventGift(Ref* sender, int event) {
    ui::play_effect(ui::kSoundClick);
    int prop = -1;
    for (int i = 0; i < kPropCount; ++i)
        if (gifts_[static_cast<size_t>(i)] && gifts_[static_cast<size_t>(i)] == sender) prop = i;
    if (prop < 0) return;
    if (event == engine::CheckBox::Selected) {
        show_send_buttons(true);
        chosen_ = prop;
        // With box 1 chosen, ticking box 3 sets chosen_ to 3 and clears the other seven.
        for (int i = 0; i < kPropCount; ++i)
            if (i != prop && gifts_[static_cast<size_t>(i)]) gifts_[static_cast<size_t>(i)]->set_selected(false);
    } else if (event == engine::CheckBox::Unselected) {
        show_send_buttons(false);
        chosen_ = -1;
    }
}

void GamePropLayer::send(const char* notification) {
    ui::play_effect(ui::kSoundClick);
    if (chosen_ < 0 || chosen_ >= kPropCount) return;
    // Must come before the post, because observers get nothing but the page. Without a host the
    // previous target stays.
    if (host_) target_user_id_ = host_->shown_user_id();
    engine::Director::instance().notifications().post(notification, this);
}

void GamePropLayer::OnClickSend(Ref*) { send(kMsgGamePropSend); }
void GamePropLayer::OnClickSendAll(Ref*) { send(kMsgGamePropSendAll); }

void GamePropLayer::close() {
    if (host_) {
        host_->close_host();
    } else {
        set_visible(false);
    }
}

void GamePropLayer::OnClickClose(Ref*) {
    ui::play_effect(ui::kSoundButton);
    close();
}

void GamePropLayer::OnClickSpace(Ref*) { close(); }
