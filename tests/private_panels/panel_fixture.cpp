/*
 * Puts a recording host node into an offscreen scene and lets it act on the friend events that
 * picker rows raise. Events arrive through the director's notification centre and are logged
 * before any reaction, while commands come straight from the panels through the sender interface.
 * A tap flips a row's tick, and a tick change then brings the picker's image list and count into
 * line with the rows ticked at that moment. Setup resets the process-wide friend data first,
 * because it outlives a single test.
 */
#include "panel_fixture.h"

#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/scroll_view.h"
#include "social/friend_events.h"
#include "social/open_room_layer.h"
#include "social/user_item_node.h"

namespace private_panels {

engine::RefPtr<StandInFriendHost> StandInFriendHost::create() {
    auto host = engine::RefPtr<StandInFriendHost>::adopt(new StandInFriendHost);
    host->set_anchor({0, 0});
    host->set_content_size(engine::Director::instance().visible_size());
    engine::Director::instance().notifications().add_observer(
        host.get(), social::kMsgFriendMessage, [h = host.get()](void* object) {
            auto* notify = static_cast<NotifyData*>(object);
            if (notify) h->on_friend_event(notify->type, notify->data);
        });
    return host;
}

StandInFriendHost::~StandInFriendHost() { engine::Director::instance().notifications().remove_all_observers(this); }

void StandInFriendHost::SendFriendWSMessage(std::string cmd, struct_friend_ws_msg& msg) {
    // The message is copied, so later changes by the sender don't alter the log. Until steps is
    // set the entry gets step 0.
    sent.push_back({std::move(cmd), msg, steps ? *steps : 0});
}

void StandInFriendHost::on_friend_event(int code, void* data) {
    // Logged before the switch, so codes without a case and null data are recorded too. The
    // pointers are not owned.
    events.emplace_back(code, data);
    switch (code) {
        case social::kFriendEventOpenRoomPicked:
            if (auto* p = static_cast<OpenRoomLayer*>(data)) {
                std::set<int> ids;
                p->GetSelectList(ids);
                picked.push_back(ids);
            }
            break;
        case social::kFriendEventTickChanged:
            on_tick_changed(static_cast<UserItemNode*>(data));
            break;
        case social::kFriendEventRowTapped:
            on_row_tapped(static_cast<UserItemNode*>(data));
            break;
        default:
            break;
    }
}

void StandInFriendHost::on_tick_changed(UserItemNode* row) {
    if (!row || row->list_type() != social::kListOpenRoomPick || !picker || !picker->friend_list()) return;
    std::vector<UserItemNode*> ticked;
    // The ticked rows are read afresh from the list at each event, so no separate tally can drift;
    // children that are not rows are skipped.
    for (const auto& child : picker->friend_list()->inner()->children())
        if (auto* r = dynamic_cast<UserItemNode*>(child.get()); r && r->selected()) ticked.push_back(r);
    if (row->just_ticked()) {
        // A new tick hands over every ticked row, not just the new one: with two ticked already, a
        // third makes three calls.
        for (UserItemNode* r : ticked) {
            struct_friend_info info;
            info.userid = r->user_id();
            info.faceid = r->face_id();
            info.uright = r->rights();
            info.pay = r->pay();
            info.reserved = r->spare_value();
            picker->AddImageListItem(&info);
        }
    } else if (row->user_to_drop() != 0) {
        picker->DeleteImageListItem(row->user_to_drop());
    }
    // Runs after an add, a drop or neither, so the count always matches the rows.
    picker->SetControlStatus(static_cast<int>(ticked.size()));
}

void StandInFriendHost::on_row_tapped(UserItemNode* row) {
    if (!row || row->list_type() != social::kListOpenRoomPick || !row->check_box()) return;
    const bool ticked = !row->check_box()->selected();
    row->check_box()->set_selected(ticked);
    row->set_selected(ticked);
    // The id goes along only when a tick is removed: ticking user 12 passes 0, unticking passes
    // 12.
    row->UpdateSelectItemCount(ticked, ticked ? 0 : row->user_id());
}

void PanelTest::SetUp() {
    ASSERT_TRUE(panel_.open({.temp_prefix = "wlqp-private-panels-"}));
    g_the_global_data.friends.clear();
    g_the_global_data.friend_requests.clear();
    g_the_global_data.unread_friends.clear();
    g_the_global_data.friend_red_flags = 0;
    g_the_global_data.friend_list_stale = 0;
    g_the_global_data.user_data = {};
    g_the_global_data.user_data.user_id = 10001;

    scene = panel_.run_backdrop_scene();
    auto h = StandInFriendHost::create();
    h->steps = &steps;
    scene->add_child(h.get(), 1);
    // The scene's reference keeps the node alive once h goes out of scope; this pointer is only a
    // view of it.
    host = h.get();
    run_for(0.01f);
}

void PanelTest::TearDown() {
    // Cleared before the scene is released, so it never points at a destroyed node.
    host = nullptr;
    scene.reset();
    panel_.close();
    g_the_global_data.friends.clear();
}

struct_friend_info PanelTest::friend_record(int id, const std::string& nick, int online, int ftype, long long gold,
                                            int diamond, int face) {
    struct_friend_info f;
    f.userid = id;
    f.nick = nick;
    f.online = online;
    f.ftype = ftype;
    f.gold = gold;
    f.diamond = diamond;
    f.faceid = face;
    return f;
}

void PanelTest::set_friends(const std::vector<struct_friend_info>& records) {
    g_the_global_data.friends.clear();
    // Keyed by user id: of two records with the same id the later one wins.
    for (const auto& f : records) g_the_global_data.friends[f.userid] = f;
}

} // namespace private_panels
