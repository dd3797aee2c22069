// The wall's head and tail, read by the client's own wall picture, show exactly the places still lying.
#include <gtest/gtest.h>

#include "Game207/rules/game_data.h"
#include "devserver/common/seeded_random.h"
#include "devserver/games/mahjong/mahjong_wall.h"

namespace {

using devserver::games::mahjong::Wall;

void expect_client_sees(const Wall& wall, const char* when) {
    Game207::CGameClientData client;
    client.cbWallHead = wall.head();
    client.cbWallTail = wall.tail();
    client.UpdateWall();
    for (int place = 0; place < Wall::kPlaces; ++place) {
        ASSERT_EQ(client.cbWallMahs[place] == Game207::WALL_PLACE_LYING, wall.lying(place))
            << when << ": place " << place << " head " << int(wall.head()) << " tail " << int(wall.tail()) << " left "
            << wall.left();
    }
}

TEST(MahjongWall, EveryMixOfFrontAndBackDrawsReadsRightOnTheClient) {
    std::array<std::uint8_t, Wall::kPlaces> tiles{};
    for (int i = 0; i < Wall::kPlaces; ++i) {
        tiles[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    for (const int head : {0, 2, 34, 100, 142}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Wall wall(tiles, head);
            devserver::SeededRandom random(seed);
            expect_client_sees(wall, "full");
            // A hand deals from the front before anything is drawn from the back. (A wall short of only its back
            // top place would read as empty: head + 143 is then the tail.)
            ASSERT_TRUE(wall.draw_front().has_value());
            expect_client_sees(wall, "after the first front draw");
            while (!wall.empty()) {
                const bool back = random.below(4) == 0;
                ASSERT_TRUE(back ? wall.draw_back().has_value() : wall.draw_front().has_value());
                expect_client_sees(wall, back ? "after a back draw" : "after a front draw");
            }
            EXPECT_FALSE(wall.draw_front().has_value());
            EXPECT_FALSE(wall.draw_back().has_value());
        }
    }
}

TEST(MahjongWall, DrawsComeFromTheFrontInOrderAndFromTheBackTopFirst) {
    std::array<std::uint8_t, Wall::kPlaces> tiles{};
    for (int i = 0; i < Wall::kPlaces; ++i) {
        tiles[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    Wall wall(tiles, 10);
    EXPECT_EQ(wall.head(), 10);
    EXPECT_EQ(wall.tail(), 8) << "a full wall ends at the stack before the head";
    EXPECT_EQ(*wall.draw_front(), 0);
    EXPECT_EQ(*wall.draw_front(), 1);
    EXPECT_EQ(*wall.draw_back(), 142);
    EXPECT_EQ(*wall.draw_back(), 143);
    EXPECT_EQ(*wall.draw_back(), 140);
    EXPECT_EQ(wall.left(), 139);
    EXPECT_EQ(wall.head(), 12);
    EXPECT_EQ(wall.tail(), 7) << "place 6 (front index 140) is gone, its bottom 7 lies";
}

} // namespace
