#pragma once
// A small game table that plays no game: enough of one for the room server's side. A hand starts when four
// ready chairs are taken; each chair then holds a "hand" of two bytes {chair, hand number}. Game message 51 {tile}
// is echoed to the table and deals the sender a new hand {chair, tile}; 88 wins the hand at once; 52 is a move
// the rules refuse; others are none a client sends. A hand whose chairs are all bots or left ends by itself after
// kAutoPlayMs, otherwise after kTurnMs. A friend-room series ends with sub 9 after its games or at `dismiss`. The
// gold the room tells the table is echoed to it as sub 202.
#include "devserver/games/game_table.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace devserver_test {

class FakeGameTable final : public devserver::games::GameTable {
public:
    using Outgoing = devserver::games::Outgoing;
    using TableEvent = devserver::games::TableEvent;
    static constexpr std::int64_t kTurnMs = 600000;
    static constexpr std::int64_t kAutoPlayMs = 3000;
    /// What the winner of a hand gets from each of the others, in base points.
    static constexpr std::int64_t kStake = 10;

    explicit FakeGameTable(const devserver::games::TableRules& rules) : rules_(rules) {}

    void seat(int chair, std::int32_t user_id, bool bot) override {
        chairs_[chair] = {.user_id = user_id, .bot = bot};
        push(Outgoing::To::table, chair, 201, {static_cast<std::uint8_t>(chair)});
        replan_if_playing();
    }
    void leave(int chair) override {
        if (playing_) {
            chairs_[chair].left = true;
            replan_if_playing();
        } else {
            chairs_[chair] = {};
        }
    }
    void ready(int chair, std::int64_t now_ms) override {
        chairs_[chair].ready = true;
        for (const Chair& each : chairs_) {
            if (each.user_id == 0 || !each.ready || playing_) {
                return;
            }
        }
        start(now_ms);
    }
    bool on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                         std::int64_t now_ms) override {
        if (sub == 51 && payload.size() == 1 && playing_) {
            push(Outgoing::To::table, chair, 51, {static_cast<std::uint8_t>(chair), payload[0]});
            push(Outgoing::To::chair, chair, 43, {static_cast<std::uint8_t>(chair), payload[0]});
            return true;
        }
        if (sub == 88 && playing_) {
            end(chair, now_ms);
            return true;
        }
        if (sub == 52) {
            events_.push_back({.kind = TableEvent::Kind::move_refused, .chair = chair, .text = "not your turn"});
            return true;
        }
        return false;
    }
    void advance(std::int64_t now_ms) override {
        if (playing_ && due_ && now_ms >= *due_) {
            end(0, now_ms);
        }
    }
    std::optional<std::int64_t> next_due_ms() const override { return playing_ ? due_ : std::nullopt; }
    /// Echoed to the table as sub 202 {chair, int64 gold}, so that a test sees what the room told.
    void note_gold(int chair, std::int64_t gold) override {
        std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(chair)};
        for (int shift = 0; shift < 64; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(gold) >> shift));
        }
        push(Outgoing::To::table, chair, 202, std::move(bytes));
    }
    std::vector<Outgoing> replay_for(int chair) const override {
        return {
            {.to = Outgoing::To::table, .chair = chair, .sub = 1},
            {.to = Outgoing::To::chair, .chair = chair, .sub = 43, .bytes = hand_of(chair)},
            {.to = Outgoing::To::others, .chair = chair, .sub = 60, .bytes = {2, static_cast<std::uint8_t>(chair)}}};
    }
    std::vector<Outgoing> take_outgoing() override { return std::exchange(outgoing_, {}); }
    std::vector<TableEvent> take_events() override { return std::exchange(events_, {}); }
    void dismiss(std::int64_t now_ms) override {
        if (playing_) {
            end(-1, now_ms);
        }
        end_series();
    }
    bool playing() const override { return playing_; }

private:
    struct Chair {
        std::int32_t user_id = 0;
        bool bot = false;
        bool ready = false;
        bool left = false;
    };

    void push(Outgoing::To to, int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes) {
        outgoing_.push_back({.to = to, .chair = chair, .sub = sub, .bytes = std::move(bytes)});
    }
    std::vector<std::uint8_t> hand_of(int chair) const {
        return {static_cast<std::uint8_t>(chair), static_cast<std::uint8_t>(hands_)};
    }
    void start(std::int64_t now_ms) {
        playing_ = true;
        ++hands_;
        now_ms_ = now_ms;
        events_.push_back({.kind = TableEvent::Kind::hand_started});
        push(Outgoing::To::table, 0, 1, {});
        for (int chair = 0; chair < devserver::games::kTableChairs; ++chair) {
            push(Outgoing::To::chair, chair, 43, hand_of(chair));
            push(Outgoing::To::others, chair, 60, {2, static_cast<std::uint8_t>(chair)});
        }
        replan_if_playing();
    }
    void replan_if_playing() {
        if (!playing_) {
            return;
        }
        bool anyone_plays = false;
        for (const Chair& each : chairs_) {
            anyone_plays = anyone_plays || (!each.bot && !each.left);
        }
        due_ = now_ms_ + (anyone_plays ? kTurnMs : kAutoPlayMs);
    }
    void end(int winner, std::int64_t) {
        playing_ = false;
        TableEvent ended{.kind = TableEvent::Kind::hand_ended};
        std::vector<std::uint8_t> result(1, static_cast<std::uint8_t>(winner < 0 ? 0xFF : winner));
        for (int chair = 0; chair < devserver::games::kTableChairs && winner >= 0; ++chair) {
            ended.score_change[chair] = (chair == winner ? 3 : -1) * kStake * rules_.base_point;
            totals_[chair] += ended.score_change[chair];
        }
        push(Outgoing::To::table, 0, 2, result);
        events_.push_back(ended);
        for (Chair& each : chairs_) {
            each.ready = false;
            if (each.left) {
                each = {};
            }
        }
        if (rules_.friend_room && hands_ >= rules_.series_games) {
            end_series();
        }
    }
    void end_series() {
        std::vector<std::uint8_t> totals;
        for (std::int64_t total : totals_) {
            totals.push_back(static_cast<std::uint8_t>(total));
        }
        push(Outgoing::To::table, 0, 9, totals);
        events_.push_back({.kind = TableEvent::Kind::series_ended});
    }

    devserver::games::TableRules rules_;
    std::array<Chair, devserver::games::kTableChairs> chairs_{};
    std::array<std::int64_t, devserver::games::kTableChairs> totals_{};
    bool playing_ = false;
    int hands_ = 0;
    std::int64_t now_ms_ = 0;
    std::optional<std::int64_t> due_;
    std::vector<Outgoing> outgoing_;
    std::vector<TableEvent> events_;
};

} // namespace devserver_test
