// A person who sends whatever comes to mind: every message is read, refused or applied, and the hand still ends
// with each client's view matching the table.
#include <gtest/gtest.h>

#include "devserver/common/seeded_random.h"
#include "mahjong_fixture.h"

namespace mahjong_test {
namespace {

TEST(MahjongNoise, RandomMessagesFromAPersonNeverStopTheHand) {
    int sent = 0;
    int refused = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        TableRules rules;
        rules.seed = seed;
        TableRun run(rules, {}, {false, true, true, true});
        devserver::SeededRandom random(seed * 7919);
        run.ready_all();
        const std::uint16_t subs[] = {51, 52, 59, 73, 103, 104, 2, 50, 999};
        const bool ended = run.run_until(
            [&] {
                if (run.table().playing() && random.below(3) == 0) {
                    std::vector<std::uint8_t> payload(random.below(9));
                    for (auto& byte : payload) {
                        // Mostly tiles and small masks, so that some moves are legal.
                        byte = static_cast<std::uint8_t>(random.below(2) ? 0x11 + random.below(0x37) : random.next());
                    }
                    run.send(static_cast<int>(random.below(4)), subs[random.below(std::size(subs))], payload);
                    ++sent;
                }
                return run.hands_ended() > 0;
            },
            20000);
        ASSERT_TRUE(ended) << "seed " << seed;
        refused += static_cast<int>(run.refusals().size());
        for (int viewer = 0; viewer < 4; ++viewer) {
            for (int chair = 0; chair < 4; ++chair) {
                EXPECT_EQ(run.view(viewer).hand_count[static_cast<std::size_t>(chair)],
                          static_cast<int>(run.table().tiles(chair).concealed.size()));
                EXPECT_EQ(run.view(viewer).discards[static_cast<std::size_t>(chair)], run.table().discards(chair));
            }
        }
    }
    EXPECT_GT(sent, 100);
    EXPECT_GT(refused, 10) << "most of the noise is refused";
}

} // namespace
} // namespace mahjong_test
