#include "devserver/web/json_envelope.h"

#include <string>

namespace devserver {
namespace {

HttpResponse envelope(int status, int rescode, std::string_view resmsg, const JsonFill& resdata,
                      const JsonFill& after) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("rescode");
    writer.Int(rescode);
    writer.Key("resmsg");
    write_text(writer, resmsg);
    if (resdata) {
        writer.Key("resdata");
        resdata(writer);
    }
    if (after) after(writer);
    writer.EndObject();
    return HttpResponse{.status = status, .body = std::string(buffer.GetString(), buffer.GetSize())};
}

} // namespace

HttpResponse envelope_response(int status, int rescode, std::string_view resmsg) {
    return envelope(status, rescode, resmsg, nullptr, nullptr);
}

HttpResponse success_response(const JsonFill& members) {
    return success_response_with(
        [&](JsonWriter& writer) {
            writer.StartObject();
            if (members) members(writer);
            writer.EndObject();
        },
        nullptr);
}

HttpResponse success_response_with(const JsonFill& resdata, const JsonFill& after) {
    return envelope(200, 0, "", resdata, after);
}

HttpResponse no_such_path(std::string_view path) {
    return envelope_response(404, 404, "没有这个接口：" + std::string(path));
}

void write_text(JsonWriter& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

} // namespace devserver
