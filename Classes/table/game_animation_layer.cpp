/*
 * Plays a thrown prop between two points of the table as a chain of armature movements. PlayAnim
 * puts the armature at the sender and starts its first movement; after that on_movement drives
 * everything, with start events moving the armature and complete events choosing the next movement
 * and sound. Several props can be in flight at once, so armatures_ and destinations_ run in
 * parallel and share one index. When the last armature is gone the layer hides itself again.
 */
#include "table/game_animation_layer.h"

#include <algorithm>
#include <array>

#include "table/prop_armature.h"

namespace {

// Indexed by the prop number, in the same order as kFirstMovements; a prop added to one must take
// the same place in the other.
constexpr std::array<const char*, GameAnimationLayer::kPropCount> kPropNames{
    "qiubite", "qian", "hua", "dian", "jiqiang", "poshui", "tuoxie", "ji"};

constexpr const char* kCupidThrowSound = "res/scene_room/friend/Prop/qiubite/qiubite_1.mp3";
constexpr const char* kCupidHitSound = "res/scene_room/friend/Prop/qiubite/qiubite.mp3";
constexpr const char* kMoneySound = "res/scene_room/friend/Prop/qian/money.mp3";
constexpr const char* kFlowerSound = "res/scene_room/friend/Prop/hua/hua.mp3";
constexpr const char* kShockThrowSound = "res/scene_room/friend/Prop/dian/dianji_1.mp3";
constexpr const char* kShockSound = "res/scene_room/friend/Prop/dian/dianji.mp3";
constexpr const char* kGunSound = "res/scene_room/friend/Prop/jiqiang/jiqiang.mp3";
constexpr const char* kWaterSound = "res/scene_room/friend/Prop/poshui/poshui.mp3";
constexpr const char* kSlipperSound = "res/scene_room/friend/Prop/tuoxie/tuoxie.mp3";
constexpr const char* kChickenSound = "res/scene_room/friend/Prop/ji/jijiao.mp3";

/// The first movement of each prop at the sender, and its throw sound (none: nullptr).
struct first_movement {
    const char* movement;
    const char* sound;
};
// Prop 3, for example, starts with "dian2" and its throw sound, then on_movement takes it through
// "dian1" in flight to "dian" at the target.
constexpr std::array<first_movement, GameAnimationLayer::kPropCount> kFirstMovements{{
    {"qiubite2", kCupidThrowSound},
    {"qian1", nullptr},
    {"hua1", nullptr},
    {"dian2", kShockThrowSound},
    {"jiqiang2", kGunSound},
    {"poshui", kWaterSound},
    {"tuoxie1", nullptr},
    {"ji1", nullptr},
}};

// The movements that end a chain; completing one removes the armature. Their order does not
// matter, as they are only searched.
constexpr std::array<const char*, 8> kLastMovements{
    "dian", "hua", "jiqiang", "ji", "qiubite", "qian", "poshui", "tuoxie"};

// In degrees, as skew angles are given.
constexpr float kCupidSkewY = 30;

bool is_last_movement(const std::string& movement) {
    return std::find(kLastMovements.begin(), kLastMovements.end(), movement) != kLastMovements.end();
}

} // namespace

const ui::Handlers<GameAnimationLayer> GameAnimationLayer::kHandlers{};

// Hidden until a prop starts: its clear container covers the screen, and every frame would blend it.
engine::RefPtr<GameAnimationLayer> GameAnimationLayer::CreateSelf() {
    engine::RefPtr<GameAnimationLayer> layer = create_from_file(kLayout);
    if (layer) layer->set_visible(false);
    return layer;
}

std::string GameAnimationLayer::prop_name(int prop) {
    // The empty name for a number out of range is what PlayAnim tests before it indexes
    // kFirstMovements.
    return prop >= 0 && prop < kPropCount ? kPropNames[static_cast<size_t>(prop)] : "";
}

std::string GameAnimationLayer::prop_file(const std::string& name) {
    return "res/scene_room/friend/Prop/" + name + "/" + name + ".ExportJson";
}

void GameAnimationLayer::on_enter() {
    Panel::on_enter();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(engine::Director::instance().visible_size());
}

