/*
 * Finds the chat's receiver by walking up the parents with dynamic_cast, and passes user chat to
 * the game frame through a cross-cast.
 */
#include "table/chat_sends.h"

#include "core/clients/game_frame.h"
#include "engine/scene/node.h"

namespace table {

void ChatSends::SendUserChat(const std::string& gbk) {
    if (auto* frame = dynamic_cast<class_game_frame*>(this)) frame->send_user_chat(gbk);
}

ChatSends* chat_sends_of(engine::Node* node) {
    for (; node; node = node->parent())
        if (auto* sends = dynamic_cast<ChatSends*>(node)) return sends;
    return nullptr;
}

} // namespace table
