/*
 * Checks a baked layout against what the panel classes look up and bind by name. Checker first
 * expands the layout into a tree of Views, with embedded layouts put in place, and then visits it:
 * each panel's declared widgets are searched downwards from the panel, and each handler name is
 * searched upwards through the panels around it. The full tree must exist before the visit because
 * both directions are needed. collect_embedded stands apart and lists which layouts a tree embeds.
 */
#include "baker/layout_names_check.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "baker/diagnostics.h"
#include "baker/xml_source.h"

namespace baker {
namespace {

// As deep as the client lets layouts embed one another.
constexpr int kMaxEmbedDepth = 16;

// Ties a layout key to the kind used with the panels' tables; the two differ for touch_handler,
// whose kind is touch.
struct HandlerKey {
    const char* key;  // the layout key
    const char* kind; // the manifest's kind
};
// The order matters: first_handler takes the first of these keys that an element gives.
constexpr HandlerKey kHandlerKeys[] = {{"click", "click"}, {"touch_handler", "touch"}, {"event", "event"}};

/// A node as the client builds it: an embedded layout's root stands in its place.
struct View {
    const BakedNode* node = nullptr;
    std::string type, name, cls;
    const DeclaredPanel* panel = nullptr; // built by that panel class
    bool embedded = false;                // from a layout this one embeds
    const View* parent = nullptr;
    std::vector<std::unique_ptr<View>> children; // in the client's order
};

// Made for a single run. It holds references to its arguments, path included, so they must outlive
// it.
class Checker {
public:
    Checker(const std::string& path, bool outermost, const NamesManifest& names, const EmbeddedLayouts& embedded,
            Diagnostics& diagnostics)
        : path_(path), outermost_(outermost), names_(names), embedded_(embedded), diagnostics_(diagnostics) {}

    // The root is null when it could not be expanded; then there is nothing to visit, and only a
    // fault noted by expand makes the result false.
    bool run(const BakedLayout& layout) {
        auto root = expand(layout.root, nullptr, false, 0);
        if (root) visit(*root);
        return !failed_;
    }

private:
    // Builds the View of a node and of everything below it, or null when an embed cannot be
    // followed. depth grows by one per level of nodes and once more per embed: a Layout below the
    // root arrives with 1 and the children of its inner root with 3. The limit ends layouts that
    // embed each other in a ring.
    std::unique_ptr<View> expand(const BakedNode& node, const View* parent, bool embedded, int depth) {
        auto view = std::make_unique<View>();
        const BakedNode* built = &node;
        view->name = node.text_of("name");
        view->cls = node.text_of("class");
        if (node.type == "Layout") {
            if (depth >= kMaxEmbedDepth) {
                fail(node, embedded, "layouts embed each other too deeply here");
                return nullptr;
            }
            // A missing or faulty embedded layout is reported as its own fault.
            const BakedLayout* inner = embedded_(node.text_of("file"));
            // The parent goes on without this child, so a lookup that leads into it may be
            // reported as lacking.
            if (!inner) return nullptr;
            built = &inner->root;
            embedded = true;
            ++depth;
            // A name or class given where the layout is embedded wins over the one on the embedded
            // root.
            if (view->name.empty()) view->name = built->text_of("name");
            if (view->cls.empty()) view->cls = built->text_of("class");
        }
        view->node = built;
        view->type = built->type;
        view->embedded = embedded;
        view->parent = parent;
        if (!view->cls.empty()) view->panel = names_.panel(view->cls, path_);
        // Sibling order decides which of several equal names look_up finds first. With z 0, -1, 0
        // the second child comes first, then the other two as written. The z of an embedded layout
        // is read from the embedding node.
        std::vector<const BakedNode*> order;
        for (const BakedNode& c : built->children) order.push_back(&c);
        // A list keeps its items in document order; other children follow their z, equal z in document order.
        if (view->type != "ListView")
            std::stable_sort(order.begin(), order.end(), [](const BakedNode* a, const BakedNode* b) {
                return a->number_of("z", 0) < b->number_of("z", 0);
            });
        // Children keep a raw pointer to this View, which stays valid because each View is held by
        // unique_ptr and does not move.
        for (const BakedNode* c : order)
            if (auto child = expand(*c, view.get(), embedded, depth + 1)) view->children.push_back(std::move(child));
        return view;
    }

