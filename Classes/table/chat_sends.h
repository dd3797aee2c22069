#pragma once
// What the chat pages ask of the table they sit in. A game table's controller implements it; a page finds it
// among its ancestors, so a page outside a table sends nothing.
#include <string>

namespace engine {
class Node;
} // namespace engine

namespace table {

class ChatSends {
public:
    virtual ~ChatSends() = default;
    /// An emotion 0-23 from the own chair (the controller refuses a watcher).
    virtual void SendEmotion(int index) = 0;
    /// A phrase 0-6 from the own chair (the controller refuses a watcher).
    virtual void SendChat(int index) = 0;
    /// A GBK table chat, not empty. By default the game frame that the controller also is sends it.
    virtual void SendUserChat(const std::string& gbk);
};

/// The nearest ancestor of `node` (itself included) that takes the chat's sends; null when there is none.
ChatSends* chat_sends_of(engine::Node* node);

} // namespace table
