#pragma once
// Every sound and voice of the mahjong table by name: the effects and music, and the voices of tiles,
// operations, wins and phrases, which lie under a folder of the speaker's gender.
#include <cstdint>
#include <string>

#include "table/chat_voices.h"

struct tagUserData;

namespace Game207 {

inline constexpr const char* kMusicReady = "sound/Music/Ready.mp3";
inline constexpr const char* kMusicInGame = "sound/Music/InGame.mp3";
inline constexpr const char* kSoundSpecial = "sound/Effect/Special.mp3";
inline constexpr const char* kSoundTimer = "sound/Effect/timer.mp3";
inline constexpr const char* kSoundDice = "sound/Effect/dice.mp3";
inline constexpr const char* kSoundWinNormal = "sound/Effect/win_normal.mp3";
inline constexpr const char* kSoundWinSelf = "sound/Effect/win_self.mp3";
inline constexpr const char* kSoundTriplet = "sound/Effect/triplet.mp3";

inline constexpr table::PhraseVoiceFolders kPhraseVoiceFolders{"sound/Voice/boy/", "sound/Voice/girl/"};

/// The voice of phrase `index` (0-6): the boy's for a non-zero gender byte, else the girl's; the dialect
/// setting does not apply. Empty outside the phrases.
std::string PhraseVoicePath(const tagUserData& user, int index);

/// The folder of a player's tile and operation voices: "sound/Voice/boy/" for gender byte 1, else
/// "sound/Voice/girl/", with "local/" added for the dialect voices.
std::string VoiceFolder(const tagUserData& user, bool local_voice);

/// The spoken name of a tile as its voice files are named: value and suit word ("3wan", "7zi"); empty for a
/// flower or a byte that is no tile.
std::string TileVoiceWord(std::uint8_t tile);
/// One of the three recordings (`variant` 0-2) of a tile: "<folder><word><variant>.mp3"; empty without a word.
std::string TileVoicePath(const std::string& folder, std::uint8_t tile, int variant);
/// The recording without a variant, played when a variant's file is missing: "<folder><word>.mp3".
std::string TileVoiceFallback(const std::string& folder, std::uint8_t tile);

/// The voice file of an operation mask: chow (1, 2, 4) "chi.mp3", pung (8) "peng<variant>.mp3" with `pung_variant`
/// 0 or 1, exposed kong (16) "gangm.mp3", concealed (32) "ganga.mp3", added (64) "gangb.mp3", flower
/// replacement (512) "buhua.mp3"; empty for any other mask (a win has its own voice).
std::string ActionVoiceName(std::uint32_t mask, int pung_variant);
/// The voice of a win: kind 3 (on a discard) "hu.mp3", 4 (self-drawn) "zimo.mp3"; empty otherwise.
std::string HuVoiceName(int kind);

} // namespace Game207
