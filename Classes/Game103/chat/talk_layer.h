#pragma once
// The phrase page of the bull table's chat window; its seven sentences are what the phrase voices say.
#include "table/talk_layer_base.h"

namespace Game103 {

class TalkLayer final : public table::TalkLayerBase<TalkLayer> {
public:
    static constexpr const char* kLayout = "GameScene103/Chat/TalkLayer.csb";
    static constexpr bool kFillsVisibleArea = true;

private:
    friend class ui::Panel<TalkLayer>;
    TalkLayer() = default;
};

/// Registered with the layout loader as "TalkLayerReader".
using TalkLayerReader = ui::Reader<TalkLayer>;

} // namespace Game103
