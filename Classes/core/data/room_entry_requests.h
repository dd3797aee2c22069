#pragma once
// The objects of the notifications that ask the lobby to enter a friend's room. Each lives on its poster's stack
// for the synchronous delivery only, so a receiver copies what it keeps.
#include <set>
#include <string>

/// "DIALOGMESSAGE" carries a `NotifyData` whose data is this record: a friend's invitation to a private table.
struct struct_friend_invite {
    int userid = 0;   ///< the inviter
    int kindid = 0;   ///< game kind
    int serverid = 0; ///< room id
    std::string pwd;  ///< the table's number
};

/// "DIALOGMESSAGE" types: the invitation accepted or declined.
inline constexpr int kInviteAccepted = 26;
inline constexpr int kInviteDeclined = 27;

/// "OPENROOMMESSAGE": the game the player chose for a new private table and the friends to bring.
struct struct_open_room_choice {
    int kind_id = 0;
    std::set<int> friend_ids;
};

/// "MSG_UPDATE_FRIEND_SEE": the friend whose table the player wants to watch, and where it plays.
struct struct_friend_seat {
    int user_id = 0;
    int kind_id = 0;
    int room_id = 0;
};
