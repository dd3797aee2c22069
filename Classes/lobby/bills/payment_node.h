#pragma once
// One finished game on the bills page: its number, game, end time and up to four players with their scores.
#include "lobby/bills/bill_rows.h"
#include "lobby/bills/payment_node_names.h"
#include "ui/panel.h"

namespace engine {
class Text;
} // namespace engine

class PaymentNode final : public ui::Panel<PaymentNode> {
public:
    static constexpr const char* kClassName = "PaymentNode";
    static constexpr const ui::PanelNames& kNames = lobby::kPaymentNodeNames;
    static constexpr const char* kLayout = "RoomScene/PaymentNode.csb";
    static constexpr int kSeats = 4;
    static const ui::Handlers<PaymentNode> kHandlers;

    static engine::RefPtr<PaymentNode> CreateNode();
    void SetValue(int index, struct_payment_data* record);
    void on_enter() override;

    engine::Node* back() const { return back_; }
    engine::Text* index_text() const { return text_index_; }

private:
    friend class ui::Panel<PaymentNode>;
    PaymentNode() = default;
    void find_widgets();

    engine::Node* back_ = nullptr;
    engine::Text* text_game_ = nullptr;
    engine::Text* text_time_ = nullptr;
    engine::Text* text_index_ = nullptr;
    engine::Text* text_nick_[kSeats] = {};
};

using PaymentNodeReader = ui::Reader<PaymentNode>;
