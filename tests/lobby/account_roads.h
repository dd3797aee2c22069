#pragma once
// What the lobby's ways into the account panels need besides the driven lobby: scenarios written for one test,
// the topmost of several nodes of one name, a node's enabled state, the SMS code the devserver sent, and the
// client's own database read from outside.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "lobby_drive.h"
#include "temp_folder.h"

namespace account_roads {

using lobby_drive::DrivenNode;
using lobby_drive::Lobby;
using lobby_drive::Match;

/// A scenario file in a temporary folder of its own holding `json`; removed with the object.
class ScenarioFile {
public:
    explicit ScenarioFile(const std::string& json) { std::ofstream(path_) << json; }
    std::string path() const { return path_.string(); }

private:
    testing_support::TempFolder folder_{"wlqp-roads-"};
    std::filesystem::path path_ = folder_.path() / "scenario.json";
};

/// A text as the player reads it, whatever line breaks its box put in.
inline Match reading(std::string text) {
    return [text](const DrivenNode& n) { return Lobby::unwrapped(n.text) == text; };
}

/// Panels open over one another: the last of the nodes in drawing order is the one a player sees.
inline std::optional<DrivenNode> topmost(Lobby& lobby, const Match& match) {
    auto nodes = lobby.all(match);
    if (nodes.empty()) return std::nullopt;
    return nodes.back();
}

/// Taps the topmost node that matches, once it is on screen and stands still.
inline bool tap_top(Lobby& lobby, const Match& match) {
    if (!lobby.wait_for(match) || !lobby.settled(match)) return false;
    auto node = topmost(lobby, match);
    return node && lobby.tap(*node);
}

/// Taps a point of a node at a fraction of its width (a slider's track).
inline bool tap_at(Lobby& lobby, const DrivenNode& n, float fraction) {
    return lobby.command("tap " + std::to_string(static_cast<int>(n.x + n.w * fraction)) + " " +
                         std::to_string(static_cast<int>(n.y + n.h / 2))) == "{}";
}

/// The "enabled" member of the first touchable node named `name`; nothing when it is not on screen.
inline std::optional<bool> enabled(Lobby& lobby, const std::string& name) {
    rapidjson::Document tree;
    tree.Parse(lobby.command("tree").c_str());
    if (!tree.IsObject() || !tree.HasMember("nodes")) return std::nullopt;
    for (const auto& n : tree["nodes"].GetArray())
        if (n.HasMember("name") && name == n["name"].GetString() && n.HasMember("enabled"))
            return n["enabled"].GetBool();
    return std::nullopt;
}

/// Replaces the text of a field with `text`.
inline bool fill(Lobby& lobby, const std::string& field, const std::string& text) {
    if (!tap_top(lobby, lobby_drive::named(field))) return false;
    lobby.command("erase 64");
    return lobby.command("type " + text) == "{}";
}

/// The last SMS code the devserver sent to `phone`, or "" when none was sent.
inline std::string sms_code(Lobby& lobby, const std::string& phone) {
    rapidjson::Document answer;
    answer.Parse(lobby.control("sms " + phone).c_str());
    return answer.IsObject() && answer.HasMember("code") ? answer["code"].GetString() : "";
}

/// One value of a table of a database file of the client ("config" or "version"); nothing when it is absent.
inline std::optional<std::string> stored_value(const std::filesystem::path& file, const std::string& table,
                                               const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "select value from " + table + " where key = ?;";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

} // namespace account_roads
