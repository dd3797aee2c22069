#include "core/channel/ws_readers.h"

#include <cstddef>

#include "core/data/json_reader.h"

namespace {

/// Names listed at most; a hostile list of thousands of bad elements is counted instead.
constexpr std::size_t kMistypedShown = 8;

/// The members of one object, each read as the channel reads it; notes the ones of another type under
/// `prefix` + their key.
class member_reader {
public:
    member_reader(class_json_reader in, std::string prefix, ws_mistyped& mistyped)
        : in_(std::move(in)), prefix_(std::move(prefix)), mistyped_(mistyped) {}

    bool has(const char* key) const { return in_.has(key); }
    std::optional<int> optional_integer(const char* key) { return noted(key, in_.integer_if(key)); }
    int integer(const char* key) { return optional_integer(key).value_or(0); }
    int64_t int64_text(const char* key) { return noted(key, in_.int64_text_if(key)).value_or(0); }
    std::optional<std::string> optional_text(const char* key) { return noted(key, in_.text_if(key)); }
    std::string text(const char* key) { return optional_text(key).value_or(std::string()); }
    std::optional<class_json_reader> array(const char* key) { return noted(key, in_.array_if(key)); }
    /// The object member `key`, or nothing when it is absent or of another type.
    std::optional<member_reader> object(const char* key) {
        std::optional<class_json_reader> object = noted(key, in_.object_if(key));
        if (!object) return std::nullopt;
        return member_reader(*object, prefix_ + key + ".", mistyped_);
    }
    /// The object member `key`, an empty one when it is absent or of another type.
    member_reader object_or_empty(const char* key) {
        if (std::optional<member_reader> object = this->object(key)) return *object;
        return member_reader(class_json_reader(empty_object()), prefix_ + key + ".", mistyped_);
    }

private:
    static const rapidjson::Value& empty_object() {
        static const rapidjson::Value value(rapidjson::kObjectType);
        return value;
    }
    template <typename T>
    std::optional<T> noted(const char* key, std::optional<T> value) {
        if (!value && in_.holds(key)) mistyped_.push_back(prefix_ + key);
        return value;
    }

    class_json_reader in_;
    std::string prefix_;
    ws_mistyped& mistyped_;
};

} // namespace

std::string ws_mistyped_text(const ws_mistyped& mistyped) {
    std::string names;
    for (std::size_t i = 0; i < mistyped.size() && i < kMistypedShown; ++i) names += (i ? ", " : "") + mistyped[i];
    if (mistyped.size() > kMistypedShown) names += ", ... (" + std::to_string(mistyped.size()) + " in all)";
    return names + " of another type, read as empty or zero";
}

ws_text_kind read_ws_text(std::string_view text, rapidjson::Document& doc, std::string& cmd) {
    cmd.clear();
    if (!parse_json(text, doc)) return ws_text_kind::not_json;
    class_json_reader reader(doc);
    std::string name = reader.text("cmd");
    if (!reader.ok()) return ws_text_kind::no_command;
    cmd = std::move(name);
    return ws_text_kind::message;
}

struct_ws_user_data read_ws_user_data(const rapidjson::Value& message) {
    struct_ws_user_data out;
    member_reader data = member_reader(class_json_reader(message), "", out.mistyped).object_or_empty("userdata");
    out.gift = data.integer("gift");
    out.ticket = data.integer("ticket");
    out.position = data.integer("IsInGame");
    out.diamond = data.optional_integer("diamond");
    out.pay = data.optional_integer("pay");
    return out;
}

struct_ws_notice read_ws_notice(const rapidjson::Value& message) {
    struct_ws_notice out;
    member_reader data = member_reader(class_json_reader(message), "", out.mistyped).object_or_empty("notice");
    out.gift = data.integer("gift");
    out.gold = data.int64_text("gold");
    out.ticket = data.integer("ticket");
    out.diamond = data.optional_integer("diamond");
    out.pay = data.optional_integer("pay");
    return out;
}

struct_ws_heart read_ws_heart(const rapidjson::Value& message) {
    struct_ws_heart out;
    out.delay = member_reader(class_json_reader(message), "", out.mistyped).optional_integer("delay");
    return out;
}

struct_ws_game_history read_ws_game_history(const rapidjson::Value& message) {
    struct_ws_game_history out;
    std::optional<class_json_reader> list =
        member_reader(class_json_reader(message), "", out.mistyped).array("gamehis");
    if (!list) return out;
    for (unsigned i = 0; i < list->size(); ++i) {
        const std::string where = "gamehis[" + std::to_string(i) + "]";
        class_json_reader element = list->at(i);
        if (!element.is_object()) {
            out.mistyped.push_back(where);
            continue;
        }
        member_reader item(element, where + ".", out.mistyped);
        const std::optional<int> key = item.optional_integer("msec");
        const std::optional<int> table_number = item.optional_integer("passwd");
        if (!key || !table_number) continue;
        struct_ws_game_record record{.key = *key, .table_number = *table_number, .finished = item.has("logid")};
        if (record.finished) {
            struct_bill_data& bill = record.bill;
            bill.gametime = record.key;
            bill.kindid = item.integer("kindid");
            bill.passwd = record.table_number;
            std::string* nicks[] = {&bill.nick0, &bill.nick1, &bill.nick2, &bill.nick3};
            int* scores[] = {&bill.score0, &bill.score1, &bill.score2, &bill.score3};
            for (int seat = 0; seat < 4; ++seat) {
                *nicks[seat] = item.text(("account" + std::to_string(seat)).c_str());
                *scores[seat] = item.integer(("score" + std::to_string(seat)).c_str());
            }
        }
        out.records.push_back(std::move(record));
    }
    return out;
}

struct_ws_lobby_chat read_ws_lobby_chat(const rapidjson::Value& message) {
    struct_ws_lobby_chat out;
    member_reader in(class_json_reader(message), "", out.mistyped);
    out.rescode = in.integer("rescode");
    out.resmsg = in.text("resmsg");
    if (std::optional<member_reader> chat = in.object("chat")) {
        out.chat = struct_broadcast_data{.userid = chat->integer("userid"),
                                         .faceid = chat->integer("faceid"),
                                         .uright = chat->integer("uright"),
                                         .pay = chat->integer("pay"),
                                         .nick = chat->text("nick"),
                                         .msg = chat->text("msg")};
    }
    return out;
}

struct_ws_face_url read_ws_face_url(const rapidjson::Value& message) {
    struct_ws_face_url out;
    member_reader in(class_json_reader(message), "", out.mistyped);
    out.user_id = in.integer("userid");
    out.address = in.optional_text("faceurl");
    return out;
}
