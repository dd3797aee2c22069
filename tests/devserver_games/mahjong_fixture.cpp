/*
 * Builds mahjong walls with chosen tiles and runs a table in memory, keeping beside it what each
 * chair can see. A TableRun passes readiness and messages to its table, then collect() drains the
 * table's output: each message goes through the four views and into a log, and events go into a
 * second log. The counts and filters read only those logs, so a call into the table shows up in
 * them after the next collect(). Each ChairView rebuilds its state from message bytes alone, so it
 * can be compared with the table's own.
 */
#include "mahjong_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "Game207/rules/mah_tile.h"
#include "core/net/little_endian.h"

namespace mahjong_test {

// Chosen tiles go to fixed places and the places left are filled from the unused tiles, so a hand
// may be given in part or left empty. Asking for more copies of a tile than the set holds, or for
// a place already taken, throws std::logic_error.
std::array<std::uint8_t, 144> stacked_wall(const std::array<Tiles, 4>& hands_by_chair, const Tiles& draws,
                                           const Tiles& back) {
    std::array<int, 144> filled{};
    std::array<std::uint8_t, 144> wall{};
    std::vector<std::uint8_t> pool(std::begin(Game207::g_pAllMahs), std::end(Game207::g_pAllMahs));
    const auto place = [&](int index, std::uint8_t tile) {
        const auto it = std::find(pool.begin(), pool.end(), tile);
        if (it == pool.end() || filled[static_cast<std::size_t>(index)]) {
            throw std::logic_error("stacked wall: tile used up or place taken");
        }
        pool.erase(it);
        wall[static_cast<std::size_t>(index)] = tile;
        filled[static_cast<std::size_t>(index)] = 1;
    };
    // The hands lie in this order at the front of the wall: chair 0 at 0 with 14 tiles, then chair
    // 3 at 14, chair 2 at 27 and chair 1 at 40 with 13 each. The draws therefore start at 53.
    const int order[4] = {0, 3, 2, 1};
    int index = 0;
    for (const int chair : order) {
        const Tiles& hand = hands_by_chair[static_cast<std::size_t>(chair)];
        const std::size_t size = chair == 0 ? 14 : 13;
        // The index advances even where the hand has no tile, so a short hand still keeps its
        // whole block and the next chair starts at the right place.
        for (std::size_t i = 0; i < size; ++i, ++index) {
            if (i < hand.size()) {
                place(index, hand[i]);
            }
        }
    }
    for (const std::uint8_t tile : draws) {
        place(index++, tile);
    }
    for (std::size_t k = 0; k < back.size(); ++k) {
        // The back is taken in pairs from the end, the lower place of each pair first: k = 0, 1,
        // 2, 3 gives places 142, 143, 140, 141.
        place(static_cast<int>(142 - 2 * (k / 2) + (k % 2)), back[k]);
    }
    // Flowers go to the places drawn last from the front.
    std::stable_partition(pool.begin(), pool.end(), [](std::uint8_t tile) { return !Game207::IsFlowerMah(tile); });
    // The partition is stable and nothing is shuffled, so the same arguments give the same wall on
    // each run.
    std::size_t next = 0;
    for (int i = 0; i < 144; ++i) {
        if (!filled[static_cast<std::size_t>(i)]) {
            wall[static_cast<std::size_t>(i)] = pool[next++];
        }
    }
    return wall;
}

// For any view, To::chair and To::others are exact opposites. A message for chair 2 alone reaches
// the view of chair 2 only if it may look; the version for the others reaches the rest, and chair
// 2's view too when it may not look.
bool ChairView::addressed(const Outgoing& message) const {
    switch (message.to) {
        case Outgoing::To::table:
            return true;
        case Outgoing::To::chair:
            return looks && message.chair == chair;
        case Outgoing::To::others:
            return !looks || message.chair != chair;
        case Outgoing::To::blind_watchers:
            return !looks && message.chair == chair;
    }
    return false;
}

void ChairView::apply(const Outgoing& m) {
    if (!addressed(m)) {
        return;
    }
    const auto& b = m.bytes;
    switch (m.sub) {
        // Everything but the view's identity is reset, the count of offers included.
        case 1:
            *this = ChairView{chair, looks};
            break;
        case 42:
            wall_left = b.at(2);
            break;
        case 43:
            hand_count[static_cast<std::size_t>(chair)] = b.at(0);
            own_hand.assign(b.begin() + 1, b.begin() + 1 + b.at(0));
            break;
        case 44:
            discards[b.at(31)].assign(b.begin(), b.begin() + b.at(30));
            break;
        // Melds are ten bytes each from offset 0, their number is at 40 and the chair at 41. The
        // list is rebuilt each time, so a meld that has changed replaces its old form.
        case 45: {
            auto& list = melds[b.at(41)];
            list.clear();
            for (int i = 0; i < b.at(40); ++i) {
                std::array<std::uint8_t, 10> meld{};
                std::copy(b.begin() + 10 * i, b.begin() + 10 * i + 10, meld.begin());
                list.push_back(meld);
            }
            break;
        }
        case 50:
            offer = b;
            ++offers;
            break;
        case 60:
            // Once message 64 has marked a chair as won, its count stays as it was.
            if (won[b.at(1)] == 0) {
                hand_count[b.at(1)] = b.at(0);
            }
            break;
        case 64:
            std::copy(b.begin(), b.begin() + 4, won.begin());
            break;
        case 65:
            // Byte 15 is the chair and byte 14 the number of tiles. For another chair only the
            // number is kept; the tiles are taken for the view's own chair alone.
            if (b.at(15) != chair) {
                hand_count[b.at(15)] = b.at(14);
            } else {
                hand_count[static_cast<std::size_t>(chair)] = b.at(14);
                own_hand.assign(b.begin(), b.begin() + b.at(14));
            }
            break;
        case 76:
            // Eight bytes per chair follow the first byte, and the counts start at 33: chair 2 has
            // its tiles from 17 and its count at 35.
            for (int c = 0; c < 4; ++c) {
                flowers[static_cast<std::size_t>(c)].assign(b.begin() + 1 + 8 * c,
                                                            b.begin() + 1 + 8 * c + b.at(33 + c));
            }
            break;
        default:
            break;
    }
}

TableRun::TableRun(TableRules rules, MahjongOptions options, std::array<bool, 4> bots)
    : table_(rules, std::move(options)), bots_(bots) {
    for (int chair = 0; chair < 4; ++chair) {
        views_[static_cast<std::size_t>(chair)].chair = chair;
        table_.seat(chair, 1000 + chair, bots_[static_cast<std::size_t>(chair)]);
    }
}

void TableRun::ready_all() {
    for (int chair = 0; chair < 4; ++chair) {
        if (!bots_[static_cast<std::size_t>(chair)]) {
            table_.ready(chair, now_);
        }
    }
    collect();
}

// Compares with the count at the start, so it can be called again for each further hand.
bool TableRun::run_hand() {
    const int before = hands_ended();
    return run_until([&] { return hands_ended() > before; });
}

bool TableRun::send(int chair, std::uint16_t sub, const std::vector<std::uint8_t>& payload) {
    const bool handled = table_.on_game_message(chair, sub, payload, now_);
    // Collects even when the message was not handled, so any refusal it caused is in the log for
    // refusals().
    collect();
    return handled;
}

void TableRun::collect() {
    // The views read the message before it is moved into the log; afterwards its contents could no
    // longer be relied on.
    for (auto& message : table_.take_outgoing()) {
        for (auto& view : views_) {
            view.apply(message);
        }
        sent_.push_back(std::move(message));
    }
    for (auto& event : table_.take_events()) {
        events_.push_back(std::move(event));
    }
}

std::vector<Outgoing> TableRun::of_sub(std::uint16_t sub) const {
    std::vector<Outgoing> result;
    std::copy_if(
        sent_.begin(), sent_.end(), std::back_inserter(result), [sub](const Outgoing& m) { return m.sub == sub; });
    return result;
}

std::vector<TableEvent> TableRun::refusals() const {
    std::vector<TableEvent> result;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(result), [](const TableEvent& e) {
        return e.kind == TableEvent::Kind::move_refused;
    });
    return result;
}

int TableRun::hands_ended() const {
    return static_cast<int>(std::count_if(
        events_.begin(), events_.end(), [](const TableEvent& e) { return e.kind == TableEvent::Kind::hand_ended; }));
}

std::vector<std::uint8_t> play(std::uint8_t tile) { return {tile}; }

// Four bytes of mask, low byte first, then the tile: mask 0x102 with tile 0x15 gives 02 01 00 00
// 15.
std::vector<std::uint8_t> answer(std::uint32_t mask, std::uint8_t tile) {
    std::vector<std::uint8_t> bytes(5);
    store_le32(bytes.data(), mask);
    bytes[4] = tile;
    return bytes;
}

} // namespace mahjong_test
