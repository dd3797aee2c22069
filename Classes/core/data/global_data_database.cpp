// The per-user local database of the global data: the file and its swap between users, the schema, the
// settings and every stored table. Values always travel as bound parameters.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include "core/data/global_data.h"
#include "core/data/local_database_file.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace {

constexpr std::array<const char*, 13> kSchema = {
    "create table lobby(address text, port text);",
    "create table accouts(username text, password text);",
    "create table gamerule(id integer, rule text);",
    "create table notice2(id integer, type integer, title text, content text, date text);",
    "create table config(key text, value text);",
    "create unique index idx_config_key on config(key);",
    "create table version(key text, value text);",
    "create unique index idx_version_key on version(key);",
    "create table gamehis(gametime integer, kindid integer, passwd integer, nick0 text, score0 integer, nick1 "
    "text, score1 integer, nick2 text, score2 integer, nick3 text, score3 integer);",
    "create unique index idx_time_key on gamehis(gametime);",
    "create table payrecords2(userid integer, receipt text, orderid text);",
    "create table gameround(key text, value text);",
    "create table chathistory(numid integer, chattype integer, voicetime integer, msg text, chattime integer, "
    "fromnumid integer);",
};

/// A stored password of this length or more is a digest already.
constexpr size_t kDigestLength = 32;

std::string format_float(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

/// "%d" of the stored text; the default when the text holds no number.
int parse_int(const std::string& text, int fallback) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? fallback : static_cast<int>(value);
}

/// "%f" of a stored volume, kept within 0..1; the default when the text holds no number.
float parse_volume(const std::string& text, float fallback) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || std::isnan(value)) return fallback;
    return std::fmin(1.0f, std::fmax(0.0f, value));
}

std::string writable_file(const std::string& name) {
    return engine::Director::instance().files().writable_path() + name;
}

std::string user_file(int user_id) { return writable_file(std::to_string(user_id) + ".db"); }

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool rename_file(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

struct_bill_data bill_from(const class_sqlite_row& row) {
    struct_bill_data bill;
    bill.gametime = row.integer(0);
    bill.kindid = row.integer(1);
    bill.passwd = row.integer(2);
    bill.nick0 = row.text(3);
    bill.score0 = row.integer(4);
    bill.nick1 = row.text(5);
    bill.score1 = row.integer(6);
    bill.nick2 = row.text(7);
    bill.score2 = row.integer(8);
    bill.nick3 = row.text(9);
    bill.score3 = row.integer(10);
    return bill;
}

} // namespace

std::string class_global_data::database_path() const {
    return writable_file(db_file_name.empty() ? std::string(kDatabaseFileName) : db_file_name);
}

void class_global_data::init() {
    load_addresses();
    std::string path = database_path();
    engine::log("db path=%s", path.c_str());
    int rc = open_local_database(database, path);
    if (rc != SQLITE_OK) {
        engine::log("%s open fail(%d)", path.c_str(), rc);
    } else {
        for (const char* statement : kSchema) database.run_schema(statement);
    }
    load_settings();
    friends.clear();
    friend_list_stale = 1;
    if (chat_history.empty()) get_history_msg(chat_history);
    bills.clear();
    broadcasts.clear();
}

void class_global_data::load_settings() {
    music_volume = parse_volume(get_config_value("music_volume", "1"), 1.0f);
    effects_volume = parse_volume(get_config_value("effects_volume", "1"), 1.0f);
    dub = parse_int(get_config_value("dub", "1"), 1);
    room_default = parse_int(get_config_value("room_default", "1"), 1);
    share_today = parse_int(get_config_value("share_today", "0"), 0);
    comment_version = parse_int(get_config_value("comment_version", "0"), 0);
    sign_day = parse_int(get_config_value("sign_day", "0"), 0);
    share_day = parse_int(get_config_value("share_day", "0"), 0);
    notice_day = parse_int(get_config_value("notice_day", "0"), 0);
    sign_index = parse_int(get_config_value("sign_index", "0"), 0);
}

int class_global_data::switch_db(int user_id) {
    if (user_id == user_data.user_id) return 1;
    int rc = database.close();
    if (rc != SQLITE_OK) {
        engine::log("db close fail(%d)", rc);
        return 0;
    }
    std::string current = writable_file(kDatabaseFileName);
    if (file_exists(current) && !rename_file(current, user_file(user_data.user_id))) {
        // Moving the new user's file over the old user's would destroy it: stay with the old one.
        engine::log("db rename fail %s", current.c_str());
        init();
        return 0;
    }
    std::string next = user_file(user_id);
    if (file_exists(next)) rename_file(next, current);
    friend_red_flags = 0;
    chat_history.clear();
    friend_requests.clear();
    unread_friends.clear();
    init();
    return 1;
}

void class_global_data::execute_sql(const std::string& sql) {
    if (sql.empty() || !database.is_open()) return;
    database.run_verbatim(sql);
}

std::string class_global_data::get_config_value(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    database.query("select value from config where key = ?;", {key}, [&](const class_sqlite_row& row) {
        value = row.text(0);
        return false;
    });
    return value;
}

