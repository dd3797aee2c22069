/*
 * Sets up and clears away the world that the widget tests share: an offscreen scene, recorded
 * sound effects and the room client's global state. Tests start in an ordinary room and may switch
 * to a friend room before they show a user. The room, nicknames and game data are globals, so
 * TearDown resets them for the next test.
 */
#include "widgets_fixture.h"

#include <cstring>

#include "Game207/rules/game_data.h"
#include "core/clients/game_room.h"
#include "core/data/room_data.h"
#include "core/net/game_user_data.h"

namespace game207_widgets_test {

void WidgetsTest::SetUp() {
    ASSERT_TRUE(panel_.open(scene_options()));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    enter_gold_room();
    Game207::g_GameData = Game207::CGameClientData();
    scene = panel_.run_backdrop_scene();
}

void WidgetsTest::TearDown() {
    // The scene is released before the panel it ran in is closed.
    scene.reset();
    panel_.close();
    engine::Director::instance().set_audio(nullptr);
    enter_gold_room();
    g_the_game_room.m_user_data_ex.clear();
    Game207::g_GameData = Game207::CGameClientData();
}

std::vector<std::string> WidgetsTest::take_effects() {
    std::vector<std::string> taken;
    // The swap leaves `effects` empty, so the next call reports only newer sounds.
    taken.swap(effects);
    return taken;
}

void WidgetsTest::enter_friend_room(int played, int series, int owner, const std::string& number) {
    struct_room_data room;
    room.kind_id = 207;
    room.room_type = 5;
    g_the_game_room.set_room_data(room);
    CMD_GR_PrivateTable table{};
    table.played_count = static_cast<std::uint16_t>(played);
    table.series_count = static_cast<std::uint32_t>(series);
    table.owner_user_id = static_cast<std::uint32_t>(owner);
    // The zeroed table and the "- 1" keep a terminating zero even when the number is too long.
    std::strncpy(table.table_number, number.c_str(), sizeof table.table_number - 1);
    g_the_game_room.m_private_table = table;
}

void WidgetsTest::enter_gold_room() {
    struct_room_data room;
    room.kind_id = 207;
    room.room_type = 1;
    g_the_game_room.set_room_data(room);
    g_the_game_room.m_private_table = CMD_GR_PrivateTable{};
}

tagUserData WidgetsTest::user(int user_id, const std::string& nickname, long long gold, int face_id, int gender) {
    tagUserData u;
    u.user_id = static_cast<std::uint32_t>(user_id);
    u.face_id = static_cast<std::uint16_t>(face_id);
    u.gender = static_cast<std::uint8_t>(gender);
    u.gold = gold;
    u.score = gold;
    g_the_game_room.m_user_data_ex[user_id].nickname = nickname;
    return u;
}

} // namespace game207_widgets_test
