/*
 * Plays key-framed prop movements by translating them into engine actions. For each bone that has
 * frames, play() builds a picture node with a sequence that alternately sets a key frame and
 * glides to the next. A separate timeline node runs beside the bones and reports start and
 * completion through report() to the callback. Starting another movement discards the bones and
 * the timeline of the previous one.
 */
#include "table/prop_armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/ui/image_view.h"

namespace {

/// A bone's picture, sheared along y about its centre by its key frame's skew.
class BonePicture final : public engine::ImageView {
public:
    static engine::RefPtr<BonePicture> create() {
        auto bone = engine::RefPtr<BonePicture>::adopt(new BonePicture);
        bone->set_anchor({0.5f, 0.5f});
        return bone;
    }
    void set_skew_y(float degrees) {
        skew_y_ = degrees;
        mark_dirty();
    }
    float skew_y() const { return skew_y_; }

    void draw(engine::Renderer& r, const engine::Affine& t, float opacity) override {
        if (skew_y_ == 0) {
            ImageView::draw(r, t, opacity);
            return;
        }
        const engine::Size s = content_size();
        const float k = std::tan(skew_y_ * std::numbers::pi_v<float> / 180.0f);
        // y' = y + k (x - w/2): the centre stays where it is.
        const engine::Affine shear{1, k, 0, 1, 0, -k * s.width / 2};
        ImageView::draw(r, t * shear, opacity);
    }

private:
    BonePicture() = default;
    float skew_y_ = 0;
};

} // namespace

float PropMovement::seconds() const {
    float longest = 0;
    for (const PropBone& b : bones) {
        float total = 0;
        for (const PropKeyFrame& f : b.frames) total += f.seconds;
        longest = std::max(longest, total);
    }
    return longest;
}

PropBone* PropMovement::bone(const std::string& wanted) {
    for (PropBone& b : bones)
        if (b.name == wanted) return &b;
    return nullptr;
}

PropMovement* PropAnimationData::movement(const std::string& wanted) {
    for (PropMovement& m : movements)
        if (m.name == wanted) return &m;
    return nullptr;
}

const PropMovement* PropAnimationData::movement(const std::string& wanted) const {
    // The non-const overload only searches, so casting const away modifies nothing and the lookup
    // is written once.
    return const_cast<PropAnimationData*>(this)->movement(wanted);
}

engine::RefPtr<PropArmature> PropArmature::create(const PropAnimationData* data) {
    if (!data) return nullptr;
    auto armature = engine::RefPtr<PropArmature>::adopt(new PropArmature(*data));
    armature->set_name(data->name);
    // With its own node for the timeline, play() can stop the old reports without stopping actions
    // that run on the armature itself.
    armature->timeline_ = engine::Node::create();
    armature->add_child(armature->timeline_.get());
    return armature;
}

void PropArmature::show_frame(engine::Node* bone, const PropKeyFrame& frame) {
    // play() passes the BonePicture nodes it made; any other kind of node would make this cast
    // undefined.
    auto* picture = static_cast<BonePicture*>(bone);
    if (picture->picture() != frame.picture) picture->load_texture(frame.picture);
    picture->set_position(frame.offset);
    picture->set_scale(frame.scale);
    picture->set_rotation(frame.rotation);
    picture->set_opacity(frame.opacity);
    picture->set_skew_y(frame.skew_y);
    picture->set_visible(true);
}

void PropArmature::play(const std::string& name) {
    const PropMovement* movement = data_.movement(name);
    // An unknown name returns before anything is stopped, so the current movement runs on and no
    // event is reported for the unknown one.
    if (!movement) return;
    timeline_->stop_all_actions();
    // Clearing bones_ alone would leave the old pictures on screen as children of the armature.
    for (auto& bone : bones_) bone->remove_from_parent();
    bones_.clear();
    current_ = name;

    // Weak, because the armature owns the nodes that run these actions; a strong reference inside
    // them would form a cycle.
    engine::WeakPtr<PropArmature> self(this);
    for (const PropBone& b : movement->bones) {
        if (b.frames.empty()) continue;
        engine::RefPtr<BonePicture> bone = BonePicture::create();
        bone->set_name(b.name);
        // Stays hidden until show_frame has applied the first key frame.
        bone->set_visible(false);
        add_child(bone.get());
        bones_.push_back(bone);
        std::vector<engine::RefPtr<engine::Action>> steps;
        for (size_t i = 0; i < b.frames.size(); ++i) {
            const PropKeyFrame frame = b.frames[i];
            engine::Node* target = bone.get();
            steps.push_back(engine::CallFunc::create([self, target, frame] {
                if (auto* armature = self.get()) armature->show_frame(target, frame);
            }));
            if (i + 1 < b.frames.size()) {
                const PropKeyFrame& next = b.frames[i + 1];
                // Only offset, scale, rotation and opacity glide; picture and skew jump when
                // show_frame sets the next frame. Three frames thus become: set 0, glide to 1, set
                // 1, glide to 2, set 2, hold for its duration.
                steps.push_back(engine::Spawn::create({
                    engine::MoveTo::create(frame.seconds, next.offset),
                    engine::ScaleTo::create(frame.seconds, next.scale),
                    engine::RotateTo::create(frame.seconds, next.rotation),
                    engine::FadeTo::create(frame.seconds, next.opacity),
                }));
            } else {
                steps.push_back(engine::DelayTime::create(frame.seconds));
            }
        }
        bone->run_action(engine::Sequence::create(std::move(steps)));
    }
    // The callbacks run after play() has returned, when the caller's string may be gone, so they
    // capture a copy.
    const std::string movement_name = name;
    timeline_->run_action(engine::Sequence::create({
        engine::CallFunc::create([self, movement_name] {
            if (auto* armature = self.get()) armature->report(kMovementStart, movement_name);
        }),
        engine::DelayTime::create(movement->seconds()),
        engine::CallFunc::create([self, movement_name] {
            if (auto* armature = self.get()) armature->report(kMovementComplete, movement_name);
        }),
    }));
}

void PropArmature::report(int event, const std::string& movement) {
    // The callback may remove the armature: it stays alive until the callback returns.
    engine::RefPtr<PropArmature> keep(this);
    if (callback_) callback_(this, event, movement);
}