void class_global_data::set_config_value(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    database.atomically([&] {
        return database.run("delete from config where key = ?;", {key}) &&
               database.run("insert into config(key, value) values(?, ?);", {key, value});
    });
}

std::string class_global_data::get_version_value(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    database.query("select value from version where key = ?;", {key}, [&](const class_sqlite_row& row) {
        value = row.text(0);
        return false;
    });
    return value;
}

void class_global_data::set_version_value(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    database.atomically([&] {
        return database.run("delete from version where key = ?;", {key}) &&
               database.run("insert into version(key, value) values(?, ?);", {key, value});
    });
}

void class_global_data::save() {
    set_config_value("music_volume", format_float(music_volume));
    set_config_value("effects_volume", format_float(effects_volume));
    set_config_value("dub", std::to_string(dub));
}

void class_global_data::set_room_default(int value) {
    room_default = value;
    set_config_value("room_default", std::to_string(value));
}

void class_global_data::set_share_today(int value) {
    share_today = value;
    set_config_value("share_today", std::to_string(value));
}

void class_global_data::set_share_day(int value) {
    share_day = value;
    set_config_value("share_day", std::to_string(value));
}

void class_global_data::set_notice_day(int value) {
    notice_day = value;
    set_config_value("notice_day", std::to_string(value));
}

void class_global_data::set_comment_version(int value) {
    comment_version = value;
    set_config_value("comment_version", std::to_string(value));
}

void class_global_data::get_local_accout(std::string& account, std::string& password) {
    account.clear();
    password.clear();
    database.query(
        "select username, password from accouts order by rowid limit 1;", {}, [&](const class_sqlite_row& row) {
            account = row.text(0);
            password = row.text(1);
            return false;
        });
}

void class_global_data::set_local_accout(const std::string& account, const std::string& password) {
    std::string stored = password.size() >= kDigestLength ? password : class_tools::md5(password);
    database.atomically([&] {
        return database.run("delete from accouts;") &&
               database.run("insert into accouts(username, password) values(?, ?);", {account, stored});
    });
}

void class_global_data::set_last_notice(int id, int type, const std::string& title, const std::string& content,
                                        const std::string& /*date*/) {
    database.run("insert into notice2(id, type, title, content, date) values(?, ?, ?, ?, date('now'));",
                 {int64_t{id}, int64_t{type}, title, content});
}

void class_global_data::get_last_notice(int& id, int& type, std::string& title, std::string& content,
                                        std::string& date) {
    id = 0;
    type = 0;
    content.clear();
    database.query("select id, type, title, content, date from notice2 order by rowid desc limit 1;",
                   {},
                   [&](const class_sqlite_row& row) {
                       id = row.integer(0);
                       type = row.integer(1);
                       title = row.text(2);
                       content = row.text(3);
                       date = row.text(4);
                       return false;
                   });
}

void class_global_data::get_all_notice(std::vector<struct_notice_data>& notices) {
    if (!database.is_open()) return;
    notices.clear();
    database.query(
        "select id, type, title, content, date from notice2 order by rowid;", {}, [&](const class_sqlite_row& row) {
            notices.push_back({row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4)});
            return true;
        });
}

void class_global_data::add_game_his(const struct_bill_data& bill) {
    database.run(
        "insert into gamehis(gametime, kindid, passwd, nick0, score0, nick1, score1, nick2, score2, nick3, "
        "score3) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
        {int64_t{bill.gametime},
         int64_t{bill.kindid},
         int64_t{bill.passwd},
         bill.nick0,
         int64_t{bill.score0},
         bill.nick1,
         int64_t{bill.score1},
         bill.nick2,
         int64_t{bill.score2},
         bill.nick3,
         int64_t{bill.score3}});
}

int class_global_data::get_game_his() {
    int64_t last = bills.empty() ? 0 : bills.back().gametime;
    database.query(
        "select gametime, kindid, passwd, nick0, score0, nick1, score1, nick2, score2, nick3, score3 "
        "from gamehis where gametime > ? order by gametime;",
        {last},
        [&](const class_sqlite_row& row) {
            bills.push_back(bill_from(row));
            return true;
        });
    if (bills.size() > static_cast<size_t>(kMaxStoredBills)) {
        int64_t oldest_kept = bills[bills.size() - static_cast<size_t>(kMaxStoredBills)].gametime;
        database.run("delete from gamehis where gametime < ?;", {oldest_kept});
    }
    if (int rounds = get_game_round()) return rounds;
    post(kMsgUpdateBill);
    return 0;
}

void class_global_data::add_game_round(const std::string& key, const std::string& value) {
    database.run("insert into gameround(key, value) values(?, ?);", {key, value});
}

void class_global_data::del_game_round(const std::string& key) {
    database.run("delete from gameround where key = ?;", {key});
}

