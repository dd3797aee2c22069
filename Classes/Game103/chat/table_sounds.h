#pragma once
// Every sound and voice of the bull table by name: the round's effects, the card tap, and the voices of the
// hands' modes and of the phrases, which lie under a folder of the speaker's gender.
#include <string>

#include "table/chat_voices.h"

struct tagUserData;

namespace Game103 {

inline constexpr const char* kSoundGameStart = "res/scene_game103/sound/game_start.mp3";
inline constexpr const char* kSoundDownCoin = "res/scene_game103/sound/down_coin.mp3";
inline constexpr const char* kSoundWin = "res/scene_game103/sound/win.mp3";
inline constexpr const char* kSoundCardClick = "res/scene_game303/sound/Card_Click.mp3";

inline constexpr table::PhraseVoiceFolders kPhraseVoiceFolders{"res/scene_game103/sound/man/",
                                                               "res/scene_game103/sound/woman/"};
/// The modes that have a voice: 0 no bull, 1-9 bull one to nine, 10 bull-bull, 11 bomb, 12 five small, 13 five
/// flowers.
inline constexpr int kModeVoiceCount = 14;

/// The voice of phrase `index` (0-6): the man's for a non-zero gender byte, else the woman's. Empty outside the
/// phrases.
std::string PhraseVoicePath(const tagUserData& user, int index);

/// The voice that names a hand's mode (0-13), "res/scene_game103/sound/man/niu<mode>.mp3" for a non-zero gender
/// byte, else the woman's; empty for a mode without a voice (-1 while the hand is not shown).
std::string ModeVoicePath(const tagUserData& user, int mode);

} // namespace Game103
