#pragma once
// The table's mission panel: up to three rows of a mission picture and its reward. It opens from the
// controller's mission button and shrinks back into it, by itself after five seconds.
#include "Game207/rules/table_records.h"
#include "Game207/widgets/mission_node_names.h"
#include "engine/base/geometry.h"
#include "ui/panel.h"

namespace Game207 {

class WidgetHost;

inline constexpr float kMissionAutoCloseSeconds = 5.0f;
inline constexpr float kMissionSlideSeconds = 0.2f;

class MissionNode final : public ui::Panel<MissionNode> {
public:
    static constexpr const char* kClassName = "MissionNode";
    static constexpr const ui::PanelNames& kNames = kMissionNodeNames;
    static constexpr const char* kLayout = "GameScene/MissionNode.csb";
    static const ui::Handlers<MissionNode> kHandlers;

    static engine::RefPtr<MissionNode> CreateMissionNode();

    void SetMissionInfo2(const tagMissionInfo2* record);
    /// The older 13-byte record; no message brings one.
    void SetMissionInfo(const tagMissionInfo* record);
    void ShowLayer(bool open);

    /// Set before the panel enters the scene: its closed position is this host's mission button.
    void set_host(WidgetHost* host) { host_ = host; }
    engine::Vec2 open_position() const { return open_position_; }
    engine::Vec2 closed_position() const { return closed_position_; }

    void on_enter() override;

private:
    friend class ui::Panel<MissionNode>;
    MissionNode() = default;
    void OnClickClose(Ref*);

    WidgetHost* host_ = nullptr;
    engine::Vec2 open_position_{};
    engine::Vec2 closed_position_{};
    bool placed_ = false;
};

using MissionNodeReader = ui::Reader<MissionNode>;

} // namespace Game207
