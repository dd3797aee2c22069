#pragma once
// The ready-hand hint over one own tile: how many tiles would win after discarding it, and the largest and the
// average fan count of such a win. The tile area keeps one on the top edge of each own slot.
#include "Game207/tiles/jiao_node_names.h"
#include "ui/panel.h"

namespace engine {
class Text;
} // namespace engine

namespace Game207 {

class JiaoNode final : public ui::Panel<JiaoNode> {
public:
    static constexpr const char* kClassName = "JiaoNode";
    static constexpr const ui::PanelNames& kNames = kJiaoNodeNames;
    static constexpr const char* kLayout = "GameScene/JiaoNode.csb";
    static const ui::Handlers<JiaoNode> kHandlers;

    static engine::RefPtr<JiaoNode> CreateJiaoNode();

    void SetJiaoInfo(int count, int maxFan, int avgFan);

    void on_enter() override;

private:
    friend class ui::Panel<JiaoNode>;
    JiaoNode() = default;
    void find_widgets();

    engine::Text* count_ = nullptr;
    engine::Text* max_fan_ = nullptr;
    engine::Text* avg_fan_ = nullptr;
};

using JiaoNodeReader = ui::Reader<JiaoNode>;

} // namespace Game207
