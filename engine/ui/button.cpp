/*
 * Builds a button whose look is picked at draw time from three pictures, with an optional caption
 * as a child node. load_textures() decodes only the normal picture and notes the paths of the
 * other two; draw() decodes those through decoded_look() when first needed, and darkens the normal
 * picture when there is none. The caption appears with the first title setter, and place_title()
 * has to run after a size change to keep it centred.
 */
#include "engine/ui/button.h"

namespace engine {

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto b = RefPtr<Button>::adopt(new Button);
    b->load_textures(normal, pressed, disabled);
    return b;
}

Button::Button() {
    set_anchor({0.5f, 0.5f});
    set_touch_enabled(true);
}

void Button::load_textures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_path_ = normal;
    normal_ = load_picture(normal);
    // A pressed picture that is the normal one again would hide the press: the normal one darkens instead.
    pressed_path_ = pressed != normal && picture_exists(pressed) ? pressed : std::string{};
    disabled_path_ = picture_exists(disabled) ? disabled : std::string{};
    pressed_ = {};
    disabled_ = {};
    // Goes to Node directly so that sized_ stays false: later pictures may still resize the button
    // until a caller sets a size. That call also skips place_title(), hence the one below.
    if (!sized_ && normal_) Node::set_content_size(normal_.rect.size);
    place_title();
    mark_dirty();
}

const SpriteFrame& Button::decoded_look(std::string& path, SpriteFrame& frame) {
    // An empty path means either decoded already or no such picture. Clearing it after one try
    // means a picture that fails to load is not tried again for each frame.
    if (!path.empty()) {
        frame = load_picture(path);
        path.clear();
    }
    return frame;
}

void Button::set_content_size(Size s) {
    sized_ = true;
    Node::set_content_size(s);
    place_title();
}

void Button::set_enabled(bool on) {
    Widget::set_enabled(on);
    if (title_) title_->set_color(on ? Color3B::white() : Color3B{150, 150, 150});
}

void Button::ensure_title() {
    if (title_) return;
    title_ = Text::create("", 40);
    title_->set_name("__title");
    add_child(title_.get(), 1);
    // The button may have been disabled before it had a caption to grey.
    if (!enabled()) title_->set_color({150, 150, 150});
    place_title();
}

void Button::place_title() {
    if (title_) title_->set_position(content_size().width / 2, content_size().height / 2);
}

void Button::set_title_text(const std::string& text) {
    ensure_title();
    title_->set_text(text);
}

std::string Button::title_text() const { return title_ ? title_->text() : std::string{}; }

void Button::set_title_color(Color4B color) {
    ensure_title();
    title_->set_text_color(color);
}

void Button::set_title_font(const std::string& family, float size, bool bold) {
    ensure_title();
    title_->set_font(family, bold);
    title_->set_font_size(size);
}

void Button::draw(Renderer& r, const Affine& t, float opacity) {
    Color4B tint = tint_of(color(), opacity);
    const SpriteFrame* look = &normal_;
    if (!enabled()) {
        if (Button::decoded_look(disabled_path_, disabled_)) {
            look = &disabled_;
        } else {
            // Halves the colour but not the alpha, so 255 becomes 127 and the button stays as
            // opaque as before.
            tint = {static_cast<uint8_t>(tint.r / 2),
                    static_cast<uint8_t>(tint.g / 2),
                    static_cast<uint8_t>(tint.b / 2),
                    tint.a};
        }
    } else if (highlighted()) {
        if (Button::decoded_look(pressed_path_, pressed_)) {
            look = &pressed_;
        } else {
            // Three quarters of the colour: 255 becomes 191.
            tint = {static_cast<uint8_t>(tint.r * 3 / 4),
                    static_cast<uint8_t>(tint.g * 3 / 4),
                    static_cast<uint8_t>(tint.b * 3 / 4),
                    tint.a};
        }
    }
    draw_picture(r, t, *look, slice_, {{0, 0}, content_size()}, tint);
}

} // namespace engine
