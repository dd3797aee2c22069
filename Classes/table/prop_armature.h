#pragma once
// A thrown prop as the table plays it: named movements of key-framed pictures, played once each, that report
// their start and their end to one movement callback. The movements of every prop are baked into the client
// (prop_movements.cpp); a movement's bones tween between their key frames with the engine's actions.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

/// One pose of a bone: shown from its start for `seconds`, tweening towards the next pose.
struct PropKeyFrame {
    std::string picture;
    float seconds = 0.1f;
    engine::Vec2 offset{};
    float scale = 1;
    float rotation = 0; // degrees, clockwise
    std::uint8_t opacity = 255;
    float skew_y = 0; // degrees
};

struct PropBone {
    std::string name;
    std::vector<PropKeyFrame> frames;
};

struct PropMovement {
    std::string name;
    std::vector<PropBone> bones;
    /// The longest of its bones.
    float seconds() const;
    PropBone* bone(const std::string& name);
};

struct PropAnimationData {
    std::string name;
    std::vector<PropMovement> movements;
    PropMovement* movement(const std::string& name);
    const PropMovement* movement(const std::string& name) const;
};

/// The baked animation of a prop's animation file ("res/scene_room/friend/Prop/<name>/<name>.ExportJson");
/// null for a file that holds none.
const PropAnimationData* prop_animation_file(const std::string& path);

class PropArmature : public engine::Node {
public:
    enum MovementEvent { kMovementStart = 0, kMovementComplete = 1 };
    using MovementCallback = std::function<void(PropArmature*, int event, const std::string& movement)>;

    /// An armature of its own copy of the data; null when there is none of that name.
    static engine::RefPtr<PropArmature> create(const PropAnimationData* data);

    PropAnimationData& animation() { return data_; }
    void set_movement_callback(MovementCallback callback) { callback_ = std::move(callback); }
    /// Plays a movement once: its start is reported on the next step, its end after its last key frame. An
    /// unknown movement plays nothing. A movement started while another plays replaces it (which then never
    /// completes).
    void play(const std::string& movement);
    const std::string& current_movement() const { return current_; }

private:
    explicit PropArmature(const PropAnimationData& data) : data_(data) {}
    void report(int event, const std::string& movement);
    void show_frame(engine::Node* bone, const PropKeyFrame& frame);

    PropAnimationData data_;
    MovementCallback callback_;
    std::string current_;
    engine::RefPtr<engine::Node> timeline_; // carries the movement's start and end, apart from the armature's moves
    std::vector<engine::RefPtr<engine::Node>> bones_;
};
