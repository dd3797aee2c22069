/*
 * Turns text commands into calls on the running Devserver and answers each with one line of JSON.
 * run_control_loop reads a line and passes it to handle, which splits it into words and either
 * answers at once or hands over to the method for that command. Those methods check the form of
 * the arguments and reply with a usage text when it is wrong; errors that come back from the
 * server are passed on as they are. The words are views into the line, so they are valid only
 * while that line is.
 */
#include "devserver/control_channel.h"

#include "devserver/channel_services.h"
#include "devserver/ws/lobby_chatter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <vector>

namespace devserver {
namespace {

// Runs of blanks count as one separator, and '\r' is among them, so a line that ended in "\r\n"
// leaves no stray character on its last word. A blank line gives no words. The views point into
// the line itself, which push_websocket and say_in_lobby rely on to find where their text starts.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// The writer escapes quotes and control characters, so a message that quotes user input still
// comes out as valid JSON on a single line, which the line-by-line protocol needs.
std::string json_object(const std::vector<std::pair<std::string, std::string>>& texts) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : texts) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

ControlChannel::Answer error_answer(const std::string& message) { return {json_object({{"error", message}})}; }

ControlChannel::Answer ok_answer() { return {"{}"}; }

std::string ports_json(const std::vector<NamedPort>& ports) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const NamedPort& port : ports) {
        writer.Key(port.name.data(), static_cast<rapidjson::SizeType>(port.name.size()));
        writer.Uint(port.port);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

// Commands without arguments match only when they stand alone; with extra words they fall through
// to the usage answer near the end. The other commands are matched by name, and their argument
// count is checked in their own branch or method.
ControlChannel::Answer ControlChannel::handle(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) {
        return error_answer("empty command");
    }
    const std::string_view command = words[0];
    if (command == "ping" && words.size() == 1) {
        return ok_answer();
    }
    if (command == "quit" && words.size() == 1) {
        return {"{}", true};
    }
    if (command == "ports" && words.size() == 1) {
        return {ports_json(server_.ports())};
    }
    if (command == "fault") {
        // A wrong word count and an unknown mode both leave this empty, so one usage answer covers
        // the two. An unknown server name is left for set_fault to report.
        const std::optional<FaultMode> mode = words.size() == 3 ? parse_fault_mode(words[2]) : std::nullopt;
        if (!mode) {
            return error_answer("usage: fault <server> <none|refuse|garbage|close>");
        }
        if (std::optional<std::string> error = server_.set_fault(words[1], *mode)) {
            return error_answer(*error);
        }
        return ok_answer();
    }
    if (command == "sms") {
        if (words.size() != 2) {
            return error_answer("usage: sms <phone>");
        }
        if (std::optional<std::string> code = server_.sms_outbox().last_code(words[1])) {
            return {json_object({{"code", *code}})};
        }
        return error_answer("no SMS code was sent to " + std::string(words[1]));
    }
    if (command == "ws") {
        return push_websocket(line);
    }
    if (command == "lobby") {
        return say_in_lobby(line);
    }
    if (command == "bots") {
        return seat_bots(words);
    }
    if (command == "table") {
        return report_table(words);
    }
    if (command == "deal") {
        return set_deal(words);
    }
    if (command == "drop") {
        return drop_connection(words);
    }
    // Reached only when one of these three came with extra words, as in "ping now"; the plain
    // forms have returned above.
    if (command == "ping" || command == "quit" || command == "ports") {
        return error_answer("usage: " + std::string(command));
    }
    return error_answer("unknown command \"" + std::string(command) + "\"");
}

// The text is the rest of the line as it stands, so that a malformed message can be pushed too.
ControlChannel::Answer ControlChannel::push_websocket(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    std::int32_t user_id = 0;
    // from_chars has to stop exactly at the end of the word, so "12x" is refused instead of being
    // read as 12.
    if (words.size() < 3 || std::from_chars(words[1].data(), words[1].data() + words[1].size(), user_id).ptr !=
                                words[1].data() + words[1].size()) {
        return error_answer("usage: ws <user id> <text>");
    }
    // The offset of the third word in the line: in "ws 12 a  b" it is 6, so the text is "a  b"
    // with both blanks kept. Joining the words again would lose the spacing.
    const std::size_t start = static_cast<std::size_t>(words[2].data() - line.data());
    std::string_view text = line.substr(start);
    // Only the end is trimmed, which also removes the '\r' that getline leaves on a "\r\n" line.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!server_.channel_services().websocket()->push(user_id, std::string(text))) {
        return error_answer("user " + std::to_string(user_id) + " is not logged on to the WebSocket service");
    }
    return ok_answer();
}

// Like `ws`, the text is the rest of the line as it stands.
ControlChannel::Answer ControlChannel::say_in_lobby(std::string_view line) {
    // The two-word forms are tried first. "lobby system hello" has three words and "system" is no
    // number, so it gets the usage answer and does not become a system line.
    const std::vector<std::string_view> words = split_words(line);
    LobbyChatter& chatter = server_.lobby_chatter();
    std::optional<std::string> error;
    std::int32_t user_id = 0;
    if (words.size() == 2 && words[1] == "system") {
        error = chatter.say_system();
    } else if (words.size() == 2 && words[1] == "bot") {
        error = chatter.say_bot();
    } else if (words.size() >= 3 && std::from_chars(words[1].data(), words[1].data() + words[1].size(), user_id).ptr ==
                                        words[1].data() + words[1].size()) {
        std::string_view text = line.substr(static_cast<std::size_t>(words[2].data() - line.data()));
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
            text.remove_suffix(1);
        }
        error = chatter.say(user_id, std::string(text));
    } else {
        return error_answer("usage: lobby <system|bot> or lobby <user id> <text>");
    }
    return error ? error_answer(*error) : ok_answer();
}

