/*
 * Builds picture paths from card bytes, modes and multipliers by formatting alone, without
 * checking that a file exists.
 */
#include "Game103/cards/card_pictures.h"

#include <cstdio>

#include "Game103/rules/card_define.h"

namespace Game103 {

bool IsCardPicture(std::uint8_t card) {
    // Tested first because the back, 0x3E, has rank 14 and would fail the rank test below; 0x1D
    // passes it with rank 13.
    if (card == CARD_BACK) return true;
    const int rank = card & CARD_MASK_RANK;
    return card <= 0x3F && rank >= 1 && rank <= 13;
}

std::string CardPicture(std::uint8_t card) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%x%x.png", kCardPictureFolder, card >> 4, card & CARD_MASK_RANK);
    return name;
}

std::string ModePicture(int mode) {
    char name[64];
    std::snprintf(name, sizeof name, "res/scene_game103/niu_%d.png", mode);
    return name;
}

std::string TimesPicture(int times) {
    char name[64];
    std::snprintf(name, sizeof name, "res/scene_game103/%d.png", times);
    return name;
}

} // namespace Game103
