#include "lobby/rooms/room_card_texts.h"

#include "core/data/json_reader.h"
#include "core/tools/class_tools.h"

namespace lobby {

namespace {
std::optional<std::string> string_member(const rapidjson::Document& doc, const char* key, bool from_gbk) {
    std::optional<std::string> text = class_json_reader(doc).text_if(key);
    if (text && from_gbk) text = class_tools::gbk2utf(*text, true);
    return text;
}
} // namespace

struct_room_card_texts room_card_texts(const std::string& extension_gbk) {
    // Converted before parsing: a GBK trail byte can be '\' or '"', which would break the JSON in GBK form.
    // A text that is not GBK throughout converts only up to its first bad byte, which cuts the JSON short:
    // then the text is parsed as it came and each member converted on its own.
    rapidjson::Document doc;
    bool from_gbk = false;
    if (!parse_json(class_tools::gbk2utf(extension_gbk, true), doc)) {
        if (!parse_json(extension_gbk, doc)) return {};
        from_gbk = true;
    }
    if (!doc.IsObject()) return {};
    return {string_member(doc, "desc", from_gbk), string_member(doc, "desc2", from_gbk)};
}

std::string with_online_count(const std::optional<std::string>& desc, int online) {
    std::string count = "在线 " + std::to_string(online);
    return desc && !desc->empty() ? *desc + " · " + count : count;
}

} // namespace lobby
