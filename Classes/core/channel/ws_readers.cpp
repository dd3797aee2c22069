#include "core/channel/ws_readers.h"

#include "core/data/json_reader.h"
#include "core/tools/utf8_codec.h"

namespace {

bool is_null_member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return false;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNull();
}

/// A text member that may be absent or null, both reading as "".
std::string text_or_null(const rapidjson::Value& object, class_json_reader& reader, const char* key) {
    if (is_null_member(object, key)) return {};
    return reader.text_or(key, "");
}

std::optional<int> optional_integer(class_json_reader& reader, const char* key) {
    if (!reader.has(key)) return std::nullopt;
    return reader.integer(key);
}

/// The object member `key` of the message, or null when it is absent or not an object.
const rapidjson::Value* object_member(const rapidjson::Value& message, const char* key) {
    if (!message.IsObject()) return nullptr;
    auto it = message.FindMember(key);
    if (it == message.MemberEnd() || !it->value.IsObject()) return nullptr;
    return &it->value;
}

/// Whole UTF-8 sequences without a NUL, at most `limit` bytes: what a row can show as it came.
bool shown_text_fits(const std::string& text, std::size_t limit) {
    if (text.size() > limit) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    const unsigned char* end = p + text.size();
    while (p < end) {
        unsigned code = 0;
        const int length = UTF8_To_UCS4(p, code);
        if (length == 0 || length > 4 || code == 0 || p + length > end) return false;
        p += length;
    }
    return true;
}

} // namespace

ws_text_kind read_ws_text(std::string_view text, rapidjson::Document& doc, std::string& cmd) {
    cmd.clear();
    if (!parse_json(text, doc)) return ws_text_kind::not_json;
    class_json_reader reader(doc);
    std::string name = reader.text("cmd");
    if (!reader.ok()) return ws_text_kind::no_command;
    cmd = std::move(name);
    return ws_text_kind::message;
}

std::optional<struct_ws_user_data> read_ws_user_data(const rapidjson::Value& message) {
    const rapidjson::Value* data = object_member(message, "userdata");
    if (!data) return std::nullopt;
    class_json_reader in(*data);
    struct_ws_user_data out{.gift = in.integer("gift"),
                            .ticket = in.integer("ticket"),
                            .position = in.integer("IsInGame"),
                            .diamond = optional_integer(in, "diamond"),
                            .pay = optional_integer(in, "pay")};
    if (out.position < 0) in.fail();
    if (!in.ok()) return std::nullopt;
    return out;
}

std::optional<struct_ws_notice> read_ws_notice(const rapidjson::Value& message) {
    const rapidjson::Value* data = object_member(message, "notice");
    if (!data) return std::nullopt;
    class_json_reader in(*data);
    struct_ws_notice out{.gift = in.integer("gift"),
                         .gold = in.int64_text("gold"),
                         .ticket = in.integer("ticket"),
                         .diamond = optional_integer(in, "diamond"),
                         .pay = optional_integer(in, "pay")};
    if (!in.ok()) return std::nullopt;
    return out;
}

std::optional<struct_ws_heart> read_ws_heart(const rapidjson::Value& message) {
    class_json_reader in(message);
    struct_ws_heart out{.delay = optional_integer(in, "delay")};
    if (out.delay && *out.delay < 0) in.fail();
    if (!in.ok()) return std::nullopt;
    return out;
}

std::optional<std::vector<struct_ws_game_record>> read_ws_game_history(const rapidjson::Value& message) {
    class_json_reader in(message);
    class_json_reader list = in.array("gamehis");
    std::vector<struct_ws_game_record> records;
    for (unsigned i = 0; in.ok() && i < list.size(); ++i) {
        const rapidjson::Value& element = message["gamehis"][i];
        class_json_reader item = list.at(i);
        if (!item.is_object()) {
            item.fail();
            break;
        }
        if (!item.has("msec") || !item.has("passwd")) continue;
        struct_ws_game_record record{.key = item.integer("msec"),
                                     .table_number = item.integer("passwd"),
                                     .finished = item.has("logid")};
        if (record.finished) {
            struct_bill_data& bill = record.bill;
            bill.gametime = record.key;
            bill.kindid = item.integer("kindid");
            bill.passwd = record.table_number;
            std::string* nicks[] = {&bill.nick0, &bill.nick1, &bill.nick2, &bill.nick3};
            int* scores[] = {&bill.score0, &bill.score1, &bill.score2, &bill.score3};
            for (int seat = 0; seat < 4; ++seat) {
                const std::string account = "account" + std::to_string(seat);
                const std::string score = "score" + std::to_string(seat);
                *nicks[seat] = text_or_null(element, item, account.c_str());
                *scores[seat] = item.integer_or(score.c_str(), 0);
            }
        }
        records.push_back(std::move(record));
    }
    if (!in.ok()) return std::nullopt;
    return records;
}

std::optional<struct_ws_lobby_chat> read_ws_lobby_chat(const rapidjson::Value& message) {
    class_json_reader in(message);
    struct_ws_lobby_chat out{.rescode = in.integer_or("rescode", 0), .resmsg = text_or_null(message, in, "resmsg")};
    if (in.has("chat") && !is_null_member(message, "chat")) {
        const rapidjson::Value* data = object_member(message, "chat");
        if (!data) return std::nullopt;
        class_json_reader chat(*data);
        out.chat = struct_broadcast_data{.userid = chat.integer("userid"),
                                         .faceid = chat.integer_or("faceid", 0),
                                         .uright = chat.integer_or("uright", 0),
                                         .pay = chat.integer_or("pay", 0),
                                         .nick = text_or_null(*data, chat, "nick"),
                                         .msg = text_or_null(*data, chat, "msg")};
        if (out.chat->userid < 0 || !shown_text_fits(out.chat->nick, kMaxBroadcastNickBytes) ||
            !shown_text_fits(out.chat->msg, kMaxBroadcastTextBytes))
            chat.fail();
        if (!chat.ok()) return std::nullopt;
    }
    if (!in.ok()) return std::nullopt;
    return out;
}

std::optional<struct_ws_face_url> read_ws_face_url(const rapidjson::Value& message) {
    class_json_reader in(message);
    struct_ws_face_url out{.user_id = in.integer("userid")};
    if (in.has("faceurl") && !is_null_member(message, "faceurl")) out.address = in.text("faceurl");
    if (!in.ok()) return std::nullopt;
    return out;
}
