#pragma once
// Draws a node tree into a picture of its own (shares of the screen, the result panel's screenshot).
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class RenderTexture {
public:
    /// A picture of `size` design units, `scale` pixels per unit.
    RenderTexture(Size size, float scale = 1);
    /// Draws `node` (with its own transform) into the picture.
    bool render(Node* node);
    Pixels pixels() const;
    bool save_png(const std::string& path) const;
    bool save_jpg(const std::string& path, int quality) const;
    Texture* texture() const { return texture_.get(); }

private:
    Size size_;
    float scale_;
    RefPtr<Texture> texture_;
    Pixels pixels_;
};

} // namespace engine
