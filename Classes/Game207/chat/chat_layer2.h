#pragma once
// The mahjong table's chat panel: emotions, phrases and texts in three pages. The controller creates it once
// (hidden) and opens it with ShowLayer(true); what the panel sends is shown only when the server echoes it.
#include "Game207/chat/chat_layer.h"
#include "Game207/chat/emotion_layer.h"
#include "Game207/chat/talk_layer.h"
#include "table/chat_layer2_base.h"

namespace Game207 {

class ChatLayer2 final : public table::ChatLayer2Base<ChatLayer2, EmotionLayer, TalkLayer, ChatLayer> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/ChatLayer2.csb";

private:
    friend class ui::Panel<ChatLayer2>;
    ChatLayer2() = default;
};

/// Registered with the layout loader as "ChatLayer2Reader".
using ChatLayer2Reader = ui::Reader<ChatLayer2>;

} // namespace Game207
