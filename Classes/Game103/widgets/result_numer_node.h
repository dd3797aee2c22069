#pragma once
// What a seat won ("+n" in the gain font) or lost (the loss font, zero included) at the settlement, rising into
// its place.
#include "Game103/widgets/result_numer_node_names.h"
#include "engine/base/geometry.h"
#include "ui/panel.h"

namespace Game103 {

inline constexpr float kResultDelaySeconds = 1.0f;
inline constexpr float kResultRiseSeconds = 0.3f;
/// The opacity (of 255) the number starts its rise from.
inline constexpr int kResultStartOpacity = 2;

class ResultNumerNode final : public ui::Panel<ResultNumerNode> {
public:
    static constexpr const char* kClassName = "ResultNumerNode";
    static constexpr const ui::PanelNames& kNames = kResultNumerNodeNames;
    static constexpr const char* kLayout = "GameScene103/ResultNumerNode.csb";
    static const ui::Handlers<ResultNumerNode> kHandlers;

    /// Registers the reader; the node it returns is not needed.
    static engine::RefPtr<ResultNumerNode> CreateResultNumerNode();

    void SetResultValue(long long score);
    /// Starts nearly transparent and, all at once, waits 1 s, moves to `target` and fades in over 0.3 s.
    void PlayResultNodeAni(engine::Vec2 target);

private:
    friend class ui::Panel<ResultNumerNode>;
    ResultNumerNode() = default;
};

using ResultNumerNodeReader = ui::Reader<ResultNumerNode>;

} // namespace Game103
