#include "devserver/web/json_envelope.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace devserver {

HttpResponse envelope_response(int status, int rescode, std::string_view resmsg) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("rescode");
    writer.Int(rescode);
    writer.Key("resmsg");
    writer.String(resmsg.data(), static_cast<rapidjson::SizeType>(resmsg.size()));
    writer.EndObject();
    return HttpResponse{.status = status, .body = std::string(buffer.GetString(), buffer.GetSize())};
}

HttpResponse no_such_path(std::string_view path) {
    return envelope_response(404, 404, "没有这个接口：" + std::string(path));
}

}  // namespace devserver
