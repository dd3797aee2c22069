#pragma once
// Layout shells: WinLoseAnimNode is the result panel's always-hidden "FileNode_winorlose"; ActionAnimNode is
// "GameScene/MahAnim.csb", embedded four times in the table layout, whose positions are the places where the
// chow, pung and kong banners play.
#include "Game207/widgets/shell_nodes_names.h"
#include "ui/panel.h"

namespace Game207 {

class WinLoseAnimNode final : public ui::Panel<WinLoseAnimNode> {
public:
    static constexpr const char* kClassName = "WinLoseAnimNode";
    static constexpr const ui::PanelNames& kNames = kWinLoseAnimNodeNames;
    static constexpr const char* kLayout = "GameScene/WinLoseAnimNode.csb";
    static const ui::Handlers<WinLoseAnimNode> kHandlers;

    static engine::RefPtr<WinLoseAnimNode> CreateSelf();

private:
    friend class ui::Panel<WinLoseAnimNode>;
    WinLoseAnimNode() = default;
};

class ActionAnimNode final : public ui::Panel<ActionAnimNode> {
public:
    static constexpr const char* kClassName = "ActionAnimNode";
    static constexpr const ui::PanelNames& kNames = kActionAnimNodeNames;
    static constexpr const char* kLayout = "GameScene/MahAnim.csb";
    static const ui::Handlers<ActionAnimNode> kHandlers;

    static engine::RefPtr<ActionAnimNode> CreateSelf();

private:
    friend class ui::Panel<ActionAnimNode>;
    ActionAnimNode() = default;
};

using WinLoseAnimNodeReader = ui::Reader<WinLoseAnimNode>;
using ActionAnimNodeReader = ui::Reader<ActionAnimNode>;

} // namespace Game207
