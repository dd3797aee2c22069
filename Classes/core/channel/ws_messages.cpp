#include "core/channel/ws_messages.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

class json_object_writer {
public:
    json_object_writer(const std::string& cmd) : writer_(buffer_) {
        writer_.StartObject();
        text("cmd", cmd);
    }
    json_object_writer& text(const char* key, const std::string& value) {
        writer_.Key(key);
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    json_object_writer& integer(const char* key, int value) {
        writer_.Key(key);
        writer_.Int(value);
        return *this;
    }
    json_object_writer& object(const char* key) {
        writer_.Key(key);
        writer_.StartObject();
        return *this;
    }
    json_object_writer& end_object() {
        writer_.EndObject();
        return *this;
    }
    std::string finish() {
        writer_.EndObject();
        return std::string(buffer_.GetString(), buffer_.GetSize());
    }

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

} // namespace

std::string write_ws_login(int user_id, const std::string& password_md5) {
    return json_object_writer(kWsCmdLogin).integer("userid", user_id).text("passwd", password_md5).finish();
}

std::string write_ws_position(int position) {
    return json_object_writer(kWsCmdReportPos).integer("isingame", position).finish();
}

std::string write_ws_face_request(int user_id) {
    return json_object_writer(kWsCmdFaceUrl).text("type", "friend").integer("userid", user_id).finish();
}

std::string write_ws_chat_line(const std::string& cmd, const std::string& text) {
    return json_object_writer(cmd).text("type", "friend").object("chat").text("msg", text).end_object().finish();
}
