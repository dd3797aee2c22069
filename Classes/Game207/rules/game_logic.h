#pragma once
// Tile counting, sorting and the wild tile. Tile lists are a pointer and a 16-bit length.

#include <cstdint>
#include <random>

#include "Game207/rules/mah_tile.h"

namespace Game207 {

class Gamelogic {
public:
    Gamelogic() = default;

    // 1000 swaps of two positions, each drawn from `random` modulo n; a seeded generator replays exactly.
    // An empty list is left alone.
    void RandMah(std::uint8_t* tiles, std::uint16_t n, std::mt19937& random) const;

    // Removes the first copy of tile by moving the following entries one place left; the last entry keeps its
    // old value. False, and the list unchanged, when the tile is missing.
    bool DeleteMah(std::uint8_t* tiles, std::uint16_t n, std::uint8_t tile) const;
    // Removes remove[0..m-1] one after another from the shrinking list. False when n < m or at the first tile
    // missing (the tiles removed before it stay removed).
    bool DeleteMah(std::uint8_t* tiles, std::uint16_t n, const std::uint8_t* remove, std::uint16_t m) const;

    std::uint16_t GetMahCount(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t tile) const;
    std::uint16_t GetMahCountByType(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const;
    // Number of distinct codes of the suit.
    std::uint16_t GetMahCount2ByType(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const;
    // Number of tiles whose logic value is value.
    std::uint16_t GetMahCountByValue(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t value) const;
    // How many of the suits 1-3 occur.
    std::uint8_t GetMahTypeCount(const std::uint8_t* tiles, std::uint16_t n) const;

    // Count tables by code and by logic value; bytes from MAH_INDEX_COUNT up are not counted.
    void SwitchToIndex(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t (&counts)[MAH_INDEX_COUNT]) const;
    void SwitchToIndex2(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t (&counts)[MAH_INDEX_COUNT]) const;

    void SetCaiShen(std::uint8_t tile) { m_cbCaiShen = tile; }
    std::uint8_t GetCaiShen() const { return m_cbCaiShen; }
    bool IsCaiShenValid() const { return IsValidMah(m_cbCaiShen); }
    // The tile itself without a valid wild tile; with one, 0 for the wild tile, the wild tile's code for "白板"
    // and the tile itself for any other.
    std::uint8_t GetLogicValue(std::uint8_t tile) const;

    // Stable bubble sorts: ascending by logic value; SortMah2 keys the wild tile by its own code; SortMah3 puts
    // every tile of suit after all other tiles.
    void SortMah(std::uint8_t* tiles, std::uint16_t n) const;
    void SortMah2(std::uint8_t* tiles, std::uint16_t n) const;
    void SortMah3(std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const;

    bool HasFengMah(const std::uint8_t* tiles, std::uint16_t n) const;
    // 4 when all four winds occur, plus 3 when all three dragons occur.
    std::uint8_t HasQiXing(const std::uint8_t* tiles, std::uint16_t n) const;
    // Number of codes present four times.
    std::uint8_t GetGangNum(const std::uint8_t* tiles, std::uint16_t n) const;
    // Number of codes present at least twice.
    std::uint8_t GetDoubleCount(const std::uint8_t* tiles, std::uint16_t n) const;

private:
    std::uint8_t m_cbCaiShen = INVALID_MAH;
};

} // namespace Game207
