#pragma once
// One row of the bull table's chat history; it wears the mahjong table's row layout.
#include "table/chat_node2_base.h"

namespace Game103 {

class ChatNode2 final : public table::ChatNode2Base<ChatNode2> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/ChatNode2.csb";

private:
    friend class ui::Panel<ChatNode2>;
    ChatNode2() = default;
};

/// Registered with the layout loader as "ChatNode2Reader".
using ChatNode2Reader = ui::Reader<ChatNode2>;

} // namespace Game103
