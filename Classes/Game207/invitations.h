#pragma once
// The invitations of the mahjong table: the parameter that brings an invited player to the own table, the
// WebSocket command that invites friends, and what the invite panel's two modes ask for.
#include <string>
#include <vector>

namespace Game207 {

struct InvitationSeat {
    int kind_id = 0;
    int room_id = 0;
    int user_id = 0;
    int table_id = 0;
    int chair_id = 0;
    int invite_chair = 0;
    /// The private table's number in a friend room; empty elsewhere.
    std::string table_number;
};

/// "kind.room.user.table.chair.invited" with ".number" in a friend room.
std::string invitation_param(const InvitationSeat& seat);

/// The user ids of a comma-separated list; a piece that is no number reads as 0, as the server expects.
std::vector<int> invited_user_ids(const std::string& list);

/// {"cmd":"finvite","type":"friend","kindid":...,"serverid":...,"userids":[...],"pwd":"..."}
std::string friend_invite_command(int kind_id, int room_id, const std::vector<int>& user_ids, const std::string& param);

inline constexpr int kInviteModeWeixin = 1;
inline constexpr int kInviteModeFriend = 2;

enum class InviteAction { None, Weixin, Friend };
/// Mode 1 invites through WeChat, mode 2 the panel's friend; anything else does nothing.
InviteAction invite_action_of(int mode);

} // namespace Game207
