// Random tile lists, melds and flowers into the hand evaluator. Every list is copied into a buffer of exactly
// its length so that any read past it is caught.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Game207/rules/game_fan_type.h"

namespace {

using namespace Game207;

// A cursor over the fuzz bytes. Each read moves m_pos forward, so the order of the calls decides
// what a byte means. Running out is not an error: Byte then gives 0 and the lists come out
// shorter, so even an empty input makes a valid run.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Raw bytes, or (mapped) bytes turned into real tiles so that the search goes deep.
    std::vector<std::uint8_t> Tiles(std::size_t count, bool mapped) {
        std::vector<std::uint8_t> tiles;
        // Stops at the end of the input instead of filling up with zeros, so the list may be
        // shorter than count.
        for (std::size_t i = 0; i < count && m_pos < m_size; ++i) {
            const std::uint8_t b = Byte();
            tiles.push_back(mapped ? g_pAllMahs[b % ALL_MAH_COUNT] : b);
        }
        return tiles;
    }

    std::vector<tagComboMahjong> Melds(std::size_t count) {
        std::vector<tagComboMahjong> melds;
        // Takes whole melds only; a tail shorter than one meld stays unread for the next call.
        for (std::size_t i = 0; i < count && m_pos + sizeof(tagComboMahjong) <= m_size; ++i) {
            tagComboMahjong meld;
            // Copied with memcpy because the bytes have no alignment guarantee for the struct.
            std::memcpy(&meld, m_data + m_pos, sizeof(meld));
            m_pos += sizeof(meld);
            // Brings the type into 0 to 8. The other fields keep whatever bytes came in.
            meld.dwComboType %= 9;
            melds.push_back(meld);
        }
        return melds;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // The range is -2 to 5: a byte of 0 gives -2 and a byte of 7 gives 5.
    const int seat = static_cast<int>(in.Byte() % 8) - 2; // also seats outside 0-3
    const std::uint8_t wild = in.Byte();
    const std::uint8_t flags = in.Byte();
    // The counts reach 39 tiles, 19 hand tiles, 6 melds and 11 flowers. These seven header bytes
    // are read in a fixed order, so reordering the lines changes the meaning of every saved input.
    const std::size_t nTiles = in.Byte() % 40;
    const std::size_t nHand = in.Byte() % 20; // also longer than the five groups hold
    const std::size_t nMelds = in.Byte() % 7;
    const std::size_t nFlowers = in.Byte() % 12;
    const bool mapped = (flags & 0x2) != 0;

    Gamelogic logic;
    // Without this bit SetCaiShen is not called, and the logic runs in its state after
    // construction.
    if ((flags & 0x1) != 0) {
        logic.SetCaiShen(mapped ? g_pAllMahs[wild % ALL_MAH_COUNT] : wild);
    }
    CGameFanType fan(logic);

    // The hand is read before the tiles so that flag 0x4 can use it for both lists. In that case
    // nTiles has no effect and the melds start right behind the hand.
    std::vector<std::uint8_t> hand = in.Tiles(nHand, mapped);
    std::vector<std::uint8_t> tiles = (flags & 0x4) != 0 ? hand : in.Tiles(nTiles, mapped);
    const std::vector<tagComboMahjong> melds = in.Melds(nMelds);
    // Flowers stay raw bytes even when the tiles are mapped.
    const std::vector<std::uint8_t> flowers = in.Tiles(nFlowers, false);

    const std::uint64_t mask = fan.GetFanType(tiles.data(),
                                              static_cast<unsigned>(tiles.size()),
                                              hand.data(),
                                              static_cast<unsigned>(hand.size()),
                                              melds.data(),
                                              static_cast<unsigned>(melds.size()),
                                              flowers.data(),
                                              static_cast<unsigned>(flowers.size()),
                                              0,
                                              seat);
    std::uint16_t max = 0;
    const std::uint32_t total = fan.GetFanNum(mask, max);
    // A mask of 0 means no win and is accepted as it is.
    if (mask != 0 && (mask & FAN_HU) == 0) {
        __builtin_trap(); // every win carries the win bit
    }
    // The value handed back through max may equal the total but never exceed it.
    if (max > total) {
        __builtin_trap();
    }
    (void)fan.GetFanName(mask);

    (void)fan.GetMaxFanCount(hand.data(), static_cast<unsigned>(hand.size()));
    (void)fan.IsBaDui(tiles.data(), static_cast<unsigned>(tiles.size()));
    (void)fan.IsLianQiDui(tiles.data(), static_cast<unsigned>(tiles.size()));
    (void)fan.IsJiuLianBaoDeng(tiles.data(), static_cast<unsigned>(tiles.size()), seat);

    // The groups and their count mean something only after GetFanMah returns true, so the checks
    // that read them stay inside the if.
    FanMah groups[MAX_FAN_MAH_GROUPS];
    unsigned count = 0;
    if (fan.GetFanMah(hand.data(), static_cast<unsigned>(hand.size()), groups, count)) {
        // Tested before the groups are passed on, because the calls below are given count as the
        // length of this array.
        if (count > MAX_FAN_MAH_GROUPS) {
            __builtin_trap();
        }
        (void)fan.IsQingLong(melds.data(), static_cast<unsigned>(melds.size()), groups, count);
        (void)fan.IsXiaoYuWu(melds.data(), static_cast<unsigned>(melds.size()), groups, count);
        (void)fan.IsYingPai(hand.data(), static_cast<unsigned>(hand.size()), groups, count);
        // Calling back() on an empty vector is undefined, so an empty hand skips this check.
        if (!hand.empty()) {
            (void)fan.IsBianZhang(groups, count, hand.back());
        }
    }

    // Comes after the evaluator calls because it is handed the tile buffer to sort, and those
    // calls should see the tiles in input order. The high four bits of flags give a last argument
    // of 0 to 15.
    logic.SortMah3(tiles.data(), static_cast<std::uint16_t>(tiles.size()), flags >> 4);
    std::uint8_t counts[MAH_INDEX_COUNT];
    // With raw input the tiles can be any byte value, and none of them may lead to a write outside
    // the MAH_INDEX_COUNT counters.
    logic.SwitchToIndex2(tiles.data(), static_cast<std::uint16_t>(tiles.size()), counts);
    return 0;
}
