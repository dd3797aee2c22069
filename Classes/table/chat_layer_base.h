#pragma once
// The text page of a table's chat panel, written once for both tables: the input field that sends a table chat,
// and the history of the last 20 texts (`Entry` rows, the 21st reusing the oldest).
#include <deque>
#include <string>
#include <vector>

#include "core/net/game_user_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "table/chat_history.h"
#include "table/chat_names.h"
#include "table/chat_sends.h"
#include "ui/input_displayer_layer.h"
#include "ui/panel.h"

namespace table {

template <typename T, typename Entry>
class ChatLayerBase : public ui::Panel<T> {
public:
    using Ref = engine::Ref;
    static constexpr const char* kClassName = "ChatLayer";
    static constexpr const ui::PanelNames& kNames = kChatLayerNames;
    static const ui::Handlers<T, NamesOf<kChatLayerNames>> kHandlers;

    /// Whether a table builds the page at the visible size; the window sizes its pages in any case.
    static constexpr bool kFillsVisibleArea = false;
    static engine::RefPtr<T> CreateSelf() {
        return T::kFillsVisibleArea ? ui::Panel<T>::create_from_file(T::kLayout)
                                    : ui::Panel<T>::create_node_from_file(T::kLayout);
    }

    /// Appends the user's text (UTF-8) to the history; nothing without a user.
    void AddChat(const tagUserData* user, const std::string& text) {
        find_widgets();
        if (!user || !scroll_) return;
        engine::RefPtr<Entry> entry;
        if (static_cast<int>(history_.size()) < kChatHistoryLimit) {
            entry = Entry::CreateChatNode2();
            if (!entry) return;
            scroll_->add_child_to_inner(entry.get());
        } else {
            entry = history_.front();
            history_.pop_front();
            entry->set_content_size({0, 0});
        }
        history_.push_back(entry);
        entry->SetChat(user, text);
        Update();
    }
    /// Lays the history out in the scroll view.
    void Update() {
        find_widgets();
        std::vector<ChatHistoryRow> rows;
        for (const auto& entry : history_) rows.push_back({entry.get(), entry->own()});
        lay_out_chat_history(scroll_, rows);
    }
    /// The rows, oldest first.
    const std::deque<engine::RefPtr<Entry>>& history() const { return history_; }
    engine::TextField* field() {
        find_widgets();
        return field_;
    }
    /// The panel's echo of the field while it is typed in.
    void set_echo(InputDisplayerLayer* echo) { echo_ = echo; }

    void OnClickSend(Ref*) {
        find_widgets();
        ui::play_effect(ui::kSoundButton);
        if (!field_) return;
        const std::string gbk = class_tools::utf2gbk(field_->string_value());
        if (gbk.empty()) return;
        const std::string sent = cut_chat_text(gbk);
        if (sent.size() < gbk.size())
            engine::log("ChatLayer: the text is cut to %d bytes", static_cast<int>(sent.size()));
        if (ChatSends* sends = chat_sends_of(this)) sends->SendUserChat(sent);
        field_->set_string("");
    }
    void OnEventChat(Ref* sender, int type) {
        engine::log("ChatLayer::OnEventChat type=%d", type);
        ui::echo_input(echo_, sender, type);
    }
    void OnClickClose(Ref*) {
        this->set_visible(false);
        ui::play_effect(ui::kSoundButton);
    }
    void OnClickSpace(Ref*) {
        engine::log("OnClickSpace");
        this->set_visible(false);
    }

    void on_enter() override {
        ui::Panel<T>::on_enter();
        find_widgets();
    }
    void on_exit() override {
        if (field_) field_->detach_with_ime();
        ui::Panel<T>::on_exit();
    }

protected:
    ChatLayerBase() = default;

private:
    void find_widgets() {
        if (found_) return;
        found_ = true;
        scroll_ = this->template widget<engine::ScrollView>("ScrollViewChat");
        field_ = this->template widget<engine::TextField>("TextFieldChat");
    }

    bool found_ = false;
    engine::ScrollView* scroll_ = nullptr;
    engine::TextField* field_ = nullptr;
    InputDisplayerLayer* echo_ = nullptr;
    std::deque<engine::RefPtr<Entry>> history_;
};

template <typename T, typename Entry>
const ui::Handlers<T, NamesOf<kChatLayerNames>> ChatLayerBase<T, Entry>::kHandlers{
    {"OnClickSpace", &ChatLayerBase::OnClickSpace},
    {"OnClickClose", &ChatLayerBase::OnClickClose},
    {"OnClickSend", &ChatLayerBase::OnClickSend},
    {"OnEventChat", &ChatLayerBase::OnEventChat},
};

} // namespace table
