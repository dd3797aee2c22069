/*
 * Turns JSON text from the client into typed values, and typed values back into JSON text. A
 * received text is first parsed into a document with its command name; a reader for that command
 * then takes out the fields and yields nothing if one is missing or of the wrong type. Replies go
 * through a small chaining builder that begins with the command and closes the object at the end.
 * No state is kept between calls.
 */
#include "devserver/ws/ws_client_messages.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {
namespace {

// The pointer leads into the document and is valid only while that lives. Taking non-objects here
// lets callers chain lookups without checking each level.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// IsInt accepts only whole numbers that fit 32 bits: 3000000000, 1.5 and "5" all give nothing, as
// does 0 when min is 1.
std::optional<std::int32_t> int_member(const rapidjson::Value& object, const char* key, std::int32_t min) {
    const rapidjson::Value* value = member(object, key);
    if (value == nullptr || !value->IsInt() || value->GetInt() < min) {
        return std::nullopt;
    }
    return value->GetInt();
}

std::optional<std::vector<std::int64_t>> int64_array(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (value == nullptr || !value->IsArray()) {
        return std::nullopt;
    }
    std::vector<std::int64_t> numbers;
    for (const rapidjson::Value& element : value->GetArray()) {
        if (!element.IsInt64()) {
            // One bad element refuses the whole array, so the pairing of two parallel arrays
            // cannot shift.
            return std::nullopt;
        }
        numbers.push_back(element.GetInt64());
    }
    return numbers;
}

// Builds one reply in call order. The constructor opens the outer object and finish closes it, so
// an open_object needs its close_object before finish, and finish is called once.
class Writer {
public:
    explicit Writer(const char* cmd) : writer_(buffer_) {
        writer_.StartObject();
        key("cmd").text(cmd);
    }
    Writer& key(const char* name) {
        writer_.Key(name);
        return *this;
    }
    Writer& text(std::string_view value) {
        // The length is passed because a string_view need not end in a zero byte; RapidJSON
        // escapes quotes and control characters.
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    Writer& number(std::int64_t value) {
        writer_.Int64(value);
        return *this;
    }
    Writer& open_object() {
        writer_.StartObject();
        return *this;
    }
    Writer& close_object() {
        writer_.EndObject();
        return *this;
    }
    Writer& empty_array() {
        writer_.StartArray();
        writer_.EndArray();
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

std::optional<WsClientMessage> read_ws_client_message(std::string_view text) {
    WsClientMessage message;
    // Text that is not valid UTF-8 is a parse error, and the iterative parser keeps deep nesting
    // off the call stack. Anything but white space after the JSON value is an error too.
    message.doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (message.doc.HasParseError()) {
        return std::nullopt;
    }
    const rapidjson::Value* cmd = member(message.doc, "cmd");
    if (cmd == nullptr || !cmd->IsString()) {
        return std::nullopt;
    }
    message.cmd.assign(cmd->GetString(), cmd->GetStringLength());
    return message;
}

std::optional<WsLogin> read_ws_login(const rapidjson::Value& message) {
    // The minimum of 1 keeps out 0, which stands for the system and for a connection without a
    // login.
    const std::optional<std::int32_t> user_id = int_member(message, "userid", 1);
    const rapidjson::Value* passwd = member(message, "passwd");
    if (!user_id || passwd == nullptr || !passwd->IsString()) {
        return std::nullopt;
    }
    return WsLogin{*user_id, std::string(passwd->GetString(), passwd->GetStringLength())};
}

std::optional<std::int32_t> read_ws_position(const rapidjson::Value& message) {
    return int_member(message, "isingame", 0);
}

std::optional<std::int32_t> read_ws_face_request(const rapidjson::Value& message) {
    return int_member(message, "userid", 1);
}

std::optional<std::string> read_ws_lobby_line(const rapidjson::Value& message) {
    const rapidjson::Value* chat = member(message, "chat");
    // An empty msg is let through here; WsService::lobby_line_refusal answers it with a code.
    const rapidjson::Value* msg = chat == nullptr ? nullptr : member(*chat, "msg");
    if (msg == nullptr || !msg->IsString()) {
        return std::nullopt;
    }
    return std::string(msg->GetString(), msg->GetStringLength());
}

std::optional<WsRoundQuery> read_ws_round_query(const rapidjson::Value& message) {
    std::optional<std::vector<std::int64_t>> keys = int64_array(message, "roundkeys");
    std::optional<std::vector<std::int64_t>> tables = int64_array(message, "pwds");
    // Two empty arrays pass as an empty query.
    if (!keys || !tables || keys->size() != tables->size()) {
        return std::nullopt;
    }
    return WsRoundQuery{std::move(*keys), std::move(*tables)};
}

std::string write_ws_user_data(const WsCounters& counters, std::int32_t position) {
    return Writer("userdata")
        .key("userdata")
        .open_object()
        .key("gift")
        .number(counters.gift)
        .key("ticket")
        .number(counters.ticket)
        .key("IsInGame")
        .number(position)
        .key("diamond")
        .number(counters.diamond)
        .key("pay")
        .number(counters.pay)
        .close_object()
        .finish();
}

std::string write_ws_notice(const WsCounters& counters) {
    // gold is the 64-bit counter: as text it keeps digits that a reader storing numbers as doubles
    // would lose above 2^53.
    return Writer("notice")
        .key("notice")
        .open_object()
        .key("gift")
        .number(counters.gift)
        .key("gold")
        .text(std::to_string(counters.gold))
        .key("ticket")
        .number(counters.ticket)
        .key("diamond")
        .number(counters.diamond)
        .key("pay")
        .number(counters.pay)
        .close_object()
        .finish();
}

std::string write_ws_heart(std::optional<std::int32_t> delay_ms) {
    Writer writer("heart");
    // The service compares the client's echo with this exact text, so a change of layout changes
    // what a client has to send back.
    if (delay_ms) {
        writer.key("delay").number(*delay_ms);
    }
    return writer.finish();
}

std::string write_ws_relogin() { return Writer("relogin").finish(); }

std::string write_ws_face_url(std::int32_t user_id, const std::optional<std::string>& address) {
    Writer writer("req_faceurl");
    writer.key("userid").number(user_id);
    if (address) {
        writer.key("faceurl").text(*address);
    }
    return writer.finish();
}

std::string write_ws_lobby_line(const WsLobbyLine& line) {
    return Writer("flobbychat")
        .key("rescode")
        .number(0)
        .key("resmsg")
        .text("")
        .key("chat")
        .open_object()
        .key("userid")
        .number(line.user_id)
        .key("faceid")
        .number(line.face_id)
        .key("uright")
        .number(line.user_right)
        .key("pay")
        .number(line.pay)
        .key("nick")
        .text(line.nick)
        .key("msg")
        .text(line.msg)
        .close_object()
        .finish();
}

std::string write_ws_lobby_refusal(int rescode, std::string_view resmsg) {
    // Refusals share the command of a relayed line; the non-zero rescode and the absent chat
    // object tell them apart.
    return Writer("flobbychat").key("rescode").number(rescode).key("resmsg").text(resmsg).finish();
}

std::string write_ws_empty_game_history() { return Writer("fgamehis").key("gamehis").empty_array().finish(); }

} // namespace devserver
