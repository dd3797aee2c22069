/*
 * Builds a tree of scene nodes from a layout and connects its widgets to handlers. `create_node`
 * reads the text and passes it on to be parsed, and `build` then makes nodes recursively,
 * replacing each "Layout" entry by the root of the file it names. A registered NodeReader can take
 * over the creation of a class; other nodes go through `create_widget` and `apply_properties`.
 * `bind_handlers` has to come last, because it reads parent sizes and searches up through
 * ancestors. A child that can't be built is left out, while a failed root gives null.
 */
#include "engine/layout/loader.h"

#include <set>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

namespace engine::layout {
namespace {

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

// Combines the words of a space-separated list: "left top" gives Left | Top. Unknown words, and
// the empty ones between double spaces, add nothing.
unsigned dock_flags(const std::string& dock) {
    unsigned f = 0;
    size_t start = 0;
    while (start < dock.size()) {
        size_t end = dock.find(' ', start);
        std::string word = dock.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (word == "left")
            f |= Node::Dock::Left;
        else if (word == "right")
            f |= Node::Dock::Right;
        else if (word == "hcenter")
            f |= Node::Dock::HCenter;
        else if (word == "bottom")
            f |= Node::Dock::Bottom;
        else if (word == "top")
            f |= Node::Dock::Top;
        else if (word == "vcenter")
            f |= Node::Dock::VCenter;
        else if (word == "fill")
            f |= Node::Dock::Fill;
        // Needed before the step below: npos + 1 wraps to 0 and would start the scan over.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return f;
}

// Both `build` and `collect_pictures` add one per child level as well as per embedded layout, so
// this bounds the levels of the combined tree: depth 16 is handled, 17 is not. It also ends the
// recursion when layouts embed each other in a circle.
constexpr int kMaxEmbedDepth = 16;

/// The pictures `apply_properties` takes at once below `d`, those of the layouts it embeds included (a button's
/// pressed and disabled looks wait for their first use). An embedded layout that cannot be read adds nothing:
/// `build` reports it.
void collect_pictures(const LayoutNode& d, std::vector<std::string>& out, int depth = 0) {
    if (depth > kMaxEmbedDepth) return;
    // The entry's own pictures and children are passed over, since `build` puts the file's root in
    // its place.
    if (d.type == "Layout") {
        std::string error;
        auto text = Director::instance().files().read_text(d.file);
        auto file = text ? parse_layout(*text, d.file, error) : std::nullopt;
        if (file) collect_pictures(file->root, out, depth + 1);
        return;
    }
    for (const std::string* p : {&d.picture, &d.back, &d.knob})
        if (!p->empty()) out.push_back(*p);
    // A check box gets both of its pictures in one `load_textures` call, so the second is needed
    // at once.
    if (d.type == "CheckBox" && !d.pressed.empty()) out.push_back(d.pressed);
    for (const auto& c : d.children) collect_pictures(c, out, depth + 1);
}

} // namespace

Loader& Loader::instance() {
    static Loader loader;
    return loader;
}

// Registering a name again replaces the earlier reader. The reader must stay valid for as long as
// layouts may be built with it.
void Loader::register_reader(const std::string& name, NodeReader* reader) { readers_[name] = reader; }

NodeReader* Loader::reader(const std::string& name) const {
    auto it = readers_.find(name);
    return it == readers_.end() ? nullptr : it->second;
}

// A missing file is reported to the Director, whereas a file that doesn't parse is logged. Both
// return null.
RefPtr<Node> Loader::create_node(const std::string& path) {
    auto text = Director::instance().files().read_text(path);
    if (!text) {
        Director::instance().report_missing_asset(path);
        return nullptr;
    }
    return create_node_from_bytes(*text, path);
}

RefPtr<Node> Loader::create_node_from_bytes(const std::string& bytes, const std::string& path) {
    std::string error;
    auto file = parse_layout(bytes, path, error);
    if (!file) {
        log("layout: %s", error.c_str());
        return nullptr;
    }
    // A panel's pictures are decoded when they are first drawn, together with the others of that frame.
    RefPtr<Node> root = build(file->root);
    // Binding happens once, on the finished tree, so nodes from embedded layouts are bound too and
    // are reported under the outer path.
    if (root) bind_handlers(root.get(), path);
    return root;
}

// A layout that can't be parsed gives an empty list, and its error text is dropped here.
std::vector<std::string> Loader::pictures_of(const std::string& bytes, const std::string& path) {
    std::vector<std::string> pictures;
    std::string error;
    if (auto file = parse_layout(bytes, path, error)) collect_pictures(file->root, pictures);
    return pictures;
}

// Returns null after logging or reporting when the entry can't be built. `depth` is 0 for the
// root.
RefPtr<Node> Loader::build(const LayoutNode& d, int depth) {
    if (depth > kMaxEmbedDepth) {
        log("layout: layouts embed each other too deeply at '%s'", d.name.c_str());
        return nullptr;
    }
    if (d.type == "Layout") {
        // The embedded layout's root takes this entry's place, with this entry's name, place and class.
        auto text = Director::instance().files().read_text(d.file);
        if (!text) {
            Director::instance().report_missing_asset(d.file);
            return nullptr;
        }
        std::string error;
        auto file = parse_layout(*text, d.file, error);
        if (!file) {
            log("layout: %s", error.c_str());
            return nullptr;
        }
        // Starts from the embedded root and overlays what the entry gives. The entry's other
        // settings, such as its size, scale, handlers and children, are not carried over.
        LayoutNode merged = file->root;
        if (!d.name.empty()) merged.name = d.name;
        if (!d.cls.empty()) merged.cls = d.cls;
        if (d.x) merged.x = d.x;
        if (d.y) merged.y = d.y;
        if (d.ax) merged.ax = d.ax;
        if (d.ay) merged.ay = d.ay;
        if (!d.dock.empty()) merged.dock = d.dock;
        // Either side can hide the node, but neither can show it alone. `z` is taken from the
        // entry even when it is 0, unlike the optional fields above.
        merged.visible = d.visible && merged.visible;
        merged.z = d.z;
        // Building the merged node recursively covers an embedded root that is itself a "Layout"
        // or has a class with a reader.
        return build(merged, depth + 1);
    }
    RefPtr<Node> node;
    if (!d.cls.empty()) {
        // A class "Shop" is looked up as "ShopReader". A node made by a reader skips
        // `apply_properties` below, so the reader has to apply what it needs from `d`; the
        // children are still added here.
        if (NodeReader* r = reader(d.cls + "Reader")) {
            node = r->create_node(d);
            if (!node) {
                log("layout: the reader %sReader built nothing for '%s'", d.cls.c_str(), d.name.c_str());
                return nullptr;
            }
        } else {
            log("layout: no reader registered as %sReader; '%s' is built as a plain %s",
                d.cls.c_str(),
                d.name.c_str(),
                d.type.c_str());
        }
    }
    if (!node) {
        node = create_widget(d);
        apply_properties(node.get(), d);
    }
    // A list's children are its items, a scroll view's go into its inner container.
    auto* list = dynamic_cast<ListView*>(node.get());
    auto* scroll = dynamic_cast<ScrollView*>(node.get());
    for (const auto& c : d.children) {
        auto child = build(c, depth + 1);
        // One failed child doesn't stop its siblings from loading.
        if (!child) continue;
        if (list)
            list->push_back_item(child.get());
        else if (scroll)
            scroll->inner()->add_child(child.get(), c.z);
        else
            node->add_child(child.get(), c.z);
    }
    return node;
}

// "Layout" has no branch because `build` has already replaced such entries.
RefPtr<Node> create_widget(const LayoutNode& d) {
    if (d.type == "Image") return ImageView::create();
    if (d.type == "Text") return Text::create();
    if (d.type == "BitmapText") return BitmapText::create();
    if (d.type == "Button") return Button::create();
    if (d.type == "CheckBox") return CheckBox::create();
    if (d.type == "TextField") return TextField::create();
    if (d.type == "LoadingBar") return LoadingBar::create();
    if (d.type == "Slider") return Slider::create();
    // The direction is provisional; `apply_properties` sets the one from the layout.
    if (d.type == "ScrollView") return ScrollView::create(ScrollView::Direction::Vertical);
    if (d.type == "ListView") return ListView::create();
    // The picture is handed over at creation, as `apply_properties` has no branch for this type.
    if (d.type == "ProgressTimer") return ProgressTimer::create(d.picture);
    if (d.type == "Node") return Node::create();
    return Widget::create(); // Panel
}

// Order matters: type-specific content first, then the size, then the text boxes and scroll area
// that go with it, and last the settings common to all nodes.
void apply_properties(Node* n, const LayoutNode& d) {
    n->set_name(d.name);
    n->set_user_data(d.user);
    bool widget_like = d.type != "Node" && d.type != "Panel";
    // The default anchor is the centre, except for "Node" and "Panel", which use (0, 0). Each axis
    // falls back separately: a button giving only `ax` = 0 gets (0, 0.5).
    Vec2 anchor{d.ax.value_or(widget_like ? 0.5f : 0.0f), d.ay.value_or(widget_like ? 0.5f : 0.0f)};
    n->set_anchor(anchor);
    auto color = d.color.value_or(Color3B::white());
    auto text_color = d.text_color ? opaque(*d.text_color) : Color4B{255, 255, 255, 255};
    NineSlice slice;
    if (d.slice) slice = {(*d.slice)[0], (*d.slice)[1], (*d.slice)[2], (*d.slice)[3]};

    // The first matching cast wins, so a class derived from another one in this chain has to be
    // tested before its base.
    if (auto* b = dynamic_cast<Button*>(n)) {
        b->load_textures(d.picture, d.pressed, d.disabled);
        b->set_slice(slice);
        // Without text the title is left untouched, and an outline or shadow in the layout has no
        // effect.
        if (!d.text.empty()) {
            b->set_title_font(d.font, d.font_size, d.bold);
            b->set_title_color(d.text_color ? text_color : Color4B{255, 255, 255, 255});
            b->set_title_text(d.text);
            if (d.outline) b->title()->set_outline(d.outline->first, opaque(d.outline->second));
            if (d.shadow_offset) b->title()->set_shadow({(*d.shadow_offset)[0], (*d.shadow_offset)[1]}, d.shadow_color);
        }
    } else if (auto* c = dynamic_cast<CheckBox*>(n)) {
        c->load_textures(d.picture, d.pressed);
        c->set_selected(d.selected);
    } else if (auto* f = dynamic_cast<TextField*>(n)) {
        f->set_font(d.font, d.bold);
        f->set_font_size(d.font_size);
        if (d.hint_color) f->set_hint_color(opaque(*d.hint_color));
        if (d.text_color) f->set_input_color(text_color);
        f->set_password(d.password);
        f->set_max_length(d.max_length);
        f->set_hint(d.hint);
        if (!d.text.empty()) f->set_string(d.text);
    } else if (auto* t = dynamic_cast<Text*>(n)) {
        t->set_font(d.font, d.bold);
        t->set_font_size(d.font_size);
        t->set_text_color(text_color);
        // `color` serves as the text colour only when `text_color` is absent.
        if (d.text_color == std::nullopt && d.color) t->set_text_color(opaque(*d.color));
        if (d.outline) t->set_outline(d.outline->first, opaque(d.outline->second));
        if (d.shadow_offset) t->set_shadow({(*d.shadow_offset)[0], (*d.shadow_offset)[1]}, d.shadow_color);
        t->set_wrap(d.wrap);
        t->set_text(d.text);
    } else if (auto* bt = dynamic_cast<BitmapText*>(n)) {
        if (!d.font_file.empty()) bt->set_font_file(d.font_file);
        bt->set_text(d.text);
    } else if (auto* i = dynamic_cast<ImageView*>(n)) {
        i->load_texture(d.picture);
        i->set_slice(slice);
        i->set_cover(d.fit == "cover");
    } else if (auto* l = dynamic_cast<LoadingBar*>(n)) {
        l->load_texture(d.picture);
        l->set_slice(slice);
        l->set_direction(d.direction == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
        if (d.percent) l->set_percent(*d.percent);
    } else if (auto* s = dynamic_cast<Slider*>(n)) {
        s->load_textures(d.back, d.picture, d.knob);
        if (d.percent) s->set_percent(*d.percent);
    } else if (auto* lv = dynamic_cast<ListView*>(n)) {
        lv->set_direction(d.direction == "horizontal" ? ScrollView::Direction::Horizontal
                                                      : ScrollView::Direction::Vertical);
        if (d.gap) lv->set_gap(*d.gap);
    } else if (auto* sv = dynamic_cast<ScrollView*>(n)) {
        sv->set_direction(d.direction == "horizontal" ? ScrollView::Direction::Horizontal
                                                      : ScrollView::Direction::Vertical);
    }

    if (d.w || d.h) {
        // Read after the content is set, so a dimension that is not given keeps its current value:
        // a node now 200 by 80 with only `w` = 100 becomes 100 by 80.
        Size cur = n->content_size();
        n->set_content_size({d.w.value_or(cur.width), d.h.value_or(cur.height)});
    }
    // The box is set only when a width is given; a missing height is passed as 0. Alignment falls
    // back to left and vertically centred.
    if (auto* t = dynamic_cast<Text*>(n); t && d.w) {
        t->set_box({*d.w, d.h.value_or(0)});
        t->set_align(d.align == "center"  ? TextAlign::Center
                     : d.align == "right" ? TextAlign::Right
                                          : TextAlign::Left,
                     d.valign == "top"      ? TextVAlign::Top
                     : d.valign == "bottom" ? TextVAlign::Bottom
                                            : TextVAlign::Center);
    }
    if (auto* bt = dynamic_cast<BitmapText*>(n); bt && d.w) {
        bt->set_box({*d.w, d.h.value_or(0)});
        bt->set_align(d.align == "center"  ? TextAlign::Center
                      : d.align == "right" ? TextAlign::Right
                                           : TextAlign::Left,
                      d.valign == "top"      ? TextVAlign::Top
                      : d.valign == "bottom" ? TextVAlign::Bottom
                                             : TextVAlign::Center);
    }
    if (auto* sv = dynamic_cast<ScrollView*>(n); sv && (d.inner_w || d.inner_h))
        sv->set_inner_size({d.inner_w.value_or(0), d.inner_h.value_or(0)});
    n->set_position(d.x.value_or(0), d.y.value_or(0));
    n->set_scale(d.scale_x, d.scale_y);
    n->set_rotation(d.rotation);
    // The cast loses nothing for parsed layouts, as the reader limits opacity to 0..255.
    n->set_opacity(static_cast<uint8_t>(d.opacity));
    // For a Text, `color` was already considered as its text colour above.
    if (!dynamic_cast<Text*>(n)) n->set_color(color);
    n->set_visible(d.visible);
    n->set_local_z(d.z);
    if (d.clip) n->set_clips_children(true);
    if (auto* w = dynamic_cast<Widget*>(n)) {
        // An explicit `touch` wins, even false. Otherwise a click or touch handler name enables
        // touch; an event name alone doesn't.
        if (d.touch)
            w->set_touch_enabled(*d.touch);
        else if (!d.click.empty() || !d.touch_handler.empty())
            w->set_touch_enabled(true);
        w->set_enabled(d.enabled);
        // Only the names are stored here. `bind_recursive` turns them into callbacks once the node
        // has ancestors to search.
        w->set_handler_names({d.click, d.touch_handler, d.event});
    }
    // Docking distances are measured against the layout's own parent size when the parent is laid out.
    Node::Dock dock;
    dock.flags = dock_flags(d.dock);
    n->set_dock(dock);
}

namespace {
// Stores how far each docked child lies from its parent's right and top edges and centre. In a 400
// by 300 parent, a child at (350, 280) gets right 50, top 20, hcenter 150 and vcenter 130. Sizes
// and positions must already be set. The root's own dock is left as it is, since only children are
// visited.
void record_dock_distances(Node* parent) {
    Size s = parent->content_size();
    for (auto& c : parent->children()) {
        Node::Dock d = c->dock();
        if (d.flags) {
            Vec2 p = c->position();
            d.right = s.width - p.x;
            d.top = s.height - p.y;
            d.hcenter = p.x - s.width / 2;
            d.vcenter = p.y - s.height / 2;
            c->set_dock(d);
        }
        record_dock_distances(c.get());
    }
}

/// Logs a handler name that no panel binds, once per layout, kind and name.
void report_unbound(const std::string& layout, const char* kind, const std::string& name) {
    static std::set<std::string> reported;
    // The newlines keep the three parts apart, so "ab" + "c" and "a" + "bc" make different keys.
    // `insert` reports false for a key already present, which silences repeats.
    if (!reported.insert(layout + '\n' + kind + '\n' + name).second) return;
    log("layout %s: no panel binds the %s handler '%s'",
        layout.empty() ? "(built in code)" : layout.c_str(),
        kind,
        name.c_str());
}

// Searches from the widget itself upwards, so the nearest handler that knows a name gets it. The
// three names are resolved independently and may end up bound to different ancestors.
void bind_recursive(Node* n, const std::string& layout) {
    if (auto* w = dynamic_cast<Widget*>(n)) {
        // A copy: clearing a name here marks it as bound for this search, while the widget keeps
        // its own names.
        Widget::HandlerNames h = w->handler_names();
        for (Node* p = n; p; p = p->parent()) {
            auto* handler = dynamic_cast<WidgetCallbackHandler*>(p);
            if (!handler) continue;
            // Stays true only if no name is left to find. If a panel knows the click name but not
            // the event name, the walk goes on for the event alone.
            bool done = true;
            if (!h.click.empty()) {
                if (auto cb = handler->on_locate_click_callback(h.click)) {
                    w->set_click_callback(std::move(cb));
                    h.click.clear();
                } else {
                    done = false;
                }
            }
            if (!h.touch.empty()) {
                if (auto cb = handler->on_locate_touch_callback(h.touch)) {
                    w->set_touch_callback(std::move(cb));
                    h.touch.clear();
                } else {
                    done = false;
                }
            }
            if (!h.event.empty()) {
                if (auto cb = handler->on_locate_event_callback(h.event)) {
                    w->set_event_callback(std::move(cb));
                    h.event.clear();
                } else {
                    done = false;
                }
            }
            if (done) break;
        }
        // Names still set at this point were refused by every handler up to the top of the tree.
        if (!h.click.empty()) report_unbound(layout, "click", h.click);
        if (!h.touch.empty()) report_unbound(layout, "touch", h.touch);
        if (!h.event.empty()) report_unbound(layout, "event", h.event);
    }
    // Iterates over a copy, so a change to the node's child list during binding doesn't disturb
    // the loop.
    auto kids = n->children();
    for (auto& c : kids) bind_recursive(c.get(), layout);
}
} // namespace

// Call this on a fully linked tree. Distances are recorded first, before panels are asked for
// callbacks, so they reflect the tree as it was built.
void bind_handlers(Node* root, const std::string& layout) {
    record_dock_distances(root);
    bind_recursive(root, layout);
}

} // namespace engine::layout
