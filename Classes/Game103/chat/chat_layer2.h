#pragma once
// The bull table's chat window: emotions, phrases and texts in three pages, sliding in from the right edge. The
// controller creates it once (hidden) and opens it with ShowLayer(true); the pages send through the table::ChatSends
// that the controller is, and show nothing until the server's message comes back.
#include "Game103/chat/chat_layer.h"
#include "Game103/chat/emotion_layer.h"
#include "Game103/chat/talk_layer.h"
#include "table/chat_layer2_base.h"

namespace Game103 {

class ChatLayer2 final : public table::ChatLayer2Base<ChatLayer2, EmotionLayer, TalkLayer, ChatLayer> {
public:
    static constexpr const char* kLayout = "GameScene103/Chat/ChatLayer2.csb";

private:
    friend class ui::Panel<ChatLayer2>;
    ChatLayer2() = default;
};

/// Registered with the layout loader as "ChatLayer2Reader".
using ChatLayer2Reader = ui::Reader<ChatLayer2>;

} // namespace Game103