    void visit(const View& view) {
        if (!view.cls.empty() && !view.panel)
            fail(*view.node, view.embedded, "class '" + view.cls + "' is no panel class with a names table");
        // A handler inside an embedded layout may be bound by a panel further out, so handlers are
        // judged only when the tree is the outermost one. Lookups are checked in every run.
        if (outermost_) check_handlers(view);
        if (view.panel)
            for (const DeclaredWidget& w : view.panel->widgets) check_lookup(view, w);
        for (const auto& c : view.children) visit(*c);
    }

    // An element with a panel class counts as a widget even when its type is Node.
    static bool is_widget(const View& v) { return v.panel || v.type != "Node"; }

    // For each handler the element gives, finds the nearest panel that binds it, starting with the
    // element itself, and compares the outcome with the unbound mark.
    void check_handlers(const View& view) {
        const BakedNode& node = *view.node;
        for (const HandlerKey& k : kHandlerKeys) {
            const std::string& name = node.text_of(k.key);
            if (name.empty()) continue;
            const bool marked = std::find(node.unbound.begin(), node.unbound.end(), k.key) != node.unbound.end();
            if (!is_widget(view)) {
                if (!marked)
                    fail(node,
                         view.embedded,
                         std::string("a Node takes no handlers, so its ") + k.kind + " handler '" + name +
                             "' is never bound (a Panel takes them)");
                continue;
            }
            std::string around;
            const DeclaredPanel* binder = nullptr;
            // A name equal to the logging entry of its kind counts as bound by the nearest panel.
            // `around` gathers the classes tried, for the message.
            for (const View* p = &view; p && !binder; p = p->parent) {
                if (!p->panel) continue;
                if (p->panel->binds(k.kind, name) || names_.logging.at(k.kind) == name) binder = p->panel;
                around += (around.empty() ? "" : ", ") + p->cls;
            }
            // A needless mark is reported only on the layout's own nodes: an embedded layout can
            // also stand elsewhere, below a panel that does not bind the handler.
            if (binder && marked && !view.embedded) {
                fail(node,
                     false,
                     std::string(k.kind) + " handler '" + name + "' is marked unbound, but " + binder->cls +
                         " binds it");
            } else if (!binder && !marked) {
                fail(node,
                     view.embedded,
                     "no panel around it binds the " + std::string(k.kind) + " handler '" + name + "' (" +
                         (around.empty() ? "no panel class encloses it" : around) + ")",
                     std::string("unbound=\"") + k.key + "\" marks one left unbound on purpose");
            }
        }
    }

    /// The node `w` names below `scope`, found as the panel's code finds it.
    static const View* look_up(const DeclaredWidget& w, const std::string& name, const View& scope) {
        // Such a widget is sought among the direct children only, and by name.
        if (w.child) {
            for (const auto& c : scope.children)
                if (c->name == name) return c.get();
            return nullptr;
        }
        // Depth first: a child and everything below it come before the next sibling, so a match
        // deep in the first child wins over a second child of that name. The scope itself is not a
        // candidate.
        for (const auto& c : scope.children) {
            if (w.by_handler ? is_widget(*c) && first_handler(*c->node) == name : c->name == name) return c.get();
            if (const View* found = look_up(w, name, *c)) return found;
        }
        return nullptr;
    }

    static const std::string& first_handler(const BakedNode& node) {
        for (const HandlerKey& k : kHandlerKeys)
            if (const std::string& n = node.text_of(k.key); !n.empty()) return n;
        // Reached only when all keys are empty, so this yields an empty string while still
        // returning a reference.
        return node.text_of("click");
    }

