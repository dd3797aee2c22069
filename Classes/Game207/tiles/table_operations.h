#pragma once
// What the tile area and the operation buttons ask of the table controller. They only collect the player's
// choice; the controller checks it against the offer and answers the server.
#include <cstdint>

namespace engine {
class ImageView;
} // namespace engine

namespace Game207 {

class TableOperations {
public:
    /// Plays the own tile at hand position `index`; when the player may not discard, only lowers the hand.
    virtual void ActionPlayMah(std::uint8_t tile, int index) = 0;
    /// A tile was toggled during a chow or kong selection; the raised tiles are read with GetUpMahs.
    virtual void OnClickMah(engine::ImageView* slot) = 0;
    /// Answers the offer with one operation; mask 0 passes.
    virtual void ActionCommon(int mask, std::uint8_t tile) = 0;
    /// Starts a kong selection among the listed tiles (each as often as the hand holds it).
    virtual void OnClickGang(const std::uint8_t* tiles, int n) = 0;

protected:
    ~TableOperations() = default;
};

} // namespace Game207
