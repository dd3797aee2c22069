#pragma once

// The game rounds the WebSocket service knows, for the client's open-round query ("fgamehis"): finished rounds
// with their players' scores, and rounds still being played. Seeded from the scenario; a table that finishes a
// round adds it. Thread-safe.

#include "devserver/data/scenario.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace devserver {

/// A round the query answers: its key and table number with the asking user among its players.
struct AnsweredRound {
    ScenarioGameRound round;
    std::int64_t log_id = 0; ///< 1 and up in the order the store took the rounds
};

class GameRoundStore {
public:
    /// Adds a round; one whose key and table number the store holds already replaces it (a round that ended).
    void add(const ScenarioGameRound& round);
    /// For each (key, table number) pair asked, in order, the round that matches it and that `user_id` played
    /// in; pairs that name no such round are left out.
    std::vector<AnsweredRound> answer(std::int32_t user_id, const std::vector<std::int64_t>& keys,
                                      const std::vector<std::int64_t>& table_numbers) const;
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::vector<ScenarioGameRound> rounds_;
};

} // namespace devserver
