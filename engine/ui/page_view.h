#pragma once
// A page of the app's own (help and rules pages, "html/207.html") drawn on paper in a vertical scroll view: the
// subset of engine/ui/html_subset.h laid out to the view's width with TrueType texts and pictures.
//
// Contract:
//  - `load_file` reads a page below the asset root (a relative path, see html::is_asset_path); a missing page,
//    or a path that leaves the asset root, is reported as a missing asset, leaves the view empty (plain paper) and
//    answers false. `load_html` shows a page given as text.
//  - Loading is synchronous: the load callback hears Started, then Finished or Failed, before the call returns.
//    The callback may replace the page or remove the view.
//  - The page is laid out again whenever the view's size changes; the scrolled distance from the top is kept.
//  - Headings are serif bold, text never smaller than 26 units; pictures are scaled down to the width they
//    have and keep their proportions; a picture that is missing draws nothing and takes no room unless the
//    page gave its size.
//  - A drag scrolls; the content is never smaller than the view. Lines and rows out of sight are hidden, so a
//    long page costs only what is on screen.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/html_subset.h"
#include "engine/ui/scroll_view.h"

namespace engine {

/// The look of a page, in design units.
struct PageLook {
    Color4B paper{0xfa, 0xf3, 0xe1, 255};
    Color3B ink{0x10, 0x26, 0x2b};
    Color3B heading{0x14, 0x6b, 0x52};     // h2
    Color4B accent{0xd9, 0x9a, 0x35, 255}; // heading bars and rules
    Color3B bullet{0x1f, 0x8f, 0x6c};
    Color4B border{0xd6, 0xbf, 0x93, 255};
    Color4B header_cell{0xef, 0xe3, 0xc7, 255};
    Color4B body_cell{0xff, 0xfd, 0xf6, 255};
    float margin = 28; // left and right
    float top = 24, bottom = 40;
    float body_size = 30;
    float table_size = 28;
    float heading_sizes[3] = {42, 36, 32};
    float line_spacing = 1.5f; // line advance over the font size
    float block_gap = 14;
    float indent = 46; // per list level
    float cell_padding_x = 14, cell_padding_y = 10;
    float border_width = 2;
};

class PageView : public ScrollView {
public:
    enum class LoadEvent { Started, Finished, Failed };
    using LoadCallback = std::function<void(PageView* view, LoadEvent event)>;

    /// Where a block landed: `top` from the top edge of the content, downwards.
    struct LaidBlock {
        html::BlockKind kind;
        float top = 0, height = 0;
    };

    static RefPtr<PageView> create();

    /// A page below the asset root, such as "html/207.html".
    bool load_file(const std::string& path);
    void load_html(std::string_view html);
    void clear();
    const std::string& path() const { return path_; }
    const html::Page& page() const { return page_; }

    void set_load_callback(LoadCallback cb) { load_cb_ = std::move(cb); }
    void set_look(const PageLook& look);
    const PageLook& look() const { return look_; }

    /// The height of the laid-out page (the inner container is at least as high as the view).
    float content_height() const { return content_height_; }
    const std::vector<LaidBlock>& laid_blocks() const { return laid_; }
    /// The laid-out lines and table rows, top first (each a node with its texts and pictures).
    std::vector<Node*> pieces() const;
    /// Scrolls so that the content `distance` units below its top edge is at the view's top (clamped).
    void scroll_to(float distance);
    float scrolled_distance() const;

    void set_content_size(Size s) override;
    void draw(Renderer& r, const Affine& t, float opacity) override;

protected:
    PageView();
    void touch_moved(Vec2 world) override;

private:
    /// A line or a table row: a node of the inner container and its place from the content's top.
    struct Piece {
        RefPtr<Node> node;
        float top = 0, height = 0;
    };
    void show(html::Page page);
    void relayout();
    void place_pieces();
    void hide_out_of_sight();
    void notify(LoadEvent e);

    html::Page page_;
    std::string path_;
    PageLook look_;
    LoadCallback load_cb_;
    std::vector<Piece> pieces_;
    std::vector<RefPtr<Node>> chunks_; // the children of the inner container, each holding a run of pieces
    std::vector<LaidBlock> laid_;
    float content_height_ = 0;
    Size laid_size_;
};

} // namespace engine
