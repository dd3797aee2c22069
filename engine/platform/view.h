#pragma once
// The window's frame and how design units map onto it.
//
// The design size and policy are chosen once at launch; a later resize keeps the visible design area and scales
// it to fit the frame, letterboxed where the ratio changed.
#include <string>

#include "engine/base/geometry.h"

namespace engine {

enum class ResolutionPolicy { FixedHeight, FixedWidth };

class View {
public:
    View(std::string title, Size frame) : title_(std::move(title)), frame_(frame) {}
    virtual ~View() = default;

    const std::string& title() const { return title_; }
    Size frame_size() const { return frame_; }
    /// The host calls this when the window's drawable size changes.
    void set_frame_size(Size frame) { frame_ = frame; }

    void set_design_resolution(Size design, ResolutionPolicy policy);
    Size design_size() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    /// The part of the design space that is on screen (1920×1080 design at 4:3 with fixed width: 1920×1440).
    Size visible_size() const { return visible_; }

    /// Window pixels per design unit, and where the visible area starts in the window.
    float scale() const;
    Vec2 offset() const;
    /// Window pixel (y down from the top left) to design units (y up).
    Vec2 to_design(Vec2 window_pixel) const;
    Vec2 to_window(Vec2 design) const;

private:
    std::string title_;
    Size frame_;
    Size design_{1920, 1080};
    Size visible_{1920, 1080};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
};

} // namespace engine
