#pragma once
// A friend or a friend request, as the friend host keeps it.
#include <cstdint>
#include <string>

inline constexpr int kFriendTypeUnset = -1;
inline constexpr int kFriendTypeFriend = 0;
inline constexpr int kFriendTypeRequestSent = 1;
inline constexpr int kFriendTypeRequestReceived = 2;

struct struct_friend_info {
    int userid = 0;
    int faceid = 0; ///< 0 none
    uint32_t uright = 0;
    int64_t gold = 0;
    int gift = 0;
    int online = 0; ///< 0 offline, 1 online, 2 busy, else kind × 1000 + room id while playing
    int pay = 0;
    int reserved = 0;
    int ftype = kFriendTypeUnset;
    int lastmsgtime = 0; ///< time_t of the last chat message
    std::string nick;
    std::string city;
    std::string lastmsg;
    int diamond = 0;
};
