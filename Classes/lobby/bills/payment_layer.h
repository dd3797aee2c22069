#pragma once
// The game bills page (despite its name nothing to do with payments): the player's finished games, newest on
// top. A full-screen page parked above the screen that drops into view; rows are built a few per frame.
#include <map>

#include "lobby/bills/bill_rows.h"
#include "lobby/bills/payment_layer_names.h"
#include "ui/panel.h"

namespace engine {
class ListView;
} // namespace engine
class LoadingLayer;

class PaymentLayer final : public ui::Panel<PaymentLayer> {
public:
    static constexpr const char* kClassName = "PaymentLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kPaymentLayerNames;
    static constexpr const char* kLayout = "RoomScene/PaymentLayer.csb";
    static const ui::Handlers<PaymentLayer> kHandlers;

    static engine::RefPtr<PaymentLayer> CreateSelf() { return create_from_file(kLayout); }

    void OnClickReturn(Ref* sender);
    void ShowLayer(bool show);
    void Update();
    void PaymentActionCallBack(engine::Node*) { Update(); }
    void AddItem(struct_payment_data* record);
    void RemoveItem(void* row);
    void RemoveAllItems();
    void UpdateChildIndex(int delta);
    /// "MSG_UPDATE_BILL": builds the rows of bills that have no row yet.
    void OnHasNewIncRecordFromSvr(Ref* sender);

    void on_enter() override;
    void on_exit() override;
    /// The per-frame step: the next few rows of the bills that arrived.
    void build_rows(float dt);
    engine::ListView* list() const { return list_; }
    LoadingLayer* loading() const { return loading_; }

private:
    friend class ui::Panel<PaymentLayer>;
    PaymentLayer() = default;

    engine::Node* back_ = nullptr;
    engine::ListView* list_ = nullptr;
    std::map<int, std::string> game_names_ = lobby::bill_game_names();
    LoadingLayer* loading_ = nullptr;
    lobby::struct_bill_build build_;
};

using PaymentLayerReader = ui::Reader<PaymentLayer>;
