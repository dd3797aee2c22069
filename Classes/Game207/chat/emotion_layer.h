#pragma once
// The emotion page of the mahjong table's chat panel.
#include "table/emotion_layer_base.h"

namespace Game207 {

class EmotionLayer final : public table::EmotionLayerBase<EmotionLayer> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/EmotionLayer.csb";

private:
    friend class ui::Panel<EmotionLayer>;
    EmotionLayer() = default;
};

/// Registered with the layout loader as "EmotionLayerReader".
using EmotionLayerReader = ui::Reader<EmotionLayer>;

} // namespace Game207
