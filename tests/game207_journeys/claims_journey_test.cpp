// Claims at the mahjong table by taps, from stacked walls: a chow chosen among three, a pung, and each kong
// (concealed on the deal, exposed on a discard, added to a pung) with its replacement from the back.
#include <algorithm>

#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

const Tiles kFlipWhite = {0x47};

class ClaimsJourney : public MahjongJourney {
protected:
    /// The own melds on the table, as the pictures of their slots (ComboMah2_<meld>_<slot>) in slot order.
    std::vector<std::string> own_meld(int meld) {
        std::vector<std::string> out;
        const std::string head = "ComboMah2_" + std::to_string(meld) + "_";
        auto slots = lobby->all([&](const DrivenNode& n) { return starts_with(n.name, head) && !n.picture.empty(); });
        std::sort(slots.begin(), slots.end(), [](const DrivenNode& a, const DrivenNode& b) { return a.name < b.name; });
        for (auto& s : slots) out.push_back(s.picture);
        return out;
    }
    /// Waits until the own meld `meld` shows `count` tiles.
    bool meld_shows(int meld, std::size_t count, std::chrono::milliseconds timeout = 20s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
            if (own_meld(meld).size() == count) return true;
        return false;
    }
    /// Taps the offered operation (its handler), once its button shows.
    ::testing::AssertionResult take(const std::string& handler) {
        if (!lobby->wait_for(handled_by(handler), 30s)) return ::testing::AssertionFailure() << "no " << handler;
        if (!lobby->tap(handled_by(handler))) return ::testing::AssertionFailure() << handler << " not tapped";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ClaimsJourney, AChowChosenAmongThreeByTapsOnTwoTilesTakesThePreviousChairsFive) {
    start();
    // The previous chair (1) parts first with its single five of dots; the own 3, 4, 6 and 7 of dots make three
    // chows of it.
    const Tiles own = {0x13, 0x14, 0x16, 0x17, 0x24, 0x25, 0x26, 0x34, 0x35, 0x36, 0x41, 0x41, 0x41, 0x29};
    const Tiles previous = {0x15, 0x22, 0x23, 0x26, 0x27, 0x32, 0x33, 0x36, 0x37, 0x18, 0x19, 0x28, 0x38};
    const Tiles opposite = {0x11, 0x14, 0x17, 0x21, 0x24, 0x27, 0x31, 0x34, 0x37, 0x43, 0x45, 0x46, 0x39};
    const Tiles next = {0x32, 0x31, 0x33, 0x35, 0x37, 0x39, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
    stack(stacked_wall_hex({own, previous, opposite, next}, {0x18, 0x44, 0x45}, kFlipWhite));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(discard(0x29));
    ASSERT_TRUE(take("OnClickChi"));
    // The choice: only the four tiles that chow stay lit; the other nine are covered.
    std::vector<std::string> lit;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        const auto nodes = lobby->nodes();
        lit.clear();
        int covered = 0;
        for (const auto& slot : nodes) {
            if (!starts_with(slot.name, "HandMah2_") || !starts_with(slot.picture, "res/rvmj/2/")) continue;
            const bool cover = std::any_of(nodes.begin(), nodes.end(), [&](const DrivenNode& n) {
                return n.picture == "res/rvmj/handmah_mask.png" && n.path == slot.path + "/_";
            });
            if (cover)
                ++covered;
            else
                lit.push_back(slot.picture);
        }
        if (covered == 9) break;
    }
    lobby->shot("game207_journeys", "chow_choice");
    EXPECT_EQ(lit,
              (std::vector<std::string>{
                  own_tile_picture(0x13), own_tile_picture(0x14), own_tile_picture(0x16), own_tile_picture(0x17)}));
    // The six and seven taken: the chow five, six, seven.
    ASSERT_TRUE(lobby->tap(own_tile(0x16)));
    ASSERT_TRUE(lobby->tap(own_tile(0x17)));
    EXPECT_TRUE(lobby->wait_for(banner("chi"), 5s));
    ASSERT_TRUE(meld_shows(0, 3));
    EXPECT_EQ(own_meld(0),
              (std::vector<std::string>{
                  "res/rvmj/2/mingmah_15.png", "res/rvmj/2/mingmah_16.png", "res/rvmj/2/mingmah_17.png"}));
    EXPECT_FALSE(lobby->first(own_tile(0x16)));
    EXPECT_FALSE(lobby->first(own_tile(0x17)));
    // The chow leaves a tile more than a waiting hand: the own turn goes on with a discard.
    ASSERT_TRUE(discard(0x34));
    expect_no_table_asset_missing();
}

TEST_F(ClaimsJourney, APungOfTheNextChairsSevenIsAddedToAKongByTheSeventhDrawnLater) {
    start();
    const Tiles own = {0x27, 0x27, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x34, 0x35, 0x36, 0x19, 0x29, 0x39};
    // The next chair parts first with its seven of characters; later every bot draws an honour that scores
    // nothing for it and parts with an honour at once.
    const Tiles next = {0x32, 0x31, 0x33, 0x35, 0x37, 0x38, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
    const Tiles opposite = {0x11, 0x14, 0x17, 0x21, 0x24, 0x28, 0x31, 0x34, 0x37, 0x41, 0x45, 0x46, 0x29};
    const Tiles previous = {0x12, 0x15, 0x18, 0x22, 0x25, 0x28, 0x32, 0x35, 0x38, 0x42, 0x45, 0x41, 0x19};
    stack(stacked_wall_hex({own, previous, opposite, next}, {0x18, 0x44, 0x44, 0x43, 0x27}, {0x47, 0x16}));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(discard(0x39));
    ASSERT_TRUE(take("OnClickPeng"));
    EXPECT_TRUE(lobby->wait_for(banner("peng"), 5s));
    ASSERT_TRUE(meld_shows(0, 3));
    EXPECT_EQ(own_meld(0), std::vector<std::string>(3, "res/rvmj/2/mingmah_27.png"));
    ASSERT_TRUE(discard(0x29));
    // The seventh drawn: the kong is offered; taken, the meld holds four and the replacement comes from the back.
    ASSERT_TRUE(take("OnClickGang"));
    EXPECT_TRUE(lobby->wait_for(banner("gang"), 5s));
    ASSERT_TRUE(meld_shows(0, 4));
    EXPECT_EQ(own_meld(0), std::vector<std::string>(4, "res/rvmj/2/mingmah_27.png"));
    ASSERT_TRUE(lobby->wait_for(own_tile(0x16), 20s)) << "no replacement";
    lobby->shot("game207_journeys", "added_kong");
    ASSERT_TRUE(discard(0x16));
    const auto state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("refused"));
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

TEST_F(ClaimsJourney, AConcealedKongOnTheDealAndAnExposedKongOfADiscardEachDrawTheirReplacement) {
    start();
    const Tiles own = {0x41, 0x41, 0x41, 0x41, 0x27, 0x27, 0x27, 0x11, 0x12, 0x13, 0x21, 0x22, 0x39, 0x29};
    const Tiles next = {0x32, 0x31, 0x33, 0x35, 0x37, 0x38, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
    const Tiles opposite = {0x11, 0x14, 0x17, 0x21, 0x24, 0x28, 0x31, 0x34, 0x37, 0x43, 0x45, 0x46, 0x29};
    const Tiles previous = {0x12, 0x15, 0x18, 0x22, 0x25, 0x28, 0x32, 0x35, 0x38, 0x42, 0x45, 0x43, 0x19};
    // The back: the flip, then the replacements of the two kongs.
    stack(stacked_wall_hex({own, previous, opposite, next}, {0x18}, {0x47, 0x16, 0x26}));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(take("OnClickGang"));
    EXPECT_TRUE(lobby->wait_for(banner("gang"), 5s));
    ASSERT_TRUE(meld_shows(0, 4));
    EXPECT_FALSE(lobby->first(own_tile(0x41)));
    ASSERT_TRUE(lobby->wait_for(own_tile(0x16), 20s)) << "no replacement of the concealed kong";
    // A concealed kong lies face up like the other melds.
    EXPECT_EQ(own_meld(0), std::vector<std::string>(4, "res/rvmj/2/mingmah_41.png"));
    lobby->shot("game207_journeys", "concealed_kong");
    ASSERT_TRUE(discard(0x39));
    ASSERT_TRUE(take("OnClickGang"));
    EXPECT_TRUE(lobby->wait_for(banner("gang"), 5s));
    ASSERT_TRUE(meld_shows(1, 4));
    EXPECT_EQ(own_meld(1), std::vector<std::string>(4, "res/rvmj/2/mingmah_27.png"));
    ASSERT_TRUE(lobby->wait_for(own_tile(0x26), 20s)) << "no replacement of the exposed kong";
    // The claimed discard flies into the meld: neither its enlarged picture nor its flight stays on the table.
    const Match claimed = [](const DrivenNode& n) {
        return starts_with(n.name, "PlayingMah") && n.picture == "res/rvmj/2/mingmah_27.png";
    };
    EXPECT_TRUE(lobby->wait_gone(claimed, 2s)) << "the claimed tile still shows";
    lobby->shot("game207_journeys", "exposed_kong");
    ASSERT_TRUE(discard(0x29));
    const auto state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("refused"));
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
