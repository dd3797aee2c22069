#pragma once
// The wall of one hand: 144 places stacked two high, drawn from the front in ascending place order and from the
// back stack by stack (the top, even place first). Head and tail are reported as the client's wall picture reads
// them: it lays places head..tail, an odd tail hiding the place before it and an even tail showing the one after.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace devserver::games::mahjong {

class Wall {
public:
    static constexpr int kPlaces = 144;

    /// `tiles` in front-draw order from the even place `head`.
    Wall(std::span<const std::uint8_t, kPlaces> tiles, int head);

    int left() const { return left_; }
    bool empty() const { return left_ == 0; }
    std::optional<std::uint8_t> draw_front();
    std::optional<std::uint8_t> draw_back();

    std::uint8_t head() const;
    std::uint8_t tail() const;
    /// Whether a tile still lies at wall place `place` (0-143).
    bool lying(int place) const { return place >= 0 && place < kPlaces && !taken_[static_cast<std::size_t>(place)]; }

private:
    int place_of_front(int i) const { return (head_ + i) % kPlaces; }

    std::array<std::uint8_t, kPlaces> tile_at_{};
    std::array<bool, kPlaces> taken_{};
    int head_ = 0;
    int front_ = 0; // front-order index of the next front draw
    int back_ = 0;  // number of back-order places visited
    int left_ = kPlaces;
};

} // namespace devserver::games::mahjong
