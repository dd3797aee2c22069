#pragma once
// The emotion page of the bull table's chat window.
#include "table/emotion_layer_base.h"

namespace Game103 {

class EmotionLayer final : public table::EmotionLayerBase<EmotionLayer> {
public:
    static constexpr const char* kLayout = "GameScene103/Chat/EmotionLayer.csb";

private:
    friend class ui::Panel<EmotionLayer>;
    EmotionLayer() = default;
};

/// Registered with the layout loader as "EmotionLayerReader".
using EmotionLayerReader = ui::Reader<EmotionLayer>;

} // namespace Game103
