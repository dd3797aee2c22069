#pragma once
// The table's information box: stake or games played, tiles left in the wall, the dice and a friend room's
// table number.
#include "Game207/widgets/info_node_names.h"
#include "ui/panel.h"

namespace Game207 {

inline constexpr float kDiceShowSeconds = 2.0f;

class InfoNode final : public ui::Panel<InfoNode> {
public:
    static constexpr const char* kClassName = "InfoNode";
    static constexpr const ui::PanelNames& kNames = kInfoNodeNames;
    static constexpr const char* kLayout = "GameScene/InfoNode.csb";
    static const ui::Handlers<InfoNode> kHandlers;

    static engine::RefPtr<InfoNode> CreateInfoNode();

    void SetBase(int base);
    void SetWallCount(int count);
    /// Shows the two dice for two seconds.
    void SetDice(int a, int b);
    /// Hides everything but the table number.
    void Clear();

    void on_enter() override;

private:
    friend class ui::Panel<InfoNode>;
    InfoNode() = default;
};

using InfoNodeReader = ui::Reader<InfoNode>;

} // namespace Game207
