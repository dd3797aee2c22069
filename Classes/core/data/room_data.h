#pragma once
// One room of the logon server's list.
#include <string>

/// Bits of `struct_room_data::limit_flags`: which of the six limits apply.
inline constexpr int kRoomLimitMinScore = 0x01;
inline constexpr int kRoomLimitMaxScore = 0x02;
inline constexpr int kRoomLimitMinGold = 0x04;
inline constexpr int kRoomLimitMaxGold = 0x08;
inline constexpr int kRoomLimitMinCharm = 0x10;
inline constexpr int kRoomLimitMaxCharm = 0x20;

inline constexpr int kRoomTypeFriend = 5;

struct struct_room_data {
    int room_id = 0;
    std::string name; ///< GBK
    int online_count = 0;
    std::string address;
    int port = 0;
    int kind_id = 0;        ///< 207 mahjong, 103 bull
    int carried_first = 0;  ///< byte 52 of the room record, not used by the client
    int carried_second = 0; ///< u16 62 of the room record, not used by the client
    int limit_flags = 0;
    int min_score = 0;
    int max_score = 0;
    int min_gold = 0;
    int max_gold = 0;
    int min_charm = 0;
    int max_charm = 0;
    std::string extension; ///< JSON with "desc" and "desc2"
    int room_type = 0;     ///< 1-4 ordinary, 5 friend room

    /// The server's 0 means an ordinary room of type 1.
    void set_room_type(int type) { room_type = type == 0 ? 1 : type; }
};
