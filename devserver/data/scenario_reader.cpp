#include "devserver/data/scenario_reader.h"

#include "devserver/common/checked_json.h"
#include "devserver/common/gbk_text.h"
#include "devserver/common/product_constants.h"
#include "devserver/data/room_card.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace devserver {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// Name slots of the logon server's records hold 32 GBK bytes with the terminating NUL.
constexpr std::size_t kMaxNameGbkBytes = 31;
constexpr std::size_t kMaxRoomDescGbkBytes = 127;
// A stored password of 32 characters or more is taken by the client for a digest.
constexpr std::size_t kMaxPasswordBytes = 31;
constexpr std::size_t kMaxAccountBytes = 31;
constexpr int kMaxRoomId = 999;
// The room list travels in one packet of 64-byte records.
constexpr std::size_t kMaxRooms = 32;
constexpr int kMaxTables = 255;

bool is_decimal(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_printable_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool is_phone_number(std::string_view text) {
    return text.size() == 11 && text[0] == '1' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class ScenarioParser {
public:
    explicit ScenarioParser(JsonProblems& problems) : problems_(problems) {}

    Scenario read(const rapidjson::Value& root) {
        Scenario scenario;
        JsonObjectReader top(root, "", problems_);
        if (const rapidjson::Value* versions = top.object("versions", false)) {
            scenario.versions = read_versions(JsonObjectReader(*versions, top.path_of("versions"), problems_));
        }
        if (const rapidjson::Value* sql = top.array("config_sql", false)) {
            read_sql(*sql, top.path_of("config_sql"), scenario.config_sql);
        }
        if (const rapidjson::Value* accounts = top.array("accounts", false)) {
            read_accounts(*accounts, top.path_of("accounts"), scenario.accounts);
        }
        if (const rapidjson::Value* rooms = top.array("rooms", false)) {
            read_rooms(*rooms, top.path_of("rooms"), scenario.rooms);
        }
        if (const rapidjson::Value* notices = top.array("notices", false)) {
            read_notices(*notices, top.path_of("notices"), scenario.notices);
        }
        if (const rapidjson::Value* rounds = top.array("game_rounds", false)) {
            read_game_rounds(*rounds, top.path_of("game_rounds"), scenario);
        }
        if (const rapidjson::Value* links = top.object("links", false)) {
            read_links(*links, top.path_of("links"), scenario.links);
        }
        top.finish();
        return scenario;
    }

private:
    std::optional<std::string> decimal(JsonObjectReader& reader, const char* key) {
        std::optional<std::string> text = reader.optional_text(key);
        if (text && !is_decimal(*text)) {
            problems_.report(reader.path_of(key), "must be a string of digits such as \"101\"");
        }
        return text;
    }

    /// Checks that the UTF-8 text has a GBK form of 1 to `max_bytes` bytes.
    void check_gbk(const std::string& text, const std::string& path, std::size_t max_bytes, bool may_be_empty) {
        const std::optional<std::string> gbk = utf8_to_gbk(text);
        if (!gbk) {
            problems_.report(path, "holds a character that GBK cannot encode");
        } else if (gbk->empty() && !may_be_empty) {
            problems_.report(path, "must not be empty");
        } else if (gbk->size() > max_bytes) {
            problems_.report(
                path,
                "is " + std::to_string(gbk->size()) + " bytes in GBK, at most " + std::to_string(max_bytes) + " fit");
        }
    }

    void check_ascii(const std::string& text, const std::string& path, std::size_t max_bytes) {
        if (text.empty() || text.size() > max_bytes || !is_printable_ascii(text)) {
            problems_.report(path, "must be 1 to " + std::to_string(max_bytes) + " printable ASCII characters");
        }
    }

    ScenarioVersions read_versions(JsonObjectReader reader) {
        ScenarioVersions versions;
        versions.bv = decimal(reader, "bv").value_or(versions.bv);
        versions.mv = decimal(reader, "mv");
        versions.av = decimal(reader, "av");
        versions.lv = decimal(reader, "lv");
        reader.finish();
        return versions;
    }

    void read_sql(const rapidjson::Value& array, const std::string& path, std::vector<std::string>& sql) {
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = element_path(path, i);
            std::optional<std::string> statement = element_text(array[i], at, problems_);
            if (statement && statement->empty()) {
                problems_.report(at, "must not be empty");
            }
            sql.push_back(statement.value_or(std::string{}));
        }
    }

    void read_accounts(const rapidjson::Value& array, const std::string& path, std::vector<ScenarioAccount>& accounts) {
        std::vector<std::string> paths;
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            paths.push_back(element_path(path, i));
            accounts.push_back(read_account(JsonObjectReader(array[i], paths.back(), problems_)));
        }
        std::set<std::int32_t> ids;
        std::set<std::string> names, phones;
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            const ScenarioAccount& account = accounts[i];
            if (!ids.insert(account.id).second) {
                problems_.report(member_path(paths[i], "id"), "repeats the id " + std::to_string(account.id));
            }
            if (!names.insert(account.account).second) {
                problems_.report(member_path(paths[i], "account"), "repeats the account \"" + account.account + "\"");
            }
            if (account.phone && !phones.insert(*account.phone).second) {
                problems_.report(member_path(paths[i], "phone"), "repeats the phone number " + *account.phone);
            }
        }
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            const std::string friends_path = member_path(paths[i], "friends");
            std::set<std::int32_t> seen;
            for (std::size_t f = 0; f < accounts[i].friends.size(); ++f) {
                const std::int32_t id = accounts[i].friends[f];
                const std::string at = element_path(friends_path, f);
                if (id == accounts[i].id) {
                    problems_.report(at, "names the account itself");
                } else if (!ids.contains(id)) {
                    problems_.report(at, "names no account of the scenario (" + std::to_string(id) + ")");
                } else if (!seen.insert(id).second) {
                    problems_.report(at, "repeats the friend " + std::to_string(id));
                }
            }
        }
    }

    ScenarioAccount read_account(JsonObjectReader reader) {
        ScenarioAccount account;
        account.id = static_cast<std::int32_t>(reader.integer("id", 1, kInt32Max));
        account.account = reader.text("account");
        check_ascii(account.account, reader.path_of("account"), kMaxAccountBytes);
        account.password = reader.text("password");
        check_ascii(account.password, reader.path_of("password"), kMaxPasswordBytes);
        account.nickname = reader.text("nickname");
        check_gbk(account.nickname, reader.path_of("nickname"), kMaxNameGbkBytes, false);
        account.gender = static_cast<int>(reader.integer_or("gender", 0, 0, 1));
        account.face_id = static_cast<int>(reader.integer_or("face_id", 0, 0, 65535));
        account.gold = reader.integer_or("gold", 0, 0, kInt64Max);
        account.score = reader.integer_or("score", 0, kInt64Min, kInt64Max);
        account.charm = reader.integer_or("charm", 0, kInt64Min, kInt64Max);
        account.diamonds = static_cast<std::int32_t>(reader.integer_or("diamonds", 0, 0, kInt32Max));
        account.gift = static_cast<std::int32_t>(reader.integer_or("gift", 0, 0, kInt32Max));
        account.ticket = static_cast<std::int32_t>(reader.integer_or("ticket", 0, 0, kInt32Max));
        account.experience = static_cast<std::int32_t>(reader.integer_or("experience", 0, 0, kInt32Max));
        account.phone = reader.optional_text("phone");
        if (account.phone && !is_phone_number(*account.phone)) {
            problems_.report(reader.path_of("phone"), "must be 11 digits starting with 1");
        }
        if (const rapidjson::Value* friends = reader.array("friends", false)) {
            for (rapidjson::SizeType i = 0; i < friends->Size(); ++i) {
                const std::optional<std::int64_t> id =
                    element_integer((*friends)[i], element_path(reader.path_of("friends"), i), 1, kInt32Max, problems_);
                account.friends.push_back(static_cast<std::int32_t>(id.value_or(0)));
            }
        }
        reader.finish();
        return account;
    }

    void read_rooms(const rapidjson::Value& array, const std::string& path, std::vector<ScenarioRoom>& rooms) {
        std::set<std::pair<int, int>> seen;
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = element_path(path, i);
            if (i == kMaxRooms) {
                problems_.report(at, "is one room too many: the room list holds " + std::to_string(kMaxRooms));
                return;
            }
            rooms.push_back(read_room(JsonObjectReader(array[i], at, problems_)));
            if (!seen.insert({rooms.back().kind, rooms.back().id}).second) {
                problems_.report(member_path(at, "id"),
                                 "repeats the room " + std::to_string(rooms.back().id) + " of game " +
                                     std::to_string(rooms.back().kind));
            }
        }
    }

    ScenarioRoom read_room(JsonObjectReader reader) {
        ScenarioRoom room;
        room.kind = static_cast<int>(reader.integer("kind", 0, kInt32Max));
        if (!problems_.any() && room.kind != kMahjongKind && room.kind != kBullKind) {
            problems_.report(reader.path_of("kind"), "must be 207 (mahjong) or 103 (bull)");
        }
        room.id = static_cast<int>(reader.integer("id", 1, kMaxRoomId));
        room.name = reader.text("name");
        check_gbk(room.name, reader.path_of("name"), kMaxNameGbkBytes, false);
        room.type = static_cast<int>(reader.integer_or("type", 1, 1, 5));
        room.online = static_cast<int>(reader.integer_or("online", 0, 0, kInt32Max));
        room.desc = reader.optional_text("desc").value_or(std::string{});
        check_gbk(room.desc, reader.path_of("desc"), kMaxRoomDescGbkBytes, true);
        room.desc2 = reader.optional_text("desc2").value_or(std::string{});
        check_gbk(room.desc2, reader.path_of("desc2"), kMaxRoomDescGbkBytes, true);
        if (const rapidjson::Value* limits = reader.object("limits", false)) {
            room.limits = read_limits(JsonObjectReader(*limits, reader.path_of("limits"), problems_));
        }
        room.tables = static_cast<int>(reader.integer_or("tables", room.tables, 1, kMaxTables));
        room.base_point = reader.integer_or("base_point", room.base_point, 1, kInt32Max);
        if (!problems_.any() && !room_card_gbk(room)) {
            problems_.report(reader.path_of("desc2"), "with desc does not fit the room card's 511 bytes");
        }
        reader.finish();
        return room;
    }

    RoomLimits read_limits(JsonObjectReader reader) {
        RoomLimits limits;
        limits.min_score = reader.optional_integer("min_score", 0, kInt32Max);
        limits.max_score = reader.optional_integer("max_score", 0, kInt32Max);
        limits.min_gold = reader.optional_integer("min_gold", 0, kInt32Max);
        limits.max_gold = reader.optional_integer("max_gold", 0, kInt32Max);
        limits.min_charm = reader.optional_integer("min_charm", 0, kInt32Max);
        limits.max_charm = reader.optional_integer("max_charm", 0, kInt32Max);
        const auto check_pair =
            [&](const std::optional<std::int64_t>& min, const std::optional<std::int64_t>& max, const char* max_key) {
                if (min && max && *min > *max) {
                    problems_.report(reader.path_of(max_key), "is below its minimum");
                }
            };
        check_pair(limits.min_score, limits.max_score, "max_score");
        check_pair(limits.min_gold, limits.max_gold, "max_gold");
        check_pair(limits.min_charm, limits.max_charm, "max_charm");
        reader.finish();
        return limits;
    }

    void read_notices(const rapidjson::Value& array, const std::string& path, std::vector<ScenarioNotice>& notices) {
        std::set<int> ids;
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = element_path(path, i);
            JsonObjectReader reader(array[i], at, problems_);
            ScenarioNotice notice;
            notice.id = static_cast<int>(reader.integer("id", 1, kInt32Max));
            notice.type = static_cast<int>(reader.integer_or("type", 0, 0, kInt32Max));
            notice.title = reader.text("title");
            notice.content = reader.text("content");
            notice.date = reader.text("date");
            reader.finish();
            if (!ids.insert(notice.id).second) {
                problems_.report(member_path(at, "id"), "repeats the notice " + std::to_string(notice.id));
            }
            notices.push_back(std::move(notice));
        }
    }

    void read_game_rounds(const rapidjson::Value& array, const std::string& path, Scenario& scenario) {
        std::set<std::int32_t> accounts;
        for (const ScenarioAccount& account : scenario.accounts) accounts.insert(account.id);
        std::set<std::pair<std::int64_t, std::int64_t>> rounds;
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            const std::string at = element_path(path, i);
            JsonObjectReader reader(array[i], at, problems_);
            ScenarioGameRound round;
            round.key = reader.integer("key", 1, kInt32Max);
            round.table_number = reader.integer("table", 1, kInt32Max);
            round.kind = static_cast<int>(reader.integer_or("kind", kMahjongKind, kBullKind, kMahjongKind));
            if (round.kind != kMahjongKind && round.kind != kBullKind) {
                problems_.report(reader.path_of("kind"), "must be 207 (mahjong) or 103 (bull)");
            }
            if (reader.has("finished")) {
                const rapidjson::Value& finished = array[i]["finished"];
                if (finished.IsBool()) {
                    round.finished = finished.GetBool();
                } else {
                    problems_.report(reader.path_of("finished"), "must be true or false");
                }
            }
            if (const rapidjson::Value* players = reader.array("players", true)) {
                const std::string players_path = reader.path_of("players");
                if (players->Size() < 1 || players->Size() > kRoundSeats) {
                    problems_.report(players_path, "must hold 1 to 4 players");
                }
                for (rapidjson::SizeType p = 0; p < players->Size(); ++p) {
                    const std::string player_at = element_path(players_path, p);
                    JsonObjectReader player((*players)[p], player_at, problems_);
                    ScenarioRoundPlayer seat;
                    seat.id = static_cast<std::int32_t>(player.integer("id", 1, kInt32Max));
                    seat.score = static_cast<std::int32_t>(player.integer_or("score", 0, -kInt32Max, kInt32Max));
                    player.finish();
                    if (seat.id != 0 && !accounts.count(seat.id)) {
                        problems_.report(member_path(player_at, "id"), "names no account of the scenario");
                    }
                    round.players.push_back(seat);
                }
            }
            reader.finish();
            if (!rounds.insert({round.key, round.table_number}).second) {
                problems_.report(at,
                                 "repeats the round " + std::to_string(round.key) + " of table " +
                                     std::to_string(round.table_number));
            }
            scenario.game_rounds.push_back(std::move(round));
        }
    }

    void read_links(const rapidjson::Value& object, const std::string& path,
                    std::map<std::string, std::string>& links) {
        JsonObjectReader reader(object, path, problems_);
        for (const char* key : {"share", "invite", "store", "support"}) {
            if (std::optional<std::string> link = reader.optional_text(key)) {
                if (link->empty()) {
                    problems_.report(reader.path_of(key), "must not be empty");
                }
                links[key] = *link;
            }
        }
        reader.finish();
    }

    JsonProblems& problems_;
};

} // namespace

std::uint32_t RoomLimits::flags() const {
    return (min_score ? kLimitMinScore : 0u) | (max_score ? kLimitMaxScore : 0u) | (min_gold ? kLimitMinGold : 0u) |
           (max_gold ? kLimitMaxGold : 0u) | (min_charm ? kLimitMinCharm : 0u) | (max_charm ? kLimitMaxCharm : 0u);
}

ScenarioOrError read_scenario_text(std::string_view text, std::string_view source) {
    JsonProblems problems{std::string(source)};
    rapidjson::Document document;
    if (!parse_json(text, document, problems)) {
        return {std::nullopt, problems.message()};
    }
    Scenario scenario = ScenarioParser(problems).read(document);
    if (problems.any()) {
        return {std::nullopt, problems.message()};
    }
    return {std::move(scenario), {}};
}

ScenarioOrError read_scenario_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, file.string() + ": cannot be read"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return {std::nullopt, file.string() + ": cannot be read"};
    }
    return read_scenario_text(text.str(), file.string());
}

} // namespace devserver
