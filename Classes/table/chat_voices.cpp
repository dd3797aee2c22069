/*
 * Builds a phrase's voice path after a range check: index 3 with a non-zero gender gives the male
 * folder plus "chat3.mp3".
 */
#include "table/chat_voices.h"

#include "core/net/game_user_data.h"
#include "table/chat_names.h"

namespace table {

std::string phrase_voice_path(const PhraseVoiceFolders& folders, const tagUserData& user, int index) {
    if (index < 0 || index >= kPhraseCount) return {};
    return std::string(user.gender != 0 ? folders.male : folders.female) + "chat" + std::to_string(index) + ".mp3";
}

} // namespace table
