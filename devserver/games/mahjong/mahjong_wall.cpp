/*
 * Deals one hand's wall from both ends over a single set of taken flags. Front draws walk front_
 * up through the places, back draws walk back_ through the stacks from the far end, and each skips
 * what the other took, so no tile is drawn twice. head() and tail() derive the client's picture
 * from the same flags without moving either counter.
 */
#include "devserver/games/mahjong/mahjong_wall.h"

namespace devserver::games::mahjong {

// The head is wrapped into 0-143 and its lowest bit cleared, so -1 becomes 143 and then 142. An
// even head makes a front index and its place both even or both odd, which the back order and
// tail() rely on.
Wall::Wall(std::span<const std::uint8_t, kPlaces> tiles, int head)
    : head_(((head % kPlaces) + kPlaces) % kPlaces & ~1) {
    for (int i = 0; i < kPlaces; ++i) {
        tile_at_[static_cast<std::size_t>(place_of_front(i))] = tiles[static_cast<std::size_t>(i)];
    }
}

std::optional<std::uint8_t> Wall::draw_front() {
    while (front_ < kPlaces && taken_[static_cast<std::size_t>(place_of_front(front_))]) {
        ++front_;
    }
    if (left_ == 0 || front_ >= kPlaces) {
        return std::nullopt;
    }
    const auto place = static_cast<std::size_t>(place_of_front(front_++));
    taken_[place] = true;
    --left_;
    return tile_at_[place];
}

std::optional<std::uint8_t> Wall::draw_back() {
    // Back order: the last stack (front indices 142, 143), then 140, 141, and so on: even index first.
    while (left_ > 0 && back_ < kPlaces) {
        const int stack = back_ / 2;
        const int index = kPlaces - 2 - 2 * stack + (back_ % 2);
        ++back_;
        const auto place = static_cast<std::size_t>(place_of_front(index));
        if (!taken_[place]) {
            taken_[place] = true;
            --left_;
            return tile_at_[place];
        }
    }
    return std::nullopt;
}

std::uint8_t Wall::head() const {
    if (left_ == 0) {
        return static_cast<std::uint8_t>((tail() + 1) % kPlaces);
    }
    // While a tile is left, one lies at or after front_, so this search ends inside the wall.
    int i = front_;
    while (i < kPlaces && taken_[static_cast<std::size_t>(place_of_front(i))]) {
        ++i;
    }
    return static_cast<std::uint8_t>(place_of_front(i));
}

std::uint8_t Wall::tail() const {
    int last = kPlaces - 1;
    while (last >= 0 && taken_[static_cast<std::size_t>(place_of_front(last))]) {
        --last;
    }
    if (last < 0) {
        // Empty: any tail with head = tail + 1 reads as empty; keep it where the last stack was.
        return static_cast<std::uint8_t>(place_of_front(kPlaces - 2));
    }
    const int before = last - 1;
    // When both tiles of the last stack lie, the even place is reported, as an odd tail would hide
    // it. With head 0 and nothing drawn, last is 143 and the tail is 142.
    if ((place_of_front(last) % 2) == 1 && before >= 0 && !taken_[static_cast<std::size_t>(place_of_front(before))]) {
        return static_cast<std::uint8_t>(place_of_front(before));
    }
    return static_cast<std::uint8_t>(place_of_front(last));
}

} // namespace devserver::games::mahjong
