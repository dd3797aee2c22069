/*
 * Turns a speaker and a phrase or mode number into a voice file path: gender 0 with mode 10 gives
 * the woman's folder plus niu10.mp3.
 */
#include "Game103/chat/table_sounds.h"

#include "core/net/game_user_data.h"

namespace Game103 {

std::string PhraseVoicePath(const tagUserData& user, int index) {
    return table::phrase_voice_path(kPhraseVoiceFolders, user, index);
}

std::string ModeVoicePath(const tagUserData& user, int mode) {
    if (mode < 0 || mode >= kModeVoiceCount) return {};
    return std::string(user.gender != 0 ? kPhraseVoiceFolders.male : kPhraseVoiceFolders.female) + "niu" +
           std::to_string(mode) + ".mp3";
}

} // namespace Game103