int class_global_data::get_game_round() {
    std::vector<std::pair<std::string, std::string>> rounds;
    database.query("select key, value from gameround order by rowid;", {}, [&](const class_sqlite_row& row) {
        rounds.emplace_back(row.text(0), row.text(1));
        return true;
    });
    if (rounds.empty()) return 0;
    if (!ws_link_ || !ws_link_->ws_connected()) return 0;
    database.run("delete from gameround;");

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("cmd");
    writer.String("fgamehis");
    writer.Key("type");
    writer.String("friend");
    writer.Key("roundkeys");
    writer.StartArray();
    for (const auto& round : rounds) writer.Int64(std::strtoll(round.first.c_str(), nullptr, 10));
    writer.EndArray();
    writer.Key("pwds");
    writer.StartArray();
    for (const auto& round : rounds) writer.Int64(std::strtoll(round.second.c_str(), nullptr, 10));
    writer.EndArray();
    writer.EndObject();
    ws_link_->ws_send_text(buffer.GetString());
    return 1;
}

std::string class_global_data::get_rule_value(int kind_id, const std::string& fallback) {
    auto cached = rule_cache.find(kind_id);
    if (cached != rule_cache.end()) return cached->second;
    if (!database.is_open()) return fallback;
    std::string rule = fallback;
    database.query("select rule from gamerule where id = ? order by rowid limit 1;",
                   {int64_t{kind_id}},
                   [&](const class_sqlite_row& row) {
                       rule = row.text(0);
                       return false;
                   });
    rule_cache[kind_id] = rule;
    return rule;
}

void class_global_data::set_rule_value(int kind_id, const std::string& rule) {
    auto cached = rule_cache.find(kind_id);
    if (cached != rule_cache.end() && cached->second == rule) return;
    rule_cache[kind_id] = rule;
    database.atomically([&] {
        return database.run("delete from gamerule where id = ?;", {int64_t{kind_id}}) &&
               database.run("insert into gamerule(id, rule) values(?, ?);", {int64_t{kind_id}, rule});
    });
}

void class_global_data::set_history_msg(const struct_history_msg& msg) {
    database.run(
        "insert into chathistory(numid, chattype, voicetime, msg, chattime, fromnumid) "
        "values(?, ?, ?, ?, ?, ?);",
        {int64_t{msg.numid},
         int64_t{msg.chattype},
         int64_t{msg.voicetime},
         msg.msg,
         int64_t{msg.chattime},
         int64_t{msg.fromnumid}});
}

void class_global_data::delete_history_msg(int numid) {
    database.run("delete from chathistory where numid = ?;", {int64_t{numid}});
}

void class_global_data::get_history_msg(std::map<int, std::vector<struct_history_msg>>& history) {
    history.clear();
    database.query("select numid, chattype, voicetime, msg, chattime, fromnumid from chathistory order by rowid;",
                   {},
                   [&](const class_sqlite_row& row) {
                       int numid = row.integer(0);
                       if (history.count(numid)) return true;
                       history[numid].push_back(
                           {numid, row.integer(1), row.integer(2), row.text(3), row.integer(4), row.integer(5)});
                       return true;
                   });
}

int class_global_data::insert_payment_error(int user_id, const std::string& receipt, const std::string& order_id) {
    if (user_id == 0 || receipt.empty() || !database.is_open()) return 0;
    bool stored = database.run("insert into payrecords2(userid, receipt, orderid) values(?, ?, ?);",
                               {int64_t{user_id}, receipt, order_id});
    return stored ? 1 : 0;
}

int class_global_data::select_payment_error(int user_id, std::string& receipt, std::string& order_id) {
    receipt.clear();
    order_id.clear();
    if (user_id == 0 || !database.is_open()) return 0;
    database.query("select receipt, orderid from payrecords2 where userid = ? order by rowid limit 1;",
                   {int64_t{user_id}},
                   [&](const class_sqlite_row& row) {
                       receipt = row.text(0);
                       order_id = row.text(1);
                       return false;
                   });
    return 1;
}

int class_global_data::remove_payment_error(int user_id, const std::string& receipt) {
    if (user_id == 0 || receipt.empty() || !database.is_open()) return 0;
    database.run("delete from payrecords2 where userid = ? and receipt = ?;", {int64_t{user_id}, receipt});
    return 1;
}

std::string class_global_data::get_update_address() {
    std::string address;
    database.query("select address from updateurl order by rowid limit 1;", {}, [&](const class_sqlite_row& row) {
        address = row.text(0);
        return false;
    });
    return address;
}

void class_global_data::set_update_address(const std::string& address) {
    database.atomically([&] {
        return database.run("delete from updateurl;") &&
               database.run("insert into updateurl(address) values(?);", {address});
    });
}

void class_global_data::get_lobby_address(std::string& address, int& port) {
    address.clear();
    port = 0;
    database.query("select address, port from lobby order by rowid limit 1;", {}, [&](const class_sqlite_row& row) {
        address = row.text(0);
        port = parse_int(row.text(1), 0);
        return false;
    });
}

void class_global_data::set_lobby_address(const std::string& address, int port) {
    database.atomically([&] {
        return database.run("delete from lobby;") &&
               database.run("insert into lobby(address, port) values(?, ?);", {address, std::to_string(port)});
    });
}
