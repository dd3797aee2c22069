#pragma once
// The table's mission panel: three counters over a dark backdrop. It opens centred from the reward button's place
// and goes back there, by itself after five seconds.
#include <cstdint>
#include <string>

#include "Game103/game_records.h"
#include "Game103/widgets/mission_node_names.h"
#include "engine/base/geometry.h"
#include "ui/panel.h"

namespace Game103 {

inline constexpr float kMissionAutoCloseSeconds = 5.0f;
inline constexpr float kMissionSlideSeconds = 0.2f;

class MissionNode final : public ui::Panel<MissionNode> {
public:
    static constexpr const char* kClassName = "MissionNode";
    static constexpr const ui::PanelNames& kNames = kMissionNodeNames;
    static constexpr const char* kLayout = "GameScene103/MissionNode.csb";
    static const ui::Handlers<MissionNode> kHandlers;

    /// Registers the reader; the node it returns is not needed.
    static engine::RefPtr<MissionNode> CreateMissionNode();

    /// Rows 0 to 2 show bytes 2, 1 and 0; a row whose byte is 0 is hidden and keeps its label.
    void SetMissionInfo(const CMD_S_MissionInfo& info);
    void ShowLayer(bool show);

    static std::string GetFanCountRes(std::uint8_t count);
    static std::string GetMahTypeRes(std::uint8_t type);
    static std::string GetFanTypeRes(std::uint64_t fan);

    /// Where the closed panel goes: the controller gives its place in the table layout.
    /// Until it is given, the place where the panel first entered the scene.
    void set_hidden_position(engine::Vec2 at);
    engine::Vec2 shown_position() const { return shown_position_; }
    engine::Vec2 hidden_position() const { return hidden_position_; }

    void on_enter() override;

private:
    friend class ui::Panel<MissionNode>;
    MissionNode() = default;
    void OnClickClose(Ref*);
    void OnClickSpace(Ref*);

    engine::Vec2 shown_position_{};
    engine::Vec2 hidden_position_{};
    bool hidden_known_ = false;
};

using MissionNodeReader = ui::Reader<MissionNode>;

} // namespace Game103
