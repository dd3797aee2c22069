/*
 * Builds picture paths from a tile's two halves, the high and low four bits, or from a table
 * place; nothing is loaded here.
 */
#include "Game207/tiles/mah_pictures.h"

#include <cstdio>

namespace Game207 {

std::string HandMahPicture(std::uint8_t tile) {
    char path[48];
    std::snprintf(path, sizeof path, "res/rvmj/2/handmah_%x%x.png", tile >> 4, tile & 0x0F);
    return path;
}

std::string MingMahPicture(int place, std::uint8_t tile) {
    char path[48];
    // Place 0 borrows the folder of place 2, so tile 0x25 there gives "res/rvmj/2/mingmah_25.png".
    // The digits are decimal here, unlike the hexadecimal ones of HandMahPicture.
    std::snprintf(path, sizeof path, "res/rvmj/%d/mingmah_%d%d.png", place == 0 ? 2 : place, tile >> 4, tile & 0x0F);
    return path;
}

std::string ArrowPicture(int place) {
    static constexpr const char* kArrows[] = {
        "res/rvmj/common/arrow_up.png",
        "res/rvmj/common/arrow_right.png",
        "res/rvmj/common/arrow_down.png",
        "res/rvmj/common/arrow_left.png",
    };
    return place >= 0 && place < 4 ? kArrows[place] : std::string();
}

std::string HuArrowPicture(int place) {
    char path[48];
    std::snprintf(path, sizeof path, "res/rvmj/winlose/Arrows%d.png", place);
    return path;
}

} // namespace Game207
