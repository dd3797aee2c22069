#pragma once
// The speech bubble over a seat of the bull table; it wears the mahjong table's bubble layout.
#include "table/chat_node_base.h"

namespace Game103 {

class ChatNode final : public table::ChatNodeBase<ChatNode> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/ChatNode.csb";

private:
    friend class ui::Panel<ChatNode>;
    ChatNode() = default;
};

/// Registered with the layout loader as "ChatNodeReader".
using ChatNodeReader = ui::Reader<ChatNode>;

} // namespace Game103
