#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

/// A track with a filled part and a knob that a drag or tap moves; reports each change as event 0.
class Slider : public Widget {
public:
    enum Event { PercentChanged = 0 };
    static RefPtr<Slider> create();
    void load_textures(const std::string& track, const std::string& fill, const std::string& knob);
    void set_percent(float percent);
    float percent() const { return percent_; }
    void set_content_size(Size s) override;
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_picture() const override { return track_path_; }
    std::string display_text() const override;

protected:
    Slider();
    void touch_began(Vec2 world) override;
    void touch_moved(Vec2 world) override;

private:
    void follow(Vec2 world);
    std::string track_path_;
    SpriteFrame track_, fill_, knob_;
    float percent_ = 0;
    bool sized_ = false;
};

} // namespace engine
