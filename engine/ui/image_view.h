#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

/// A picture. When the layout gave it a size, it keeps that size when its picture changes.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create(const std::string& picture = {});
    void load_texture(const std::string& picture);
    /// Shows a texture that is not in a file of the assets (a downloaded picture).
    void set_texture(RefPtr<Texture> texture);
    const std::string& picture() const { return picture_; }
    void set_slice(NineSlice slice) {
        slice_ = slice;
        mark_dirty();
    }
    void set_content_size(Size s) override;
    /// Cover: the picture keeps its proportions and fills the box, cut evenly where it overflows.
    void set_cover(bool cover) {
        cover_ = cover;
        mark_dirty();
    }
    /// Whether the size follows the picture (true until a size is set).
    bool ignores_content_size() const { return !sized_; }
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_picture() const override { return picture_; }
    bool has_picture() const { return static_cast<bool>(frame_); }

protected:
    ImageView() = default;

private:
    std::string picture_;
    SpriteFrame frame_;
    NineSlice slice_;
    bool sized_ = false;
    bool cover_ = false;
};

} // namespace engine
