/*
 * Runs a bull table under test and rebuilds what each chair gets to know from the messages sent.
 * BullRun passes moves to the table together with its own time, then collects the outgoing
 * messages and events. Each message goes to the four ChairViews, which decode those addressed to
 * them, and is then kept for later queries by sub or kind.
 */
#include "bull_fixture.h"

#include <cstring>

namespace bull_test {
namespace {

// Copies bytes because the fields start at unaligned offsets such as 1 or 2. It does no bounds
// check: apply() compares the length first, so sub 1 with 10 bytes holds a full value at offset 2.
std::int64_t i64_at(const Bytes& b, std::size_t at) {
    std::int64_t value = 0;
    std::memcpy(&value, b.data() + at, sizeof value); // the tests run on little-endian hosts
    return value;
}

std::int32_t i32_at(const Bytes& b, std::size_t at) {
    std::int32_t value = 0;
    std::memcpy(&value, b.data() + at, sizeof value);
    return value;
}

} // namespace

// Gives the exact payload size in bytes for each sub. An unlisted sub gives 0, so any payload it
// carries is counted as a bad length. Some listed subs, such as 12 or 200, are checked for length
// only and change nothing in a view.
std::size_t expected_length(std::uint16_t sub) {
    switch (sub) {
        case 1:
            return 10;
        case 2:
            return 5;
        case 3:
            return 9;
        case 4:
            return 2;
        case 5:
            return 7;
        case 6:
            return 2;
        case 8:
            return 4;
        case 11:
            return 9;
        case 12:
            return 10;
        case 13:
            return 31;
        case 14:
            return 63;
        case 15:
            return 14;
        case 100:
            return 60;
        case 103:
            return 8;
        case 104:
            return 8;
        case 200:
            return 3;
        case 201:
            return 8;
        default:
            return 0;
    }
}

bool ChairView::addressed(const Outgoing& message) const {
    switch (message.to) {
        case Outgoing::To::table:
            return true;
        case Outgoing::To::chair:
            return message.chair == chair;
        case Outgoing::To::others:
            // Here message.chair is the one chair left out, not the receiver.
            return message.chair != chair;
        case Outgoing::To::blind_watchers:
            return false;
    }
    return false;
}

// A payload of the wrong size is counted and dropped before any byte is read, which keeps the
// fixed offsets below within bounds.
void ChairView::apply(const Outgoing& m) {
    if (!addressed(m) || m.main != 100) {
        return;
    }
    const Bytes& b = m.bytes;
    if (b.size() != expected_length(m.sub)) {
        ++bad_lengths;
        return;
    }
    switch (m.sub) {
        // Starts a round: all fields go back to their defaults except the chair's number and the
        // times, which are saved around the reset.
        case 8: {
            const int own = chair;
            const auto kept_times = times;
            *this = ChairView{};
            chair = own;
            times = kept_times;
            for (std::size_t c = 0; c < 4; ++c) {
                in_round[c] = b[c] != 0;
            }
            break;
        }
        case 15:
            std::copy(b.begin(), b.end(), times.begin());
            break;
        case 11:
            power_chair = b[0];
            phase = i32_at(b, 1);
            break;
        case 6:
            // Any other second byte leaves the banker as it was.
            if (b[1] == 1) {
                banker = b[0];
            }
            break;
        case 1:
            banker = b[1];
            bet_base = i64_at(b, 2);
            break;
        case 3:
            bets.at(b[0]) = i64_at(b, 1);
            break;
        case 2:
            ++deals;
            // The deal is counted for each view that receives it, but a chair outside the round
            // gets no cards of its own.
            if (in_round.at(static_cast<std::size_t>(chair))) {
                own_cards.emplace();
                std::copy(b.begin(), b.end(), own_cards->begin());
            }
            break;
        case 4:
            arranged.at(b[0]) = b[1] == 1;
            break;
        case 5: {
            Cards cards{};
            // Byte 0 is the chair, bytes 1 to 5 are the cards and byte 6 is the mode, seven bytes
            // in all.
            std::copy(b.begin() + 1, b.begin() + 6, cards.begin());
            shown.at(b[0]) = cards;
            modes.at(b[0]) = b[6];
            arranged.at(b[0]) = false; // the showdown hides the finished mark
            break;
        }
        case 100: {
            std::array<std::int64_t, 4> s{};
            for (std::size_t c = 0; c < 4; ++c) {
                // The four scores start at offsets 28, 36, 44 and 52, so the last one ends at byte
                // 60, the full length.
                s[c] = i64_at(b, 28 + 8 * c);
            }
            scores = s;
            phase = -1;
            break;
        }
        default:
            break;
    }
}

// Numbers all four views, even for empty chairs, so those still follow what is sent to the whole
// table. The user in chair 2 gets the id 1002.
BullRun::BullRun(TableRules rules, std::array<bool, 4> bots, std::array<bool, 4> seated) : table_(rules) {
    for (int chair = 0; chair < 4; ++chair) {
        views_[static_cast<std::size_t>(chair)].chair = chair;
        if (seated[static_cast<std::size_t>(chair)]) {
            table_.seat(chair, 1000 + chair, bots[static_cast<std::size_t>(chair)]);
        }
    }
}

// Does not collect, so what the table queues here reaches the views with the next collect().
void BullRun::ready(int chair) { table_.ready(chair, now_); }

bool BullRun::send(int chair, std::uint16_t sub, const Bytes& payload) {
    const bool taken = table_.on_game_message(chair, sub, payload, now_);
    // Runs for a refused move too, so that its event is found by refusals().
    collect();
    return taken;
}

void BullRun::collect() {
    for (Outgoing& message : table_.take_outgoing()) {
        for (ChairView& view : views_) {
            // Must come before the move below, which may leave the message without its bytes.
            view.apply(message);
        }
        sent_.push_back(std::move(message));
    }
    for (TableEvent& event : table_.take_events()) {
        events_.push_back(std::move(event));
    }
}

// Returns copies in the order of sending, whoever they were addressed to.
std::vector<Outgoing> BullRun::of_sub(std::uint16_t sub) const {
    std::vector<Outgoing> found;
    for (const Outgoing& message : sent_) {
        if (message.sub == sub) {
            found.push_back(message);
        }
    }
    return found;
}

std::vector<TableEvent> BullRun::refusals() const {
    std::vector<TableEvent> found;
    for (const TableEvent& event : events_) {
        if (event.kind == TableEvent::Kind::move_refused) {
            found.push_back(event);
        }
    }
    return found;
}

// Counts over the whole run, not since the last call.
int BullRun::rounds_ended() const {
    int ended = 0;
    for (const TableEvent& event : events_) {
        ended += event.kind == TableEvent::Kind::hand_ended ? 1 : 0;
    }
    return ended;
}

} // namespace bull_test
