#include "panel_fixture.h"

#include <cstdlib>

#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_view.h"
#include "lobby/open_room_layer.h"
#include "social/friend_events.h"
#include "social/user_item_node.h"

namespace private_panels {
namespace fs = std::filesystem;

engine::RefPtr<StandInFriendHost> StandInFriendHost::create() {
    auto host = engine::RefPtr<StandInFriendHost>::adopt(new StandInFriendHost);
    host->set_anchor({0, 0});
    host->set_content_size(engine::Director::instance().visible_size());
    engine::Director::instance().notifications().add_observer(host.get(), social::kMsgFriendMessage,
                                                              [h = host.get()](void* object) {
                                                                  auto* notify = static_cast<NotifyData*>(object);
                                                                  if (notify) h->on_friend_event(notify->type,
                                                                                                 notify->data);
                                                              });
    return host;
}

StandInFriendHost::~StandInFriendHost() { engine::Director::instance().notifications().remove_all_observers(this); }

void StandInFriendHost::SendFriendWSMessage(std::string cmd, struct_friend_ws_msg& msg) {
    sent.push_back({std::move(cmd), msg, steps ? *steps : 0});
}

void StandInFriendHost::on_friend_event(int code, void* data) {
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
    for (const auto& child : picker->friend_list()->inner()->children())
        if (auto* r = dynamic_cast<UserItemNode*>(child.get()); r && r->selected()) ticked.push_back(r);
    if (row->just_ticked()) {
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
    picker->SetControlStatus(static_cast<int>(ticked.size()));
}

void StandInFriendHost::on_row_tapped(UserItemNode* row) {
    if (!row || row->list_type() != social::kListOpenRoomPick || !row->check_box()) return;
    const bool ticked = !row->check_box()->selected();
    row->check_box()->set_selected(ticked);
    row->set_selected(ticked);
    row->UpdateSelectItemCount(ticked, ticked ? 0 : row->user_id());
}

void PanelTest::SetUp() {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
    build_dir_ = build;
    char pattern[] = "/tmp/wlqp-private-panels-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;

    auto& d = engine::Director::instance();
    d.reset();
    d.files().set_asset_root(build_dir_ + "/assets");
    d.files().set_writable_path(dir_.string() + "/");
    screen_ = std::make_unique<engine::OffscreenRenderer>(1280, 720);
    ASSERT_TRUE(screen_->ok());
    d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
    d.clock().set_manual(0);

    g_the_global_data.friends.clear();
    g_the_global_data.friend_requests.clear();
    g_the_global_data.unread_friends.clear();
    g_the_global_data.friend_red_flags = 0;
    g_the_global_data.friend_list_stale = 0;
    g_the_global_data.user_data = {};
    g_the_global_data.user_data.user_id = 10001;

    scene = engine::Scene::create();
    auto backdrop = engine::ImageView::create("res/lobby/backdrop.png");
    backdrop->set_cover(true);
    backdrop->set_anchor({0, 0});
    backdrop->set_content_size(d.visible_size());
    scene->add_child(backdrop.get(), -1);
    d.run_with_scene(scene);
    auto h = StandInFriendHost::create();
    h->steps = &steps;
    scene->add_child(h.get(), 1);
    host = h.get();
    run_for(0.02f);
}

void PanelTest::TearDown() {
    host = nullptr;
    scene.reset();
    engine::Director::instance().reset();
    g_the_global_data.friends.clear();
    screen_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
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
    for (const auto& f : records) g_the_global_data.friends[f.userid] = f;
}

void PanelTest::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    auto& d = engine::Director::instance();
    engine::Size s = node->content_size();
    engine::Vec2 p = d.view()->to_window(node->node_to_world_point({s.width / 2, s.height / 2}));
    d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
    d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
    d.step();
    ++steps;
}

void PanelTest::run_for(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) {
        engine::Director::instance().step();
        ++steps;
    }
}

std::string PanelTest::shot(const std::string& name) {
    auto& d = engine::Director::instance();
    d.draw(true);
    const fs::path folder = fs::path(build_dir_) / "screenshots" / "private_panels";
    fs::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(engine::write_png(path, d.renderer()->read_frame())) << path;
    return path;
}

engine::Node* by_handler(engine::Node* root, const std::string& handler) {
    for (const auto& child : root->children()) {
        if (auto* w = dynamic_cast<engine::Widget*>(child.get()); w && w->handler_name() == handler) return w;
        if (engine::Node* found = by_handler(child.get(), handler)) return found;
    }
    return nullptr;
}

} // namespace private_panels
