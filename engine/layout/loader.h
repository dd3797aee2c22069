#pragma once
// Builds widget trees from baked layouts.
//
// Contract:
//  - A node with a custom class is built by the reader registered under the class name + "Reader"; registering
//    a name again replaces the earlier reader (both games use the same names for different classes).
//  - After the tree is built, each handler name binds to the nearest enclosing panel (a node implementing
//    WidgetCallbackHandler, the widget itself first) that returns a callable for it; a name nobody knows binds
//    nothing, and is logged once per layout, kind and name.
//  - A layout that cannot be read yields null and a log line naming the file and the fault.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/layout/layout_node.h"
#include "engine/scene/node.h"

namespace engine::layout {

class NodeReader {
public:
    virtual ~NodeReader() = default;
    /// Builds the node for a layout entry of this reader's class.
    virtual RefPtr<Node> create_node(const LayoutNode& description) = 0;
};

class Loader {
public:
    static Loader& instance();
    void register_reader(const std::string& name, NodeReader* reader);
    NodeReader* reader(const std::string& name) const;

    /// Builds the layout file at `path` (below the asset root).
    RefPtr<Node> create_node(const std::string& path);
    /// Builds a layout from its bytes (the layout byte cache); `path` names it in messages.
    RefPtr<Node> create_node_from_bytes(const std::string& bytes, const std::string& path);
    /// The pictures that building the layout in `bytes` takes at once (its widgets' looks; a button's pressed and
    /// disabled looks wait for their first use), those of the layouts it embeds included; none for bytes that are
    /// no layout.
    std::vector<std::string> pictures_of(const std::string& bytes, const std::string& path);

    /// Builds one description and its children (readers call it for embedded layouts).
    RefPtr<Node> build(const LayoutNode& description, int depth = 0);

private:
    std::map<std::string, NodeReader*> readers_;
};

/// The base node reader: creates the widget for the description's type.
RefPtr<Node> create_widget(const LayoutNode& description);
/// Applies the description's properties (geometry, look, texts, pictures) to a node built for it.
void apply_properties(Node* node, const LayoutNode& description);
/// Binds handler names below `root` (root included) through the three lookups; `layout` names the file in the
/// line logged for a name that stays unbound.
void bind_handlers(Node* root, const std::string& layout = {});

} // namespace engine::layout
