#include "devserver/data/game_rounds.h"

#include <algorithm>

namespace devserver {

void GameRoundStore::add(const ScenarioGameRound& round) {
    const std::lock_guard lock(mutex_);
    for (ScenarioGameRound& held : rounds_) {
        if (held.key == round.key && held.table_number == round.table_number) {
            held = round;
            return;
        }
    }
    rounds_.push_back(round);
}

std::vector<AnsweredRound> GameRoundStore::answer(std::int32_t user_id, const std::vector<std::int64_t>& keys,
                                                  const std::vector<std::int64_t>& table_numbers) const {
    const std::lock_guard lock(mutex_);
    std::vector<AnsweredRound> answered;
    const std::size_t pairs = std::min(keys.size(), table_numbers.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        for (std::size_t r = 0; r < rounds_.size(); ++r) {
            const ScenarioGameRound& round = rounds_[r];
            if (round.key != keys[i] || round.table_number != table_numbers[i]) continue;
            const bool played = std::any_of(round.players.begin(),
                                            round.players.end(),
                                            [user_id](const ScenarioRoundPlayer& p) { return p.id == user_id; });
            if (played) answered.push_back({round, static_cast<std::int64_t>(r) + 1});
            break;
        }
    }
    return answered;
}

std::size_t GameRoundStore::size() const {
    const std::lock_guard lock(mutex_);
    return rounds_.size();
}

} // namespace devserver
