#pragma once
// The text page of the mahjong table's chat panel, with the table's chat history.
#include "Game207/chat/chat_node2.h"
#include "table/chat_layer_base.h"

namespace Game207 {

class ChatLayer final : public table::ChatLayerBase<ChatLayer, ChatNode2> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/ChatLayer.csb";

private:
    friend class ui::Panel<ChatLayer>;
    ChatLayer() = default;
};

/// Registered with the layout loader as "ChatLayerReader".
using ChatLayerReader = ui::Reader<ChatLayer>;

} // namespace Game207