    /// Where `w` is looked up below `panel`: the panel, or the widget it is looked up within (null when that is
    /// missing, which its own entry reports).
    const View* scope_of(const DeclaredWidget& w, const View& panel) const {
        // Resolves a chain of within names from the outermost inwards. The chain has to end at a
        // widget without one, or the recursion would not stop.
        if (w.within.empty()) return &panel;
        const DeclaredWidget* outer = panel.panel->widget(w.within);
        const View* scope = outer ? scope_of(*outer, panel) : nullptr;
        return scope ? look_up(*outer, outer->name, *scope) : nullptr;
    }

    // Decides whether the built element can serve as the declared type. Text also takes a
    // TextField and ScrollView a ListView, but not the other way round.
    static bool accepts(const DeclaredWidget& w, const View& v) {
        if (w.type == "Node") return true;
        if (w.type == "Widget") return is_widget(v);
        if (w.type == "Class") return v.panel && v.cls == w.cls;
        // An element built by a panel class is accepted as Node, Widget or that very class, not as
        // its plain layout type.
        if (v.panel) return false;
        if (w.type == "Text") return v.type == "Text" || v.type == "TextField";
        if (w.type == "ScrollView") return v.type == "ScrollView" || v.type == "ListView";
        return v.type == w.type;
    }

    void check_lookup(const View& panel, const DeclaredWidget& w) {
        const View* scope = scope_of(w, panel);
        if (!scope) return;
        std::vector<std::string> names;
        // A count of 0 means one plain name. Otherwise the name is a pattern: "seat_%d" with count
        // 3 gives seat_0, seat_1 and seat_2. It must contain %d, since replace throws on a
        // position that was not found.
        if (w.count == 0) names.push_back(w.name);
        for (int i = 0; i < w.count; ++i) {
            std::string n = w.name;
            n.replace(n.find("%d"), 2, std::to_string(i));
            names.push_back(std::move(n));
        }
        const std::string as = w.type == "Class" ? w.cls : w.type;
        for (const std::string& name : names) {
            const View* found = look_up(w, name, *scope);
            if (!found) {
                const std::string what =
                    w.by_handler ? "the widget whose handler is '" + name + "'" : as + " '" + name + "'";
                const std::string where = !w.within.empty() ? " in '" + w.within + "'"
                                          : w.child         ? " among its children"
                                                            : "";
                // A missing widget has no node to point at, so the panel's own line is reported; a
                // widget of the wrong type is reported at its own line.
                fail(*panel.node, panel.embedded, panel.cls + " looks up " + what + where + ", which its layout lacks");
            } else if (!accepts(w, *found)) {
                fail(*found->node,
                     found->embedded,
                     panel.cls + " looks up '" + name + "' as " + as + ", but it is built as " +
                         (found->panel ? found->cls : found->type));
            }
        }
    }

    // The position is that of the node's own file, so for embedded nodes the text adds which
    // layout embeds them. A node without a source is reported under the layout's path alone.
    void fail(const BakedNode& node, bool embedded, const std::string& message, const std::string& hint = {}) {
        failed_ = true;
        const std::string text =
            message + (embedded ? " where " + path_ + " embeds it" : "") + (hint.empty() ? "" : "; " + hint);
        if (node.source)
            diagnostics_.error(node.source->path(), node.line, text);
        else
            diagnostics_.error(path_ + ": " + text);
    }

    const std::string& path_;
    const bool outermost_;
    const NamesManifest& names_;
    const EmbeddedLayouts& embedded_;
    Diagnostics& diagnostics_;
    bool failed_ = false;
};

} // namespace

bool check_layout_names(const BakedLayout& layout, const std::string& path, bool outermost, const NamesManifest& names,
                        const EmbeddedLayouts& embedded, Diagnostics& diagnostics) {
    return Checker(path, outermost, names, embedded, diagnostics).run(layout);
}

// Adds the layouts named in this tree itself, each once, without following them into their own
// embeds.
void collect_embedded(const BakedNode& node, std::set<std::string, std::less<>>& out) {
    if (node.type == "Layout") out.insert(node.text_of("file"));
    for (const BakedNode& c : node.children) collect_embedded(c, out);
}

} // namespace baker
