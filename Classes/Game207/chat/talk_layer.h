#pragma once
// The phrase page of the mahjong table's chat panel.
#include "table/talk_layer_base.h"

namespace Game207 {

class TalkLayer final : public table::TalkLayerBase<TalkLayer> {
public:
    static constexpr const char* kLayout = "GameScene/Chat/TalkLayer.csb";

private:
    friend class ui::Panel<TalkLayer>;
    TalkLayer() = default;
};

/// Registered with the layout loader as "TalkLayerReader".
using TalkLayerReader = ui::Reader<TalkLayer>;

} // namespace Game207
