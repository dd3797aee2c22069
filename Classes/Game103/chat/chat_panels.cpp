// The chat panels of the bull table are the shared ones over this table's layouts; they are instantiated here
// once.
#include "Game103/chat/chat_layer2.h"
#include "Game103/chat/chat_node.h"

template class table::ChatNodeBase<Game103::ChatNode>;
template class table::ChatNode2Base<Game103::ChatNode2>;
template class table::EmotionLayerBase<Game103::EmotionLayer>;
template class table::TalkLayerBase<Game103::TalkLayer>;
template class table::ChatLayerBase<Game103::ChatLayer, Game103::ChatNode2>;
template class table::ChatLayer2Base<Game103::ChatLayer2, Game103::EmotionLayer, Game103::TalkLayer,
                                     Game103::ChatLayer>;
