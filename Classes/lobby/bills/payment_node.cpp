#include "lobby/bills/payment_node.h"

#include "engine/ui/text.h"

const ui::Handlers<PaymentNode> PaymentNode::kHandlers{};

engine::RefPtr<PaymentNode> PaymentNode::CreateNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void PaymentNode::find_widgets() {
    if (back_) return;
    back_ = widget<engine::Node>("Image_Back");
    text_game_ = widget<engine::Text>("Text_GameName");
    text_time_ = widget<engine::Text>("Text_Time");
    text_index_ = widget<engine::Text>("Text_IndexNum");
    static_assert(ui::series_length(kNames, "Text_NickName_%d") == kSeats);
    for (int i = 0; i < kSeats; ++i) text_nick_[i] = widget<engine::Text>("Text_NickName_%d", i);
}

void PaymentNode::on_enter() {
    Panel::on_enter();
    find_widgets();
    if (back_) set_content_size(back_->content_size());
}

void PaymentNode::SetValue(int index, struct_payment_data* record) {
    engine::log("PaymentNode::SetValue");
    find_widgets();
    for (auto* nick : text_nick_)
        if (nick) nick->set_visible(false);
    if (text_index_) text_index_->set_text(std::to_string(index + 1));
    if (!record) return;
    if (text_game_) text_game_->set_text(record->game_name);
    if (text_time_) text_time_->set_text(lobby::bill_time_text(record->game_time));
    for (size_t i = 0; i < record->nicknames.size() && i < kSeats; ++i) {
        engine::Text* nick = text_nick_[i];
        if (!nick) continue;
        nick->set_text(lobby::bill_score_text(record->nicknames[i], record->scores[i]));
        nick->set_visible(true);
    }
}
