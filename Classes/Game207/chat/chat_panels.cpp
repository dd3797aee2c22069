// The chat panels of the mahjong table are the shared ones over this table's layouts; they are instantiated
// here once.
#include "Game207/chat/chat_layer2.h"
#include "Game207/chat/chat_node.h"

template class table::ChatNodeBase<Game207::ChatNode>;
template class table::ChatNode2Base<Game207::ChatNode2>;
template class table::EmotionLayerBase<Game207::EmotionLayer>;
template class table::TalkLayerBase<Game207::TalkLayer>;
template class table::ChatLayerBase<Game207::ChatLayer, Game207::ChatNode2>;
template class table::ChatLayer2Base<Game207::ChatLayer2, Game207::EmotionLayer, Game207::TalkLayer,
                                     Game207::ChatLayer>;
