/*
 * Prepares a running scene with a table, recorded sound effects and a logged-on room client for
 * each chat test, and takes it all down again. Opening the panel scene resets the director, so it
 * comes before the audio and the scene are put in place.
 */
#include "chat_fixture.h"

#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "room_test_support.h"

namespace table_chat_test {

tagUserData table_user(int user_id, int face_id, int gender, std::uint32_t rights) {
    tagUserData user;
    user.user_id = static_cast<std::uint32_t>(user_id);
    user.face_id = static_cast<std::uint16_t>(face_id);
    user.gender = static_cast<std::uint8_t>(gender);
    user.user_right = rights;
    user.table_id = 3;
    user.user_status = USER_STATUS_PLAYING;
    return user;
}

void ChatTest::SetUp() {
    ASSERT_TRUE(panel_.open(options));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    g_the_global_data.user_data.user_id = kOwnUserId;
    log_on(g_the_game_room, kOwnUserId);
    scene = panel_.run_backdrop_scene();
    table = RecordingTable::create();
    scene->add_child(table.get(), 5);
}

void ChatTest::TearDown() {
    // The table may be null here when SetUp stopped at its assertion.
    if (table) table->remove_from_parent();
    table.reset();
    scene.reset();
    g_the_game_room.close_room();
    panel_.close();
    // The recorder writes into this fixture's own effects list by reference, so the director must
    // not keep it beyond the test.
    engine::Director::instance().set_audio(nullptr);
}

std::vector<std::string> ChatTest::take_effects() {
    std::vector<std::string> taken;
    // Swapping with an empty list returns the effects and clears the record in one go.
    taken.swap(effects);
    return taken;
}

void ChatTest::room_knows(int user_id, const std::string& nickname) {
    // The nickname is converted first, because the message carries it in GBK while tests write
    // UTF-8.
    const std::string gbk = class_tools::utf2gbk(nickname);
    feed(g_the_game_room,
         MDM_GR_USER,
         SUB_GR_USER_COME,
         user_come(static_cast<std::uint32_t>(user_id), kNoTable, kNoChair, USER_STATUS_FREE, gbk));
}

} // namespace table_chat_test
