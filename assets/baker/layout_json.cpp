/*
 * Writes a baked layout as indented JSON: to_json puts the header around the root, write_node
 * recurses through the children and write_value through nested arrays. Source positions and
 * unbound marks are not written.
 */
#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "baker/layout_value.h"

namespace baker {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void write_value(Writer& w, const LayoutValue& v) {
    switch (v.kind) {
        case LayoutValue::Kind::String:
            w.String(v.text.c_str(), static_cast<rapidjson::SizeType>(v.text.size()));
            break;
        // Below 1e15 each whole double is exact and fits int64_t, so the cast loses nothing: 3.0
        // becomes 3, while 0.5 stays a double.
        case LayoutValue::Kind::Number:
            // Whole numbers are written as integers so that integer keys (opacity, z, max_length) read as such.
            if (std::nearbyint(v.number) == v.number && std::fabs(v.number) < 1e15)
                w.Int64(static_cast<int64_t>(v.number));
            else
                w.Double(v.number);
            break;
        case LayoutValue::Kind::Bool:
            w.Bool(v.flag);
            break;
        case LayoutValue::Kind::Array:
            w.StartArray();
            for (const auto& item : v.items) write_value(w, item);
            w.EndArray();
            break;
    }
}

// Fields are written in stored order beside type and children in one object, so no field key may
// use either name. A node without children gets no children key.
void write_node(Writer& w, const BakedNode& node) {
    w.StartObject();
    w.Key("type");
    w.String(node.type.c_str());
    for (const auto& [key, value] : node.fields) {
        w.Key(key.c_str());
        write_value(w, value);
    }
    if (!node.children.empty()) {
        w.Key("children");
        w.StartArray();
        for (const auto& child : node.children) write_node(w, child);
        w.EndArray();
    }
    w.EndObject();
}

} // namespace

std::string to_json(const BakedLayout& layout) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Indentation and array style are part of the output text, so changing them changes the text
    // of the files.
    w.SetIndent(' ', 1);
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    w.Key("format");
    w.String("wlqp-layout");
    w.Key("version");
    w.Int(1);
    w.Key("source");
    w.String(layout.source.c_str(), static_cast<rapidjson::SizeType>(layout.source.size()));
    w.Key("root");
    write_node(w, layout.root);
    w.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

} // namespace baker
