#pragma once
// One friend chat message; mirrors a row of the local table chathistory.
#include <string>

inline constexpr int kChatTypeText = 1;
inline constexpr int kChatTypeVoice = 2;

struct struct_history_msg {
    int numid = 0;     ///< the friend the entry belongs to
    int chattype = 0;  ///< 1 text, 2 voice
    int voicetime = 0; ///< seconds of voice
    std::string msg;   ///< the text, or the voice file's address
    int chattime = 0;  ///< time_t seconds
    int fromnumid = 0; ///< the sender
};
