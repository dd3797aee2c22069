#pragma once
// What a friend panel needs of its parent, the friend host, to send a friend command: the host writes the
// command's JSON and sends it over the WebSocket channel when a connection exists.
#include <string>

#include "social/friend_ws_msg.h"

class FriendCommandSender {
public:
    virtual ~FriendCommandSender() = default;
    virtual void SendFriendWSMessage(std::string cmd, struct_friend_ws_msg& msg) = 0;
};
