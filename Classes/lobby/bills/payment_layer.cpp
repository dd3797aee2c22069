#include "lobby/bills/payment_layer.h"

#include "core/data/global_data.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "lobby/bills/payment_node.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kRowShareOfWidth = 0.9f;
constexpr int kBuildTimeoutSeconds = 30;
constexpr int kLoadingZ = 2;
constexpr int kTransparentBack = 2;
} // namespace

const ui::Handlers<PaymentLayer> PaymentLayer::kHandlers{
    {"OnClickReturn", &PaymentLayer::OnClickReturn},
};

void PaymentLayer::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(visible);
    set_position(0, visible.height);
    list_ = widget<engine::ListView>("ListView_Payment");
    schedule([this](float dt) { build_rows(dt); },
             static_cast<float>(engine::Director::instance().frame_interval()),
             "rows");
    if (!loading_) {
        loading_ = ui::add_hidden(*this, LoadingLayer::CreateLayer(kTransparentBack), kLoadingZ);
        if (loading_) {
            loading_->set_anchor({0.5f, 0.5f});
            loading_->set_position(visible.width / 2, visible.height / 2);
        }
    }
    engine::Director::instance().notifications().add_observer(
        this, kMsgUpdateBill, [this](void*) { OnHasNewIncRecordFromSvr(nullptr); });
}

void PaymentLayer::on_exit() {
    unschedule("rows");
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateBill);
    Panel::on_exit();
}

void PaymentLayer::OnHasNewIncRecordFromSvr(Ref*) {
    if (!list_) return;
    const bool was_building = build_.building();
    const int rows = static_cast<int>(list_->items().size());
    const int grow = build_.arrive(rows, static_cast<int>(g_the_global_data.bills.size()));
    if (grow > 0) UpdateChildIndex(grow);
    if (build_.building() && !was_building && loading_) loading_->ShowLoading(true, "", kBuildTimeoutSeconds);
}

void PaymentLayer::build_rows(float) {
    if (!build_.building() || !list_) return;
    for (const auto& row : build_.take_batch()) {
        if (row.bill < 0 || static_cast<size_t>(row.bill) >= g_the_global_data.bills.size()) continue;
        struct_payment_data record =
            lobby::payment_record_of(g_the_global_data.bills[static_cast<size_t>(row.bill)], row.index, game_names_);
        AddItem(&record);
    }
    // The newest game is the top row: the list shows its top while it grows.
    list_->jump_to_top();
    if (!build_.building() && loading_) loading_->ShowLoading(false, "", kBuildTimeoutSeconds);
}

void PaymentLayer::AddItem(struct_payment_data* record) {
    engine::log("AddItem");
    if (!list_ || !record) return;
    auto row = PaymentNode::CreateNode();
    if (!row) return;
    list_->insert_item(row.get(), 0);
    const engine::Size size{list_->inner_size().width * kRowShareOfWidth, row->content_size().height};
    row->set_content_size(size);
    if (row->back()) row->back()->set_content_size(size);
    row->do_layout();
    row->SetValue(record->index, record);
    list_->refresh();
}

void PaymentLayer::RemoveItem(void* row) {
    engine::log("RemoveItemNode");
    if (!list_ || !row) return;
    const auto& items = list_->items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == row) {
            list_->remove_item(i);
            return;
        }
    }
}

void PaymentLayer::RemoveAllItems() {
    engine::log("RemoveAllItems");
    if (list_) list_->remove_all_items();
}

void PaymentLayer::UpdateChildIndex(int delta) {
    if (!list_) return;
    for (const auto& item : list_->items()) {
        auto* row = dynamic_cast<PaymentNode*>(item.get());
        if (!row || !row->index_text()) continue;
        const int number = std::atoi(row->index_text()->text().c_str());
        row->index_text()->set_text(std::to_string(number + delta));
    }
}

void PaymentLayer::Update() { g_the_global_data.get_game_his(); }

void PaymentLayer::ShowLayer(bool show) {
    stop_all_actions();
    const float height = engine::Director::instance().visible_size().height;
    if (!show) {
        run_action(engine::MoveTo::create(kSlideSeconds, {0, height}));
        ui::play_effect(ui::kSoundSlideClose);
        return;
    }
    set_visible(true);
    engine::WeakPtr<PaymentLayer> self(this);
    run_action(engine::Sequence::create({
        engine::MoveTo::create(kSlideSeconds, {0, 0}),
        engine::CallFunc::create([self] {
            if (auto* page = self.get()) page->PaymentActionCallBack(page);
        }),
    }));
    ui::play_effect(ui::kSoundSlideOpen);
}

void PaymentLayer::OnClickReturn(Ref*) {
    engine::log("OnClickReturn");
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}
