#include "devserver/data/room_card.h"

#include "devserver/common/gbk_text.h"

#include "core/net/logon_records.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {

std::optional<std::string> room_card_gbk(const ScenarioRoom& room) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("desc");
    writer.String(room.desc.c_str(), static_cast<rapidjson::SizeType>(room.desc.size()));
    writer.Key("desc2");
    writer.String(room.desc2.c_str(), static_cast<rapidjson::SizeType>(room.desc2.size()));
    writer.EndObject();
    std::optional<std::string> gbk = utf8_to_gbk(std::string_view(buffer.GetString(), buffer.GetSize()));
    if (!gbk || gbk->size() + 1 > sizeof(tagGameServerExtension::extension)) {
        return std::nullopt;
    }
    return gbk;
}

} // namespace devserver
