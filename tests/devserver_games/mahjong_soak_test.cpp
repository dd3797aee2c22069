#include <gtest/gtest.h>

#include "devserver/games/mahjong/mahjong_engine.h"

namespace devserver::games::mahjong {
namespace {

TEST(MahjongSoak, FourBotsPlayAHandToItsEnd) {
    TableRules rules;
    rules.seed = 7;
    MahjongTable table(rules);
    for (int chair = 0; chair < 4; ++chair) {
        table.seat(chair, 100 + chair, true);
    }
    table.advance(0);
    ASSERT_TRUE(table.playing());
    std::int64_t now = 0;
    for (int step = 0; step < 100000 && table.playing(); ++step) {
        const auto due = table.next_due_ms();
        ASSERT_TRUE(due.has_value());
        now = *due;
        table.advance(now);
    }
    EXPECT_FALSE(table.playing());
    for (const auto& event : table.take_events()) {
        EXPECT_NE(event.kind, TableEvent::Kind::move_refused) << event.text;
    }
}

} // namespace
} // namespace devserver::games::mahjong
