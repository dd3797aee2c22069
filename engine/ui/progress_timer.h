#pragma once
#include "engine/actions/action.h"
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

/// Shows part of a picture: a radial sweep from twelve o'clock (clockwise, or counter-clockwise when reversed)
/// or a horizontal bar.
class ProgressTimer : public Widget {
public:
    enum class Kind { Radial, Bar };
    static RefPtr<ProgressTimer> create(const std::string& picture);
    void set_kind(Kind k) {
        kind_ = k;
        mark_dirty();
    }
    void set_reverse(bool reverse) {
        reverse_ = reverse;
        mark_dirty();
    }
    void set_percentage(float percent);
    float percentage() const { return percent_; }
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_picture() const override { return picture_; }

protected:
    ProgressTimer() { set_anchor({0.5f, 0.5f}); }

private:
    std::string picture_;
    SpriteFrame frame_;
    Kind kind_ = Kind::Radial;
    bool reverse_ = false;
    float percent_ = 0;
};

/// Moves a progress timer's percentage over time.
class ProgressFromTo : public IntervalAction {
public:
    static RefPtr<ProgressFromTo> create(float duration, float from, float to);

private:
    ProgressFromTo(float duration, float from, float to) : IntervalAction(duration), from_(from), to_(to) {}
    void update(float t) override;
    float from_, to_;
};

} // namespace engine
