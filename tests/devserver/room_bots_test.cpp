/*
 * Checks the accounts made for bots from a room position and an index: their ids, nicknames, gold
 * and faces. No server is started.
 */
#include "devserver/room/room_bots.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using devserver::bot_account;
using devserver::bot_nickname;

TEST(RoomBots, EveryBotOfEveryRoomHasItsOwnIdAndItsNicknameIsFoundFromTheId) {
    std::set<std::int32_t> ids;
    for (const int position : {103001, 207001, 207009, 207999}) {
        for (const int index : {0, 1, 2, 1023}) {
            const devserver::StoredAccount bot = bot_account(position, index, 500);
            EXPECT_TRUE(devserver::is_bot_id(bot.id));
            // insert reports false for an id already in the set, so the 16 combinations must give
            // 16 different ids.
            EXPECT_TRUE(ids.insert(bot.id).second) << position << " " << index;
            EXPECT_FALSE(bot.nickname.empty());
            EXPECT_EQ(bot_nickname(bot.id), bot.nickname);
            EXPECT_EQ(bot.gold, 500);
        }
    }
    // An ordinary player's id and the id just below the bot range both give no nickname.
    EXPECT_EQ(bot_nickname(10001), std::nullopt);
    EXPECT_EQ(bot_nickname(devserver::kFirstBotId - 1), std::nullopt);
}

TEST(RoomBots, EveryBotFaceHasAStockPictureAndAllEighteenAreUsed) {
    std::set<int> faces;
    for (int position = 207001; position < 207010; ++position)
        for (int index = 0; index < 64; ++index) {
            const int face = bot_account(position, index, 0).face_id;
            EXPECT_GE(face, 1) << position << " " << index;
            EXPECT_LE(face, 18) << position << " " << index;
            faces.insert(face);
        }
    // With the faces held to 1 through 18, a set of 18 means that none is missing.
    EXPECT_EQ(faces.size(), 18u);
}

} // namespace
