#include <gtest/gtest.h>

#include <thread>

#include "core/data/global_data.h"
#include "data_test_support.h"
#include "engine/net/http_request.h"
#include "engine/scene/director.h"

namespace {

TEST(GlobalData, ConstructionState) {
    class_global_data data;
    EXPECT_EQ(data.get_curr_scene(), 0);
    EXPECT_EQ(data.need_tick, 1);
    EXPECT_EQ(data.relogon_flag, 0);
    EXPECT_EQ(data.friend_list_stale, 1);
    EXPECT_FALSE(data.database.is_open());
    EXPECT_EQ(data.app_title, "望岚棋牌");
    EXPECT_EQ(data.get_comment_address(), "market://details?id=com.qintar.WLQP");
    EXPECT_EQ(class_global_data::get_kind_id(), 207);
    EXPECT_EQ(class_global_data::get_area_id(), 1);
    EXPECT_EQ(class_global_data::get_channel_id(), 1);
    EXPECT_EQ(class_global_data::get_version(), 101);
    EXPECT_EQ(class_global_data::get_keyword(), "WLQP");
}

TEST(GlobalData, AddressesComeFromTheDeployment) {
    use_test_deployment();
    class_global_data data;
    data.load_addresses();
    EXPECT_EQ(data.config_url_template,
              "http://config.example.test/mobile/config.php?{KINDID}&{AREAID}&{CHANNELID}&{VERSION}&{KEYWORD}");
    EXPECT_EQ(data.ws_address, "ws://ws.example.test:3207");
    EXPECT_EQ(data.upload_url, "http://ws.example.test:10207/upload");
    EXPECT_EQ(data.get_feedback_address(), "mqqwpa://support");
    EXPECT_EQ(data.get_pay_address(), "mqqwpa://support");
    EXPECT_EQ(data.get_ybddz_address(), "https://store.example.test/app?pkgname=com.qintar.YBDDZ");
    EXPECT_EQ(data.get_group2_address(), "");
}

TEST(GlobalData, DayChangesAtMidnightUtc) {
    EXPECT_EQ(class_global_data::day_of(1700006399), 19675); // 2023-11-14 23:59:59 UTC
    EXPECT_EQ(class_global_data::day_of(1700006400), 19676); // 2023-11-15 00:00:00 UTC
    EXPECT_EQ(class_global_data::get_day(), class_global_data::day_of(std::time(nullptr)));
}

TEST(GlobalData, BusinessVersionWithoutCacheOrRowIsZero) {
    class_global_data data;
    EXPECT_EQ(data.get_business_version(), 0);
}

TEST(GlobalData, SelfSettersStoreThenPost) {
    class_global_data data;
    notification_counter counter({kMsgUpdateSelfGold,
                                  kMsgUpdateSelfScore,
                                  kMsgUpdateSelfCharm,
                                  kMsgUpdateSelfGift,
                                  kMsgUpdateSelfTicket,
                                  kMsgUpdateSelfDiamond,
                                  kMsgUpdateSelfFace});
    int64_t gold_seen = 0;
    auto owner = engine::make_ref<engine::Ref>();
    engine::Director::instance().notifications().add_observer(
        owner.get(), kMsgUpdateSelfGold, [&](void*) { gold_seen = data.get_self_gold(); });
    data.set_self_gold(5000000000);
    data.set_self_score(-3);
    data.set_self_charm(9);
    data.set_self_gift(2);
    data.set_self_ticket(3);
    data.set_self_diamond(4);
    data.set_self_face(5);
    EXPECT_EQ(gold_seen, 5000000000);
    EXPECT_EQ(data.user_data.score, -3);
    EXPECT_EQ(data.get_self_charm(), 9);
    EXPECT_EQ(data.get_self_gift() + data.get_self_ticket() + data.get_self_diamond() + data.get_self_face(), 14);
    for (const char* name : {kMsgUpdateSelfGold,
                             kMsgUpdateSelfScore,
                             kMsgUpdateSelfCharm,
                             kMsgUpdateSelfGift,
                             kMsgUpdateSelfTicket,
                             kMsgUpdateSelfDiamond,
                             kMsgUpdateSelfFace})
        EXPECT_EQ(counter.count(name), 1) << name;
    engine::Director::instance().notifications().remove_all_observers(owner.get());
}

TEST(GlobalData, PositionIsReportedOnlyWhenItChanges) {
    class_global_data data;
    fake_ws_link ws;
    data.set_ws_link(&ws);
    notification_counter counter({kMsgUpdateSelfPosition});
    data.set_self_position(207001);
    data.set_self_position(207001);
    EXPECT_EQ(ws.reports, 1);
    EXPECT_EQ(counter.count(kMsgUpdateSelfPosition), 2);
    data.set_self_position(0);
    EXPECT_EQ(ws.reports, 2);
    EXPECT_EQ(data.get_self_position(), 0);
    data.set_ws_link(nullptr);
    data.set_self_position(103002); // no channel: still stored and posted
    EXPECT_EQ(data.get_self_position(), 103002);
    EXPECT_EQ(counter.count(kMsgUpdateSelfPosition), 4);
}

TEST(GlobalData, RedFlagsOutsideTheStringChangeNothing) {
    use_test_deployment();
    temp_writable_path dir;
    class_global_data data;
    data.init();
    notification_counter counter({kMsgUpdateRedFlag});
    EXPECT_EQ(data.get_red_flag(0), 0);
    data.set_red_flag(0); // the string is empty: nothing stored, nothing posted
    EXPECT_EQ(counter.count(kMsgUpdateRedFlag), 0);
    EXPECT_EQ(data.get_config_value("red_flag", "none"), "none");

    data.set_red_flag(std::string("0000"));
    data.set_red_flag(1);
    EXPECT_EQ(data.get_red_flag(), "0100");
    EXPECT_EQ(data.get_config_value("red_flag", ""), "101.0100");
    EXPECT_EQ(counter.count(kMsgUpdateRedFlag), 1);
    const std::pair<int, int> reads[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 0}, {4, 0}};
    for (auto [slot, value] : reads) EXPECT_EQ(data.get_red_flag(slot), value) << slot;
    data.set_red_flag(4);
    data.set_red_flag(-1);
    EXPECT_EQ(data.get_red_flag(), "0100");
    data.set_red_flag(std::string());
    EXPECT_EQ(data.get_red_flag(), "0100");
}

