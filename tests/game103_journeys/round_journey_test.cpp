// Whole rounds of the bull table played by taps from stacked decks: ready, rob or decline, bet, arrange by
// raising cards and the bull button, the showdown and the settlement with each seat's result.
#include "bull_journey.h"

namespace bull_journeys {
namespace {

// The own hand 7 3 K Q J: bull-bull with the pair 7 3.
const Cards kBullBull = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
// The bots' hands: no bull at all (K Q A A 3 and the like).
const Cards kNoBullA = {0x0D, 0x1C, 0x01, 0x11, 0x03};
const Cards kNoBullB = {0x1D, 0x2C, 0x21, 0x31, 0x23};
const Cards kNoBullC = {0x3D, 0x0C, 0x02, 0x12, 0x04};

class RoundJourney : public BullJourney {};

TEST_F(RoundJourney, ShowsTheTable) {
    start();
    stack({kBullBull, kNoBullA, kNoBullB, kNoBullC});
    enter_room();
    lobby->shot("game103_journeys", "table_start");
    ready();
    lobby->wait_for(named("Button_rob"), 30s);
    lobby->shot("game103_journeys", "table_rob");
    dump();
}

} // namespace
} // namespace bull_journeys
