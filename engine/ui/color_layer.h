/*
 * Fills the content box of a widget with one colour, whose alpha is scaled by the opacity handed
 * to draw().
 */
#pragma once
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace engine {

/// A box filled with one colour (shades behind dialogs, plain backs).
class ColorLayer : public Widget {
public:
    static RefPtr<ColorLayer> create(Color4B colour, Size size) {
        auto l = RefPtr<ColorLayer>::adopt(new ColorLayer);
        l->colour_ = colour;
        l->set_content_size(size);
        return l;
    }
    void set_fill(Color4B c) {
        colour_ = c;
        mark_dirty();
    }
    void draw(Renderer& r, const Affine& t, float opacity) override {
        Color4B c = colour_;
        c.a = static_cast<uint8_t>(c.a * opacity);
        // Alpha is cut to a whole number, so 1 at opacity 0.5 becomes 0 and nothing is drawn.
        if (c.a) r.fill_rect(t, {{0, 0}, content_size()}, c);
    }

private:
    ColorLayer() = default;
    Color4B colour_;
};

} // namespace engine
