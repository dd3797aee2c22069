#pragma once
// An older result panel that no screen creates: a win or loss logo with up to three stars, the hand's title and
// stake, and per-seat texts.
#include "Game207/rules/table_records.h"
#include "Game207/widgets/win_lose_node_names.h"
#include "ui/panel.h"

namespace Game207 {

inline constexpr float kStarGrowSeconds = 1.0f;

class WinLoseNode final : public ui::Panel<WinLoseNode> {
public:
    static constexpr const char* kClassName = "WinLoseNode";
    static constexpr const ui::PanelNames& kNames = kWinLoseNodeNames;
    static constexpr const char* kLayout = "GameScene/WinLoseNode.csb";
    static const ui::Handlers<WinLoseNode> kHandlers;

    static engine::RefPtr<WinLoseNode> CreateSelf();

    /// The win logo with 1 to 3 stars growing in, or the loss logo.
    void ShowWinLose(bool win, int stars);
    /// The title "第%d桌 - 第%d位 - 编号：%d" of the own user and the table's stake.
    void ShowWinLoseDetail(const CMD_S_GameEnd& record);
    void ShowWinLoseDetail(const CMD_S_GameEnd2& record);

private:
    friend class ui::Panel<WinLoseNode>;
    WinLoseNode() = default;
    void OnClickClose(Ref*);
};

using WinLoseNodeReader = ui::Reader<WinLoseNode>;

} // namespace Game207
