#include "lobby/broadcast/broadcast_layer.h"

#include <algorithm>

#include "core/channel/web_socket.h"
#include "core/channel/ws_messages.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "lobby/broadcast/broadcast_node.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"
#include "ui/input_displayer_layer.h"

const ui::Handlers<BroadcastLayer> BroadcastLayer::kHandlers{
    {"OnBtnSend", &BroadcastLayer::OnBtnSend},
    {"OnClickClose", &BroadcastLayer::OnClickClose},
    {"OnClickSpace", &BroadcastLayer::OnClickSpace},
    {"OnEventInput", &BroadcastLayer::OnEventInput},
};

engine::RefPtr<BroadcastLayer> BroadcastLayer::CreateSelf() { return ui::panel_from_cache<BroadcastLayer>(kLayout); }

void BroadcastLayer::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(visible);
    body_ = widget<engine::Node>("Image_Broadcast_Back");
    list_ = widget<engine::ListView>("ListView_Message");
    input_ = widget<engine::TextField>("TextField_Input");
    send_ = widget<engine::Node>("Button_Send");
    empty_hint_ = widget<engine::Node>("TextEmpty");
    if (empty_hint_) empty_hint_->set_visible(rows_.empty());
    ui::park_side_body(body_);
    ui::add_hidden_once(*this, echo_, [] { return InputDisplayerLayer::CreateSelf(); });
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateNewBroadcast, [this](void* object) {
        // The record lives only during the delivery: AddMessage copies what the row shows.
        auto* notify = static_cast<NotifyData*>(object);
        const struct_broadcast_data empty;
        const auto* record = notify && notify->data ? static_cast<const struct_broadcast_data*>(notify->data) : &empty;
        AddMessage(*record);
    });
}

void BroadcastLayer::on_exit() {
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateNewBroadcast);
    Panel::on_exit();
}

void BroadcastLayer::ShowLayer(bool show) {
    if (!body_) return;
    if (show) {
        set_visible(true);
        if (first_show_) {
            first_show_ = false;
            RecoverMessage();
        }
    }
    slide(body_, back_, show);
}

void BroadcastLayer::remove_row(BroadcastNode* row) {
    if (!list_) return;
    const auto& items = list_->items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == row) {
            list_->remove_item(i);
            return;
        }
}

void BroadcastLayer::AddMessage(const struct_broadcast_data& record) {
    if (!list_) return;
    if (rows_.size() >= kMaxRows) {
        remove_row(rows_.front());
        rows_.pop_front();
    }
    engine::RefPtr<BroadcastNode> row = BroadcastNode::CreateNode();
    if (!row) return;
    if (list_->items().empty())
        list_->push_back_item(row.get());
    else
        list_->insert_item(row.get(), 0);
    rows_.push_back(row.get());

    const float width = list_->inner_size().width;
    const engine::Size size{width, row->content_size().height};
    row->set_content_size(size);
    if (engine::Node* back = row->widget<engine::Node>("ImageBack")) back->set_content_size(size);
    row->do_layout();
    row->SetChat(record, width);
    // SetChat may have made the row taller for its words.
    list_->refresh();
    list_->jump_to_top();
    if (empty_hint_) empty_hint_->set_visible(false);
}

void BroadcastLayer::RecoverMessage() {
    const auto& stored = g_the_global_data.broadcasts;
    if (stored.empty() || !list_) return;
    list_->remove_all_items();
    rows_.clear();
    for (const struct_broadcast_data& record : stored) AddMessage(record);
}

void BroadcastLayer::SendWSMessage(std::string cmd) {
    g_the_web_socket.ws_send_text(write_ws_chat_line(cmd, text_to_send_));
}

void BroadcastLayer::OnBtnSend(Ref*) {
    ui::play_effect(ui::kSoundButton);
    if (!input_) return;
    text_to_send_ = input_->string_value();
    if (text_to_send_.empty()) return;
    SendWSMessage(kWsCmdLobbyChat);
    input_->set_string("");
}

void BroadcastLayer::OnEventInput(Ref* sender, int event) { ui::echo_input(echo_, sender, event); }