namespace {

// Accepts a whole decimal word from 0 to 65535. "7x" fails because parsing stops before the end,
// 65536 because it is out of range, and "-1" because an unsigned parse takes no sign.
std::optional<std::uint16_t> table_number(std::string_view word) {
    std::uint16_t table = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), table);
    return error == std::errc{} && end == word.data() + word.size() ? std::optional(table) : std::nullopt;
}

} // namespace

ControlChannel::Answer ControlChannel::seat_bots(const std::vector<std::string_view>& words) {
    const std::optional<std::uint16_t> table = words.size() == 3 ? table_number(words[2]) : std::nullopt;
    // A table word that is present but unreadable must be refused here; otherwise it would reach
    // the server as an empty optional, which means that no table was named.
    if ((words.size() != 2 && words.size() != 3) || (words.size() == 3 && !table)) {
        return error_answer("usage: bots <room> [<table>]");
    }
    const std::variant<std::uint16_t, std::string> seated = server_.seat_bots(words[1], table);
    // The server answers with either a table number or an error text, and the type held by the
    // variant tells which.
    if (const std::string* error = std::get_if<std::string>(&seated)) {
        return error_answer(*error);
    }
    return {"{\"table\":" + std::to_string(std::get<std::uint16_t>(seated)) + "}"};
}

// Checks the whole command before it calls the server, so a malformed seed or wall changes
// nothing.
ControlChannel::Answer ControlChannel::set_deal(const std::vector<std::string_view>& words) {
    const char* usage = "usage: deal <room> <table> <seed|-> [<wall: 288 hex digits>]";
    // The size test comes first because words[2] here and words[3] below exist only with four
    // words or more.
    const std::optional<std::uint16_t> table = words.size() >= 4 ? table_number(words[2]) : std::nullopt;
    if (!table || words.size() > 5) {
        return error_answer(usage);
    }
    // Stays empty for "-", which keeps it distinct from the valid seed 0.
    std::optional<std::uint64_t> seed;
    if (words[3] != "-") {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), value);
        if (error != std::errc{} || end != words[3].data() + words[3].size()) {
            return error_answer(usage);
        }
        seed = value;
    }
    std::vector<std::uint8_t> wall;
    if (words.size() == 5) {
        const std::string_view hex = words[4];
        // The loop below reads two digits at a time, so an odd length would make it read past the
        // end of the word.
        if (hex.size() % 2 != 0) {
            return error_answer(usage);
        }
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            std::uint8_t tile = 0;
            // Each pair is one tile byte: "1f05" gives 31 and 5. The end check refuses a pair such
            // as "1g", where parsing stops after the first digit. The number of tiles is not
            // compared with anything here.
            const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, tile, 16);
            if (error != std::errc{} || end != hex.data() + i + 2) {
                return error_answer(usage);
            }
            wall.push_back(tile);
        }
    }
    const std::variant<std::uint16_t, std::string> set = server_.set_next_deal(words[1], *table, seed, wall);
    if (const std::string* error = std::get_if<std::string>(&set)) {
        return error_answer(*error);
    }
    return {"{\"table\":" + std::to_string(std::get<std::uint16_t>(set)) + "}"};
}

// The room name goes to the server unchecked; only the user id is parsed here.
ControlChannel::Answer ControlChannel::drop_connection(const std::vector<std::string_view>& words) {
    std::int32_t user_id = 0;
    if (words.size() != 3 || std::from_chars(words[2].data(), words[2].data() + words[2].size(), user_id).ptr !=
                                 words[2].data() + words[2].size()) {
        return error_answer("usage: drop <room> <user id>");
    }
    if (std::optional<std::string> error = server_.drop_room_connection(words[1], user_id)) {
        return error_answer(*error);
    }
    return ok_answer();
}

ControlChannel::Answer ControlChannel::report_table(const std::vector<std::string_view>& words) {
    const std::optional<std::uint16_t> table = words.size() == 3 ? table_number(words[2]) : std::nullopt;
    if (!table) {
        return error_answer("usage: table <room> <table>");
    }
    // The report is read in one call, and the JSON below is built from that result alone.
    const std::variant<TableReport, std::string> read = server_.table_report(words[1], *table);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        return error_answer(*error);
    }
    const TableReport& report = std::get<TableReport>(read);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("playing");
    writer.Bool(report.playing);
    writer.Key("hands");
    writer.Uint64(report.hands_played);
    writer.Key("chairs");
    writer.StartArray();
    for (std::int32_t id : report.chairs) {
        writer.Int(id);
    }
    writer.EndArray();
    // The key is written in both cases, with null when there are no scores, so a reader can tell
    // "none yet" from a hand that scored zeros.
    writer.Key("last");
    if (report.last_scores) {
        writer.StartArray();
        for (std::int64_t score : *report.last_scores) {
            writer.Int64(score);
        }
        writer.EndArray();
    } else {
        writer.Null();
    }
    writer.Key("refused");
    writer.Int(report.refused_moves);
    writer.Key("series_over");
    writer.Bool(report.series_over);
    writer.EndObject();
    return {std::string(buffer.GetString(), buffer.GetSize())};
}

void run_control_loop(std::istream& in, std::ostream& out, ControlChannel& channel) {
    std::string line;
    while (std::getline(in, line)) {
        const ControlChannel::Answer answer = channel.handle(line);
        // Flushed after each answer, because a program at the other end of a pipe may wait for it
        // before it sends its next command.
        out << answer.json << '\n' << std::flush;
        // Checked after the write, so "quit" gets its answer too.
        if (answer.quit) {
            return;
        }
    }
}

} // namespace devserver
