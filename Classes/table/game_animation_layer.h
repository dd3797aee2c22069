#pragma once
// The layer over a game table where thrown props fly: each prop plays its first movement at the sender's head,
// flies to the target's head and plays its last movement there, with its sounds, then removes itself. The layer
// shows itself when a prop starts and hides itself when the last one in flight has ended.
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "table/game_animation_layer_names.h"
#include "ui/panel.h"

class PropArmature;

class GameAnimationLayer final : public ui::Panel<GameAnimationLayer> {
public:
    static constexpr const char* kClassName = "GameAnimationLayer";
    static constexpr const ui::PanelNames& kNames = table::kGameAnimationLayerNames;
    static constexpr const char* kLayout = "RoomScene/GameAnimationLayer.csb";
    static constexpr int kPropCount = 8;
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kArmatureScale = 0.8f;
    static const ui::Handlers<GameAnimationLayer> kHandlers;

    static engine::RefPtr<GameAnimationLayer> CreateSelf();

    /// Plays `prop` (0 to 7) from `from` to `to`, both in the layer's coordinates; another index plays nothing.
    void PlayAnim(engine::Vec2 from, engine::Vec2 to, int prop);

    void on_enter() override;
    /// The name of a prop, empty outside the table.
    static std::string prop_name(int prop);
    /// "res/scene_room/friend/Prop/<name>/<name>.ExportJson".
    static std::string prop_file(const std::string& name);

    int starting_prop() const { return starting_prop_; }
    size_t props_in_flight() const { return armatures_.size(); }
    engine::Node* container() const { return back_; }

private:
    friend class ui::Panel<GameAnimationLayer>;
    GameAnimationLayer() = default;
    void on_movement(PropArmature* armature, int event, const std::string& movement);
    void fly(PropArmature* armature, engine::Vec2 to);

    engine::Node* back_ = nullptr;
    int starting_prop_ = -1;
    std::vector<PropArmature*> armatures_;   // in flight, children of back_
    std::vector<engine::Vec2> destinations_; // in step with armatures_
};

using GameAnimationLayerReader = ui::Reader<GameAnimationLayer>;
