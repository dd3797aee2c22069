#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// What the configuration service reports; decimal texts.
struct ScenarioVersions {
    std::string bv = "101";        ///< business version
    std::optional<std::string> mv; ///< must-update version
    std::optional<std::string> av; ///< latest app version
    std::optional<std::string> lv; ///< latest loading-picture version
};

struct ScenarioAccount {
    std::int32_t id = 0;
    std::string account;
    std::string password; ///< plain; the store keeps its digest
    std::string nickname; ///< UTF-8
    int gender = 0;       ///< non-zero male
    int face_id = 0;
    std::int64_t gold = 0;
    std::int64_t score = 0;
    std::int64_t charm = 0;
    std::int32_t diamonds = 0;
    std::int32_t gift = 0;
    std::int32_t ticket = 0;
    std::int32_t experience = 0;
    std::optional<std::string> phone;
    std::vector<std::int32_t> friends; ///< ids of other accounts of the scenario
};

/// Bits of the room extension's limit flags.
enum RoomLimitFlag : std::uint32_t {
    kLimitMinScore = 0x01,
    kLimitMaxScore = 0x02,
    kLimitMinGold = 0x04,
    kLimitMaxGold = 0x08,
    kLimitMinCharm = 0x10,
    kLimitMaxCharm = 0x20,
};

struct RoomLimits {
    std::optional<std::int64_t> min_score, max_score, min_gold, max_gold, min_charm, max_charm;

    std::uint32_t flags() const;
};

struct ScenarioRoom {
    int kind = 0;     ///< 207 mahjong or 103 bull
    int id = 0;       ///< unique within its kind, below 1000 (a position is kind * 1000 + id)
    std::string name; ///< UTF-8
    int type = 1;     ///< 1 to 4 ordinary, 5 friend room
    int online = 0;
    std::string desc; ///< room card texts, UTF-8
    std::string desc2;
    RoomLimits limits;
    int tables = 20;             ///< tables of 4 chairs
    std::int64_t base_point = 1; ///< the score unit of a hand: gold in ordinary rooms
};

struct ScenarioNotice {
    int id = 0;
    int type = 0;
    std::string title;
    std::string content;
    std::string date;
};

/// Seats of a game round.
inline constexpr std::size_t kRoundSeats = 4;

struct ScenarioRoundPlayer {
    std::int32_t id = 0; ///< an account of the scenario
    std::int32_t score = 0;
};

/// A game round of a private table, which the client's open-round query may ask about.
struct ScenarioGameRound {
    std::int64_t key = 0;          ///< seconds since 1970: the round's key
    std::int64_t table_number = 0; ///< the private table's number
    int kind = 207;
    bool finished = true;                     ///< false: still being played
    std::vector<ScenarioRoundPlayer> players; ///< 1 to 4, in seat order
};

/// What the servers hold and answer. A run without a scenario file gets these defaults.
struct Scenario {
    ScenarioVersions versions;
    std::vector<std::string> config_sql; ///< statements the configuration reply hands the client to run
    std::vector<ScenarioAccount> accounts;
    std::vector<ScenarioRoom> rooms;
    std::vector<ScenarioNotice> notices;
    std::vector<ScenarioGameRound> game_rounds;
    std::map<std::string, std::string> links; ///< "share", "invite", "store", "support"
};

} // namespace devserver