void GameAnimationLayer::PlayAnim(engine::Vec2 from, engine::Vec2 to, int prop) {
    starting_prop_ = prop;
    set_visible(true);
    const std::string name = prop_name(prop);
    if (name.empty() || !back_) return;
    engine::RefPtr<PropArmature> armature = PropArmature::create(prop_animation_file(prop_file(name)));
    if (!armature) {
        engine::log("GameAnimationLayer: no animation %s", prop_file(name).c_str());
        return;
    }
    armature->set_position(from);
    armature->set_scale(kArmatureScale);
    back_->add_child(armature.get());
    // Both lists are filled and the callback is set before play(), so even a start event raised
    // inside that call finds its armature and destination.
    armatures_.push_back(armature.get());
    destinations_.push_back(to);
    // The callback is kept by the armature, so it holds the layer weakly and does nothing once the
    // layer is gone.
    engine::WeakPtr<GameAnimationLayer> self(this);
    armature->set_movement_callback([self](PropArmature* a, int event, const std::string& movement) {
        if (auto* layer = self.get()) layer->on_movement(a, event, movement);
    });

    const first_movement& first = kFirstMovements[static_cast<size_t>(prop)];
    if (prop == 0) {
        // The Cupid leans into its flight: the last pose of its flying bone is skewed.
        if (PropMovement* flight = armature->animation().movement("qiubite1")) {
            // Two frames or more are required so that the skew lands on an end pose and leaves the
            // first pose upright.
            if (PropBone* bone = flight->bone("qiubite1"); bone && bone->frames.size() >= 2)
                bone->frames.back().skew_y = kCupidSkewY;
        }
    }
    armature->play(first.movement);
    if (first.sound) ui::play_effect(first.sound);
}

void GameAnimationLayer::fly(PropArmature* armature, engine::Vec2 to) {
    armature->run_action(engine::MoveTo::create(kFlightSeconds, to));
}

void GameAnimationLayer::on_movement(PropArmature* armature, int event, const std::string& movement) {
    if (event != PropArmature::kMovementStart && event != PropArmature::kMovementComplete) return;
    const auto found = std::find(armatures_.begin(), armatures_.end(), armature);
    if (found == armatures_.end()) return;
    // Copied out by value, since the last branch below erases this entry. The index is the
    // armature's place in its own list.
    const engine::Vec2 to = destinations_[static_cast<size_t>(found - armatures_.begin())];

    if (event == PropArmature::kMovementStart) {
        // These movements show the prop travelling, so the flight begins with them. "poshui" is
        // both the first and the last movement of its prop: it flies on its start and is removed
        // on its completion.
        if (movement == "qiubite1" || movement == "hua1" || movement == "dian1" || movement == "poshui" ||
            movement == "ji1") {
            fly(armature, to);
        } else if (movement == "jiqiang") {
            // The gun does not fly: "jiqiang2" plays at the sender, then "jiqiang" appears at the
            // target at once.
            armature->set_position(to);
        }
        return;
    }

    if (movement == "qiubite2") {
        armature->play("qiubite1");
    } else if (movement == "qiubite1") {
        armature->play("qiubite");
        ui::play_effect(kCupidHitSound);
    } else if (movement == "qian1") {
        // Here the flight begins when the throw has completed, together with the last movement,
        // because the start branch above has no entry for "qian"; "tuoxie1" below works the same
        // way.
        fly(armature, to);
        armature->play("qian");
        ui::play_effect(kMoneySound);
    } else if (movement == "hua1") {
        armature->play("hua");
        ui::play_effect(kFlowerSound);
    } else if (movement == "dian2") {
        armature->play("dian1");
    } else if (movement == "dian1") {
        armature->play("dian");
        ui::play_effect(kShockSound);
    } else if (movement == "jiqiang2") {
        armature->play("jiqiang");
    } else if (movement == "tuoxie1") {
        fly(armature, to);
        armature->play("tuoxie");
        ui::play_effect(kSlipperSound);
    } else if (movement == "ji1") {
        armature->play("ji");
        ui::play_effect(kChickenSound);
    } else if (is_last_movement(movement)) {
        // The index is taken before the erase, which invalidates the iterator. Both lists lose the
        // same position, or every later armature would fly to its neighbour's destination.
        const size_t at = static_cast<size_t>(found - armatures_.begin());
        armatures_.erase(found);
        destinations_.erase(destinations_.begin() + static_cast<std::ptrdiff_t>(at));
        armature->remove_from_parent();
    }

    // Reached after each complete event, but true only once the last running prop has been
    // removed, so one prop's end does not hide another still playing.
    if (armatures_.empty()) {
        destinations_.clear();
        starting_prop_ = -1;
        set_visible(false);
    }
}
