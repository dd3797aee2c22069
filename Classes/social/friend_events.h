#pragma once
// The friend event switch: panels and rows post "FRIENDMESSAGE" with a `NotifyData` whose type is one of these
// codes and whose data points at the parameters; the friend host acts on them.
namespace social {

inline constexpr const char* kMsgFriendMessage = "FRIENDMESSAGE";
/// Posted without object whenever the friend red flags (unread chat, pending requests) change.
inline constexpr const char* kMsgUpdateFriendRedFlag = "MSG_UPDATE_FRIEND_RED_FLAG";

enum friend_event : int {
    kFriendEventOpenRoomPicked = 17, ///< data: the friend picker; the host opens the game chooser
    kFriendEventTickChanged = 18,    ///< data: a selectable row whose tick just changed
    kFriendEventRowTapped = 19,      ///< data: the tapped row
    kFriendEventAddById = 20,        ///< data: a `struct_friend_ws_msg` with the user to ask
    kFriendEventRowAction = 21,      ///< data: the row whose action button was tapped
};

/// The list a row belongs to; it decides what the row shows.
enum friend_list_type : int {
    kListConversations = 1,
    kListCardFriends = 2,
    kListSearchResult = 3,
    kListOpenRoomPick = 4,
    kListInvite = 5,
};

/// `uright` bit of a player who uploaded an own face.
inline constexpr unsigned kRightUploadedFace = 0x1000000;
/// Bit 0 of the friend red flags: an unread chat exists.
inline constexpr int kRedFlagUnreadChat = 1;

} // namespace social
