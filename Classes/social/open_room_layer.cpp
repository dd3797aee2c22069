/*
 * Lets the player tick friends for a private table and shows the heads of those chosen. The ticks
 * are kept in the rows themselves, not in the picker: a row announces a change, and the receiver
 * can read the selection back with `GetSelectList` and adjust the strip and the hint. Rows and
 * heads both carry the user id as their tag. Hiding removes the rows, so the selection has to be
 * read before the picker closes.
 */
#include "social/open_room_layer.h"

#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "engine/ui/scroll_view.h"
#include "social/friend_events.h"
#include "social/user_head_node.h"
#include "social/user_item_node.h"

namespace {
constexpr float kRowX = 10;
/// Heads step by their width from just left of the strip's edge; the tile's own margin keeps the picture clear.
constexpr float kHeadX = -10;

// Online, busy and game positions all lie above 0; offline is 0.
bool present(const struct_friend_info& f) { return f.online > 0; }
} // namespace

const ui::Handlers<OpenRoomLayer> OpenRoomLayer::kHandlers{
    {"OnClickSpace", &OpenRoomLayer::OnClickSpace},
    {"OnBtnCancel", &OpenRoomLayer::OnBtnCancel},
    {"OnBtnNext", &OpenRoomLayer::OnBtnNext},
};

engine::RefPtr<OpenRoomLayer> OpenRoomLayer::CreateSelf() { return create_from_file(kLayout); }

void OpenRoomLayer::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    cover_ = widget<engine::Node>("ImageBack");
    if (cover_) cover_->set_content_size(visible);
    body_ = widget<engine::Node>("ImageOpenRoomBack");
    ui::park_side_body(body_);
    next_ = widget<engine::Node>("Button_next");
    if (next_) next_->set_visible(true);
    tip_ = widget<engine::Node>("Text_Tip");
    heads_ = widget<engine::ScrollView>("ScrollViewImage");
    list_ = widget<engine::ScrollView>("ScrollViewFriend");
}

void OpenRoomLayer::ShowLayer(bool show) {
    slide(body_, cover_, show);
    if (!show) clear();
}

// Removing the rows also drops the selection, as no other copy of the ticks exists here. With none
// left, the hint is due again.
void OpenRoomLayer::clear() {
    if (heads_) heads_->inner()->remove_all_children();
    if (list_) list_->inner()->remove_all_children();
    if (tip_) tip_->set_visible(true);
}

void OpenRoomLayer::post_picked() {
    // The event record lives on this stack frame, so an observer has to take what it needs before
    // the post returns.
    NotifyData notify(social::kFriendEventOpenRoomPicked, this);
    engine::Director::instance().notifications().post(social::kMsgFriendMessage, &notify);
}

void OpenRoomLayer::ShowLayerEx() {
    engine::log("OpenRoomLayer::ShowLayerEx");
    engine::RefPtr<OpenRoomLayer> keep(this);
    post_picked();
}

void OpenRoomLayer::OnBtnNext(Ref*) {
    ui::play_effect(ui::kSoundClick);
    engine::RefPtr<OpenRoomLayer> keep(this);
    // Posted before hiding: `ShowLayer(false)` removes the rows, and `GetSelectList` would then
    // find no ticks.
    post_picked();
    ShowLayer(false);
}

void OpenRoomLayer::OnClickSpace(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}

void OpenRoomLayer::OnBtnCancel(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}

void OpenRoomLayer::CreateFriendListItem() {
    if (!list_) return;
    list_->inner()->remove_all_children();
    // A throwaway row supplies the height, which is needed to size the list before the first real
    // row is placed.
    auto probe = UserItemNode::CreateNode();
    if (!probe) return;
    const float row_height = probe->content_size().height;
    // The list is as tall as the rows it shows: requests in the map take no place.
    int listed = 0;
    for (const auto& [id, f] : g_the_global_data.friends)
        if (f.ftype == kFriendTypeFriend) ++listed;
    list_->set_inner_size({list_->inner_size().width, row_height * static_cast<float>(listed)});
    // Read back from the list instead of reusing the product, so the rows hang from the top of the
    // height the list really has.
    const float inner_height = list_->inner_size().height;

    int placed = 0;
    // The first pass takes the friends who are present, the second those offline. `placed` runs on
    // through both, so the offline rows continue right below, and a row that could not be created
    // leaves no gap.
    for (bool first_pass : {true, false}) {
        for (const auto& [id, f] : g_the_global_data.friends) {
            if (f.ftype != kFriendTypeFriend || present(f) != first_pass) continue;
            auto row = UserItemNode::CreateNode();
            if (!row) continue;
            row->set_tag(id);
            // y grows upwards: with an inner height of 400 and rows of 80, the first row lies at
            // 320 and the second at 240.
            row->set_position(kRowX, inner_height - row_height - static_cast<float>(placed) * row_height);
            list_->add_child_to_inner(row.get());
            row->SetValue(id, social::kListOpenRoomPick, false, nullptr);
            ++placed;
        }
    }
    list_->jump_to_top();
}

void OpenRoomLayer::AddImageListItem(struct_friend_info* info) {
    if (!heads_ || !info) return;
    engine::Node* strip = heads_->inner();
    const size_t n = strip->children().size();
    auto probe = UserHeadNode::CreateNode();
    if (!probe) return;
    const float head_width = probe->content_size().width;
    heads_->set_inner_size({static_cast<float>(n + 1) * head_width, heads_->inner_size().height});
    for (const auto& child : strip->children())
        if (child->tag() == info->userid) return;
    auto head = UserHeadNode::CreateNode();
    if (!head) return;
    // `DeleteImageListItem` finds the head by this tag.
    head->set_tag(info->userid);
    // At the foot of the strip, which is as tall as a tile: the strip shows the whole head.
    head->set_position(static_cast<float>(n) * head_width + kHeadX, 0);
    strip->add_child(head.get());
    head->SetValue(info, false);
}

void OpenRoomLayer::DeleteImageListItem(int userid) {
    if (!heads_) return;
    engine::Node* strip = heads_->inner();
    // The tile is only noted in the loop and removed afterwards, because removing a child would
    // disturb the iteration over the children.
    engine::Node* gone = nullptr;
    for (const auto& child : strip->children())
        if (child->tag() == userid) gone = child.get();
    if (!gone) return;
    // Read before the removal, which may destroy the tile.
    const float y = gone->position().y;
    gone->remove_from_parent();
    // All remaining heads are placed anew from the left: tiles 100 wide end up at -10, 90, 190.
    float x = kHeadX;
    for (const auto& child : strip->children()) {
        child->set_position(x, y);
        x += child->content_size().width;
    }
}

void OpenRoomLayer::GetSelectList(std::set<int>& out) {
    out.clear();
    if (!list_) return;
    // The cast passes over children that are not friend rows.
    for (const auto& child : list_->inner()->children())
        if (auto* row = dynamic_cast<UserItemNode*>(child.get()); row && row->selected()) out.insert(row->user_id());
}

void OpenRoomLayer::SetControlStatus(int count) {
    if (tip_) tip_->set_visible(count == 0);
}
