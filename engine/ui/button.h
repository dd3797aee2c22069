#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

/// A button with normal, pressed and disabled looks and an optional caption. The pressed and disabled pictures
/// are decoded when the button first shows them: most buttons of a panel are never pressed or disabled while it
/// is built, and each look is a whole picture.
class Button : public Widget {
public:
    static RefPtr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                                 const std::string& disabled = {});
    void load_textures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void set_slice(NineSlice slice) {
        slice_ = slice;
        mark_dirty();
    }
    void set_title_text(const std::string& text);
    std::string title_text() const;
    void set_title_color(Color4B color);
    void set_title_font(const std::string& family, float size, bool bold);
    Text* title() const { return title_.get(); }
    void set_content_size(Size s) override;
    /// A disabled button also greys its caption.
    void set_enabled(bool on) override;
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_text() const override { return title_text(); }
    std::string display_picture() const override { return normal_path_; }

protected:
    Button();
    void on_pressed_state_changed() override { mark_dirty(); }

private:
    void ensure_title();
    void place_title();
    /// The look, decoded from `path` on its first use (the path is then cleared).
    static const SpriteFrame& decoded_look(std::string& path, SpriteFrame& frame);
    std::string normal_path_, pressed_path_, disabled_path_;
    SpriteFrame normal_, pressed_, disabled_;
    NineSlice slice_;
    RefPtr<Text> title_;
    bool sized_ = false;
};

} // namespace engine
