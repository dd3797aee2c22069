#pragma once
// The text page of the bull table's chat window, with the table's chat history.
#include "Game103/chat/chat_node2.h"
#include "table/chat_layer_base.h"

namespace Game103 {

class ChatLayer final : public table::ChatLayerBase<ChatLayer, ChatNode2> {
public:
    static constexpr const char* kLayout = "GameScene103/Chat/ChatLayer.csb";
    static constexpr bool kFillsVisibleArea = true;

private:
    friend class ui::Panel<ChatLayer>;
    ChatLayer() = default;
};

/// Registered with the layout loader as "ChatLayerReader".
using ChatLayerReader = ui::Reader<ChatLayer>;

} // namespace Game103