TEST(GlobalData, BroadcastQueueKeepsTheNewestFifty) {
    class_global_data data;
    data.remove_broadcast_data(); // empty: nothing
    for (int i = 1; i <= 51; ++i) data.add_broadcast_data({i, 0, 0, 0, "nick", "line " + std::to_string(i)});
    EXPECT_EQ(data.broadcasts.size(), 50u);
    EXPECT_EQ(data.get_broadcast_data(0).userid, 2);
    EXPECT_EQ(data.get_broadcast_data(49).msg, "line 51");
    data.remove_broadcast_data();
    EXPECT_EQ(data.get_broadcast_data(0).userid, 3);
}

TEST(LayoutCache, MissingPathGivesEmptyBytesAndNoEntry) {
    class_layout_cache cache;
    EXPECT_TRUE(cache.lookup("RoomScene/BindMobileLayer.csb")->empty());
    EXPECT_FALSE(cache.contains("RoomScene/BindMobileLayer.csb"));
    cache.store("ToastLayer.csb", {1, 2, 3});
    auto held = cache.lookup("ToastLayer.csb");
    cache.store("ToastLayer.csb", {4});
    EXPECT_EQ(*held, (std::vector<uint8_t>{1, 2, 3})); // a reader keeps the buffer it took
    EXPECT_EQ(*cache.lookup("ToastLayer.csb"), (std::vector<uint8_t>{4}));
}

TEST(LayoutCache, WorkerStoresWhileTheEngineThreadLooksUp) {
    class_layout_cache cache;
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) cache.store("RoomScene/L" + std::to_string(i % 20) + ".csb", {uint8_t(i)});
    });
    size_t seen = 0;
    for (int i = 0; i < 2000; ++i) seen += cache.lookup("RoomScene/L" + std::to_string(i % 20) + ".csb")->size();
    worker.join();
    EXPECT_LE(seen, 2000u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cache.lookup("RoomScene/L" + std::to_string(i) + ".csb")->size(), 1u);
}

} // namespace

namespace {

TEST(GlobalData, CarriedGoldReplySetsGoldOnlyOnRescodeOne) {
    class_global_data data;
    data.user_data.gold = 10;
    notification_counter counter({kMsgUpdateSelfGold});
    engine::HttpResponse response;
    response.succeeded = true;
    response.code = 200;
    response.body = R"({"rescode":0,"resmsg":"","resdata":{"bodygold":99}})";
    data.on_http_user_gold(&response);
    data.on_http_user_gold(nullptr);
    EXPECT_EQ(data.get_self_gold(), 10);
    EXPECT_EQ(counter.count(kMsgUpdateSelfGold), 0);
    response.body = R"({"rescode":1,"resmsg":"","resdata":{"bodygold":123456789012}})";
    data.on_http_user_gold(&response);
    EXPECT_EQ(data.get_self_gold(), 123456789012);
    EXPECT_EQ(counter.count(kMsgUpdateSelfGold), 1);
}

} // namespace
