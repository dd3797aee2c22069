#pragma once
// A baked layout as read from its file: the checked description the loader builds widgets from.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::layout {

struct LayoutNode {
    std::string type = "Node";
    std::string name, cls, file;
    std::optional<float> x, y, w, h, ax, ay;
    std::string dock;
    float scale_x = 1, scale_y = 1, rotation = 0;
    int opacity = 255;
    std::optional<Color3B> color;
    bool visible = true;
    int z = 0;
    std::optional<bool> touch;
    std::string click, touch_handler, event;
    std::string picture, pressed, disabled, back, knob;
    std::optional<std::array<float, 4>> slice;
    std::string text, hint;
    std::optional<Color3B> hint_color, text_color;
    bool password = false;
    int max_length = 0;
    std::string font = "sans";
    std::string font_file; // BitmapText: its .fnt
    float font_size = 30;
    bool bold = false;
    std::optional<std::pair<float, Color3B>> outline;
    std::optional<std::array<float, 2>> shadow_offset;
    Color4B shadow_color{0, 0, 0, 0};
    std::string align, valign, direction;
    std::string fit; // Image: "stretch" (default) or "cover"
    bool wrap = false;
    std::optional<float> percent, inner_w, inner_h, gap;
    bool clip = false, selected = false, enabled = true;
    std::string user;
    std::vector<LayoutNode> children;
};

struct LayoutFile {
    std::string source;
    LayoutNode root;
};

/// Reads a baked layout. On failure returns nothing and sets `error` to a message naming the path and the key.
std::optional<LayoutFile> parse_layout(const std::string& json, const std::string& path, std::string& error);

} // namespace engine::layout
