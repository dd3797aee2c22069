#pragma once
// Where a table's phrase voices lie: one file per phrase and gender, "<folder>chat<index>.mp3".
#include <string>

struct tagUserData;

namespace table {

struct PhraseVoiceFolders {
    const char* male;   // "sound/Voice/boy/"
    const char* female; // "sound/Voice/girl/"
};

/// The voice of phrase `index` (0-6) for a user whose gender byte is non-zero (male) or zero (female); empty
/// for an index outside the phrases.
std::string phrase_voice_path(const PhraseVoiceFolders& folders, const tagUserData& user, int index);

} // namespace table
