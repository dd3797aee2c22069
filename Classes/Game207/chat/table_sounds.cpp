/*
 * Builds the file names of the table's voices from a gender byte, a tile byte, an operation mask
 * or a win kind, without looking at the files themselves. TileVoiceWord gives the word that both
 * tile path functions append to a folder, and an unknown tile, mask or win kind comes back as an
 * empty string.
 */
#include "Game207/chat/table_sounds.h"

#include "Game207/rules/mah_tile.h"
#include "core/net/game_user_data.h"

namespace Game207 {

std::string PhraseVoicePath(const tagUserData& user, int index) {
    return table::phrase_voice_path(kPhraseVoiceFolders, user, index);
}

std::string VoiceFolder(const tagUserData& user, bool local_voice) {
    std::string folder = user.gender == 1 ? "sound/Voice/boy/" : "sound/Voice/girl/";
    if (local_voice) folder += "local/";
    return folder;
}

std::string TileVoiceWord(std::uint8_t tile) {
    if (!IsValidMah(tile)) return {};
    const char* word = nullptr;
    switch (GetMahSuit(tile)) {
        case MAH_SUIT_TONG:
            word = "tong";
            break;
        case MAH_SUIT_WAN:
            word = "wan";
            break;
        case MAH_SUIT_TIAO:
            word = "tiao";
            break;
        case MAH_SUIT_ZI:
            word = "zi";
            break;
        default:
            return {};
    }
    return std::to_string(GetMahValue(tile)) + word;
}

std::string TileVoicePath(const std::string& folder, std::uint8_t tile, int variant) {
    const std::string word = TileVoiceWord(tile);
    // For the folder "sound/Voice/boy/local/", the word "3wan" and variant 2 the path is
    // "sound/Voice/boy/local/3wan2.mp3".
    if (word.empty() || variant < 0 || variant > 2) return {};
    return folder + word + std::to_string(variant) + ".mp3";
}

std::string TileVoiceFallback(const std::string& folder, std::uint8_t tile) {
    const std::string word = TileVoiceWord(tile);
    return word.empty() ? std::string{} : folder + word + ".mp3";
}

std::string ActionVoiceName(std::uint32_t mask, int pung_variant) {
    // The whole mask is compared, not its bits, so a combined offer such as 0x18 matches no case
    // and has no voice.
    switch (mask) {
        case 0x1:
        case 0x2:
        case 0x4:
            return "chi.mp3";
        case 0x8:
            // A variant other than 1 falls back to "peng0.mp3".
            return pung_variant == 1 ? "peng1.mp3" : "peng0.mp3";
        case 0x10:
            return "gangm.mp3";
        case 0x20:
            return "ganga.mp3";
        case 0x40:
            return "gangb.mp3";
        case 0x200:
            return "buhua.mp3";
        default:
            return {};
    }
}

std::string HuVoiceName(int kind) {
    if (kind == 3) return "hu.mp3";
    if (kind == 4) return "zimo.mp3";
    return {};
}

} // namespace Game207
