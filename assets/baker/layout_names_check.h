#pragma once
// Checks a compiled layout against the panel classes' names, as the client will build it (embedded layouts in
// their places, children in z order):
//  - every handler name binds to a panel that encloses its widget (the widget itself first), or is marked
//    `unbound` in the source; a mark on a name that a panel binds is stale. Handlers are checked where the client
//    binds them: in the outermost layout, so a layout that others embed has its handlers checked in each of them;
//  - every custom class is a panel class with names;
//  - below each node of a panel class, every widget the class looks up exists, found as the code finds it, with
//    a type the code's cast accepts.
// Each fault is reported at the element it concerns; nodes of an embedded layout say where they were embedded.
#include <functional>
#include <set>
#include <string>

#include "baker/layout_value.h"
#include "baker/names_manifest.h"

namespace baker {

class Diagnostics;

/// The compiled layout baked at an output path ("RoomScene/ScrollTextNode.csb"), or null when it has none.
using EmbeddedLayouts = std::function<const BakedLayout*(const std::string& path)>;

/// Reports every fault of `layout` (baked at `path`); true when there is none. `outermost`: no layout embeds
/// this one, so its handlers are checked here.
bool check_layout_names(const BakedLayout& layout, const std::string& path, bool outermost, const NamesManifest& names,
                        const EmbeddedLayouts& embedded, Diagnostics& diagnostics);

/// The layouts that `layout` embeds, directly ("RoomScene/ScrollTextNode.csb").
void collect_embedded(const BakedNode& node, std::set<std::string, std::less<>>& out);

} // namespace baker
