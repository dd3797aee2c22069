#include "lobby/room_card_texts.h"

#include "core/data/json_reader.h"
#include "core/tools/class_tools.h"

namespace lobby {

namespace {
std::optional<std::string> string_member(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsString()) return std::nullopt;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}
} // namespace

struct_room_card_texts room_card_texts(const std::string& extension_gbk) {
    // Converted before parsing: a GBK trail byte can be '\' or '"', which would break the JSON in GBK form.
    rapidjson::Document doc;
    if (!parse_json(class_tools::gbk2utf(extension_gbk, true), doc) || !doc.IsObject()) return {};
    return {string_member(doc, "desc"), string_member(doc, "desc2")};
}

std::string with_online_count(const std::optional<std::string>& desc, int online) {
    std::string count = "在线 " + std::to_string(online);
    return desc && !desc->empty() ? *desc + " · " + count : count;
}

} // namespace lobby
