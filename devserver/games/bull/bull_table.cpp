/*
 * Runs rounds of bull as a state machine: idle, rob, bet, arrange, showdown and idle again. The
 * table has no timer of its own: next_due_ms tells when something is due and advance carries it
 * out. Moves of players come in through on_game_message, those of bots and absent players through
 * act_for, and both end in handle_move, so the same checks decide them. The bet and arrange phases
 * end once owes_move holds for no chair; when the clock runs out, the table plays the missing
 * moves itself. In every due time -1 means that nothing is planned.
 */
#include "devserver/games/bull/bull_table.h"

#include <algorithm>
#include <utility>

#include "Game103/rules/card_define.h"
#include "Game103/rules/game_logic.h"
#include "devserver/games/whole_set.h"

namespace devserver::games {

std::unique_ptr<GameTable> make_bull_table(const TableRules& rules) { return std::make_unique<bull::BullTable>(rules); }

} // namespace devserver::games

namespace devserver::games::bull {
namespace {

// Game milliseconds the table leaves for the client's animations and for people to think.
constexpr std::int64_t kClockGrace = 1000; // a clock shows 0 for a second before the table acts
// Keeps the revealed hands on show before finish_round sends the scores.
constexpr std::int64_t kShowdownPause = 2000;
constexpr std::int64_t kNextRoundPause = 5000; // bots only: the result on show before the next round
constexpr std::int64_t kTrusteeDelay = 1000;
constexpr std::int64_t kDealAnimation = 600;
constexpr int kBotRobPercent = 30;
// Matches the division by 80 in bet_options, so the unit of the bets is the base point itself.
constexpr std::int64_t kBetBaseUnits = 80;

constexpr Cards kBacks = {
    Game103::CARD_BACK, Game103::CARD_BACK, Game103::CARD_BACK, Game103::CARD_BACK, Game103::CARD_BACK};

// Stops at 255, where a plain increment of the byte would wrap round to 0.
std::uint8_t saturated_add(std::uint8_t value, bool add) {
    return static_cast<std::uint8_t>(add && value < 255 ? value + 1 : value);
}

} // namespace

BullTable::BullTable(const TableRules& rules) : rules_(rules) { act_due_.fill(-1); }

// --- seats ---------------------------------------------------------------------------------------------------

void BullTable::seat(int chair, std::int32_t user_id, bool bot) {
    if (chair < 0 || chair >= kTableChairs) {
        return;
    }
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    // While a round runs, a taken chair is not given to another user, since its cards and bet
    // belong to the one who sat there. On a return only the left mark goes; trustee stays set, so
    // the table keeps making the moves.
    if (playing() && seat.taken) {
        // Back at the chair it left in this round: the table goes on playing it until the round ends.
        if (seat.left && seat.user_id == user_id) {
            seat.left = false;
        }
        return;
    }
    // Someone who sits down on a free chair during a round is not in in_round_ and waits for the
    // next one. Bots are ready at once; a person has to call ready.
    seat = Seat{.taken = true, .user_id = user_id, .bot = bot, .ready = bot};
    // The mission counters belong to the sitter, so a new one starts from zero.
    missions_[static_cast<std::size_t>(chair)] = {};
    if (!playing() && may_start() && start_due_ < 0) {
        // No time is passed in here, so the start is booked at the latest time known and the next
        // advance begins the round.
        start_due_ = last_now_;
    }
}

void BullTable::note_gold(int chair, std::int64_t gold) {
    if (chair >= 0 && chair < kTableChairs) {
        // Only the seat is updated. The round in progress keeps the amount that start_round copied
        // into round_gold_, so its limits do not shift halfway.
        seats_[static_cast<std::size_t>(chair)].gold = gold;
    }
}

void BullTable::leave(int chair) {
    if (chair < 0 || chair >= kTableChairs) {
        return;
    }
    const auto c = static_cast<std::size_t>(chair);
    Seat& seat = seats_[c];
    if (!seat.taken) {
        return;
    }
    // Without cards in a running round the chair can be freed at once. If that leaves too few
    // ready players, a start already booked is withdrawn.
    if (!playing() || !in_round_[c]) {
        seat = Seat{};
        if (!playing() && !may_start()) {
            start_due_ = -1;
        }
        return;
    }
    // The round still needs this chair's moves and its settlement, so the seat stays taken and the
    // table plays it; close_round frees it. Scheduling here matters when the chair owes a move
    // right now, as otherwise the others would wait for the clock.
    seat.left = true;
    seat.trustee = true;
    schedule_moves(last_now_);
}

void BullTable::ready(int chair, std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    if (chair < 0 || chair >= kTableChairs || playing() || series_over_) {
        return;
    }
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    if (!seat.taken) {
        return;
    }
    seat.ready = true;
    // When a start is already booked, it is left to advance, so that the round does not begin
    // twice.
    if (may_start() && start_due_ < 0) {
        start_round(now_ms);
    }
}

// Every taken seat must be ready, and there must be at least two of them. With three seated and
// two ready the table waits for the third.
bool BullTable::may_start() const {
    if (series_over_) {
        return false;
    }
    int seated = 0;
    for (const Seat& seat : seats_) {
        if (seat.taken) {
            if (!seat.ready || seat.left) {
                return false;
            }
            ++seated;
        }
    }
    return seated >= 2;
}

// --- time ----------------------------------------------------------------------------------------------------

std::optional<std::int64_t> BullTable::next_due_ms() const {
    std::optional<std::int64_t> due;
    const auto consider = [&due](std::int64_t at) {
        if (at >= 0 && (!due || at < *due)) {
            due = at;
        }
    };
    // Between rounds only the booked start counts; the clock, the end and the moves belong to a
    // round.
    if (!playing()) {
        consider(start_due_);
        return due;
    }
    consider(clock_due_);
    consider(end_due_);
    for (std::int64_t at : act_due_) {
        consider(at);
    }
    return due;
}

// Carries out everything due up to now_ms, one item per pass and earliest first, and looks up the
// next due time afresh after each, since one item may cancel or book others. One call makes at
// most 1000 passes; whatever remains is still due at the next call.
void BullTable::advance(std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    for (int guard = 0; guard < 1000; ++guard) {
        const std::optional<std::int64_t> due = next_due_ms();
        if (!due || *due > now_ms) {
            return;
        }
        // Follow-up times are counted from the moment the item was due, not from now_ms, so a late
        // call does not stretch the round.
        const std::int64_t at = *due;
        if (!playing()) {
            // Cleared before the test, because a start that is no longer possible would otherwise
            // stay due and use up the passes.
            start_due_ = -1;
            if (may_start()) {
                start_round(at);
            }
            continue;
        }
        if (end_due_ == at) {
            end_due_ = -1;
            finish_round(at);
            continue;
        }
        bool acted = false;
        for (int chair = 0; chair < kTableChairs && !acted; ++chair) {
            if (act_due_[static_cast<std::size_t>(chair)] == at) {
                // Cleared before the move, because schedule_moves books a chair only when its
                // entry is negative. Only one chair acts per pass: its move may open the next
                // phase, which resets all the entries.
                act_due_[static_cast<std::size_t>(chair)] = -1;
                // A bot chooses for itself; a person's seat played by the table gets the default
                // move.
                act_for(chair, !seats_[static_cast<std::size_t>(chair)].bot, at);
                acted = true;
            }
        }
        // Moves due at the same instant as the clock go first, so a planned move still counts as
        // the chair's own.
        if (acted) {
            continue;
        }
        if (clock_due_ == at) {
            // The clock ran out: the table plays every seat that still owes its move, from now to the round's end.
            // Only the seats that owed a move when it ran out: the phase or the rob turn may move on meanwhile.
            clock_due_ = -1;
            const Phase timed_out = phase_;
            ChairFlags owed{};
            for (int chair = 0; chair < kTableChairs; ++chair) {
                owed[static_cast<std::size_t>(chair)] = owes_move(chair);
            }
            // Stops as soon as a move changes the phase, so nobody is made to act in a phase whose
            // clock has only just started. While robbing, a refusal passes the turn on, and the
            // next chair is not in owed, so it gets its full time.
            for (int chair = 0; chair < kTableChairs && phase_ == timed_out; ++chair) {
                if (owed[static_cast<std::size_t>(chair)] && owes_move(chair)) {
                    // The flag lasts until the round closes, so later phases play this seat after
                    // the short trustee delay instead of waiting for the clock again.
                    seats_[static_cast<std::size_t>(chair)].trustee = true;
                    act_for(chair, true, at);
                }
            }
        }
    }
}

std::int32_t BullTable::seconds_left(std::int64_t now) const {
    // Counts whole seconds gone by: 2500 ms into a clock of 10 seconds this is 10 - 2 = 8. During
    // the grace second the clamp keeps the answer at 0.
    const std::int64_t left = clock_seconds_ - (now - clock_start_) / 1000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, clock_seconds_));
}

// --- the round -----------------------------------------------------------------------------------------------

void BullTable::start_round(std::int64_t now) {
    start_due_ = -1;
    ++rounds_started_;
    if (rules_.friend_room) {
        ++games_played_;
    }
    in_round_ = {};
    for (std::size_t c = 0; c < seats_.size(); ++c) {
        in_round_[c] = seats_[c].taken && seats_[c].ready && !seats_[c].left;
        // Readiness is used up by the start, so each person has to confirm again before the next
        // round.
        seats_[c].ready = false;
        seats_[c].trustee = false;
    }
    bets_ = {};
    // An empty entry means no limit: may_afford_bank and affordable_bet then allow anything.
    round_gold_ = {};
    for (std::size_t c = 0; c < seats_.size(); ++c) {
        // A friend room's series plays for points, which may go below zero.
        if (in_round_[c] && !rules_.friend_room) {
            round_gold_[c] = seats_[c].gold;
        }
    }
    dealt_ = {};
    hands_ = {};
    arranged_ = {};
    act_due_.fill(-1);
    end_due_ = -1;
    // A base point below 1 counts as 1, so the smallest bet is 10 and never 0, which in bets_
    // stands for no bet yet. A base point of 5 gives a bet base of 400.
    bet_base_ = std::max<std::int64_t>(1, rules_.base_point) * kBetBaseUnits;

    // Derived from the table's seed and the round's number alone, so the same seed gives the same
    // shuffle in the same round, whatever the players did before.
    const std::uint64_t round_seed = splitmix64(rules_.seed ^ static_cast<std::uint64_t>(rounds_started_));
    SeededRandom random(round_seed);
    std::vector<std::uint8_t> deck;
    // A stacked wall is dealt in its own order, without a shuffle.
    if (is_whole_deck(rules_.stacked_wall)) {
        deck = rules_.stacked_wall;
    } else {
        deck.assign(std::begin(Game103::CGameLogic::m_bCardListData), std::end(Game103::CGameLogic::m_bCardListData));
        // Shuffles from the back: each position swaps with one at or before it, and is not touched
        // again.
        for (std::size_t i = deck.size() - 1; i > 0; --i) {
            std::swap(deck[i], deck[random.below(i + 1)]);
        }
    }
    std::size_t next = 0;
    for (std::size_t c = 0; c < seats_.size(); ++c) {
        // Each chair draws from its own sequence, so one bot's choices do not change another's.
        // Empty chairs get one too, which lets act_for and move_delay use the entry without a
        // test.
        bot_random_[c] = std::make_unique<SeededRandom>(splitmix64(round_seed + c + 1));
        if (in_round_[c]) {
            // Cards go only to chairs in the round, without gaps: with chairs 0 and 2 playing,
            // they get cards 0-4 and 5-9 of the deck.
            std::copy_n(deck.begin() + static_cast<std::ptrdiff_t>(next), 5, dealt_[c].begin());
            next += 5;
            // The best arrangement is known from the deal on. It serves to check a player's claim,
            // to play for bots and absent players, and to settle.
            hands_[c] = classify(dealt_[c]);
        }
    }

    add_event(TableEvent::Kind::hand_started);
    to_table(sub::reset, reset_message(in_round_));
    to_table(sub::mode_times, mode_times_message(times_));

    // Robbing goes round from the chair after the last banker.
    phase_ = Phase::rob;
    // Tells next_robber that nobody has been asked yet in this round.
    rob_turn_ = -1;
    next_robber(now);
}

void BullTable::next_robber(std::int64_t now) {
    // The order is first, first + 1, ...: the next in-round chair after the last one asked.
    const int first = banker_ < 0 ? 0 : (banker_ + 1) % kTableChairs;
    // The number of steps already used up, counted from first. With banker 2, first is 3; after
    // chair 0 was asked this is (0 - 3 + 4) % 4 + 1 = 2, so the search goes on at chair (3 + 2) %
    // 4 = 1. It works because banker_ keeps the last round's value until the robbing is over.
    const int asked = rob_turn_ < 0 ? 0 : (rob_turn_ - first + kTableChairs) % kTableChairs + 1;
    for (int step = asked; step < kTableChairs; ++step) {
        const int chair = (first + step) % kTableChairs;
        if (in_round_[static_cast<std::size_t>(chair)]) {
            rob_turn_ = chair;
            clock_seconds_ = kRobSeconds;
            clock_start_ = now;
            clock_due_ = now + kRobSeconds * 1000 + kClockGrace;
            // The old entries must go before schedule_moves, which would otherwise keep a time
            // booked for an earlier turn.
            act_due_.fill(-1);
            to_table(sub::power, power_message(chair, phase::rob, kRobSeconds));
            schedule_moves(now);
            return;
        }
    }
    // Nobody robbed: the last banker keeps the seat when it plays, else the lowest chair in the round.
    if (banker_ < 0 || !in_round_[static_cast<std::size_t>(banker_)]) {
        // The search finds a chair, since a round has at least two.
        banker_ = static_cast<int>(std::find(in_round_.begin(), in_round_.end(), true) - in_round_.begin());
    }
    open_bets(now);
}

// Reached from on_rob when a chair takes the bank, or from next_robber when all have refused.
// banker_ must be settled by then, because owes_move exempts that chair from betting.
void BullTable::open_bets(std::int64_t now) {
    phase_ = Phase::bet;
    rob_turn_ = -1;
    clock_seconds_ = kBetSeconds;
    clock_start_ = now;
    clock_due_ = now + kBetSeconds * 1000 + kClockGrace;
    act_due_.fill(-1);
    to_table(sub::game_start, game_start_message(banker_, bet_base_));
    to_table(sub::power, power_message(banker_, phase::bet, kBetSeconds));
    schedule_moves(now);
}

void BullTable::deal(std::int64_t now) {
    phase_ = Phase::arrange;
    for (int chair = 0; chair < kTableChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        // The cards drawn in start_round go out only now, after the bets are placed. Each chair's
        // message holds its own five, or backs when it sits the round out.
        to_chair(chair, sub::hand_cards, hand_cards_message(in_round_[c] ? dealt_[c] : kBacks));
        to_blind(chair, sub::hand_cards, hand_cards_message(kBacks));
    }
    clock_seconds_ = kArrangeSeconds;
    clock_start_ = now;
    clock_due_ = now + kArrangeSeconds * 1000 + kClockGrace;
    act_due_.fill(-1);
    to_table(sub::power, power_message(banker_, phase::arrange, kArrangeSeconds));
    schedule_moves(now);
}

void BullTable::showdown(std::int64_t now) {
    phase_ = Phase::showdown;
    // No move is owed any more, so the clock and the booked moves are dropped; end_due_ alone
    // carries the round on to finish_round.
    clock_due_ = -1;
    act_due_.fill(-1);
    for (int chair = 0; chair < kTableChairs; ++chair) {
        const Classified& hand = hands_[static_cast<std::size_t>(chair)];
        if (in_round_[static_cast<std::size_t>(chair)]) {
            // Shows the arrangement worked out by classify, not the order in which the player sent
            // the cards.
            to_table(sub::arrangement, arrangement_message(chair, hand.cards, hand.mode));
        }
    }
    end_due_ = now + kShowdownPause;
}

void BullTable::finish_round(std::int64_t now) {
    // Limited by the gold noted at the start of the round. The same figures go into the message to
    // the table and the event, so both agree.
    const std::array<std::int64_t, 4> scores =
        cap_at_gold(settle(in_round_, banker_, bets_, hands_, times_), banker_, round_gold_);
    to_table(sub::game_end, game_end_message(scores));
    for (int chair = 0; chair < kTableChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        if (!in_round_[c]) {
            continue;
        }
        const bool won = scores[c] > 0;
        // A strong hand raises its counter even when it loses; the gift message below also needs a
        // win.
        const bool strong = hands_[c].mode >= Game103::CARD_MODE_BULL_BULL;
        missions_[c][0] = saturated_add(missions_[c][0], won);
        missions_[c][1] = saturated_add(missions_[c][1], strong);
        missions_[c][2] = saturated_add(missions_[c][2], chair == banker_);
        if (seats_[c].taken && !seats_[c].bot && !seats_[c].left) {
            to_chair(chair, sub::missions, missions_message(missions_[c]));
        }
        if (won && strong) {
            to_table(sub::got_gift, got_gift_message(chair, times_[static_cast<std::size_t>(hands_[c].mode)]));
        }
    }
    TableEvent ended;
    ended.kind = TableEvent::Kind::hand_ended;
    std::copy(scores.begin(), scores.end(), std::begin(ended.score_change));
    // Recorded before close_round, and before the series end, so the last hand's scores precede
    // the end of the series.
    add_event(ended);
    // Must come before the may_start test below: it frees the seats of those who left, which would
    // block a start, and makes the bots ready again.
    close_round();
    // Games are counted when they start, so with a series of 8 this holds at the end of the eighth
    // round. A series length of 0 or less sets no limit.
    if (rules_.friend_room && rules_.series_games > 0 && games_played_ >= rules_.series_games) {
        series_over_ = true;
        add_event(TableEvent::Kind::series_ended);
        return;
    }
    // People are not ready after close_round, so this books a start only for a table of bots;
    // otherwise the last call to ready begins the round.
    if (may_start()) {
        start_due_ = now + kNextRoundPause;
    }
}

void BullTable::close_round() {
    phase_ = Phase::idle;
    rob_turn_ = -1;
    clock_due_ = -1;
    end_due_ = -1;
    act_due_.fill(-1);
    for (Seat& seat : seats_) {
        if (seat.left) {
            seat = Seat{};
            continue;
        }
        seat.trustee = false;
        seat.ready = seat.bot;
    }
}

// Ends the series for good: with series_over_ set, may_start refuses every later round. A running
// hand is closed without a settlement, and a second call does nothing.
void BullTable::dismiss(std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    if (series_over_) {
        return;
    }
    series_over_ = true;
    if (playing()) {
        add_event(TableEvent::Kind::hand_ended);
        close_round();
    }
    start_due_ = -1;
    add_event(TableEvent::Kind::series_ended);
}

// --- moves ---------------------------------------------------------------------------------------------------

bool BullTable::on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                                std::int64_t now_ms) {
    // The stored time never runs backwards; seat, leave and replay_for use it because they get no
    // time of their own.
    last_now_ = std::max(last_now_, now_ms);
    if (chair < 0 || chair >= kTableChairs) {
        return false;
    }
    switch (sub) {
        case sub::emotion:
        case sub::phrase: {
            const auto chat = read_chat(payload);
            if (!chat) {
                return false;
            }
            to_table(sub, chat_message(chair, (*chat)[1])); // always the sender's own chair
            return true;
        }
        case sub::scene_answer:
            return read_scene_answer(payload);
        case sub::expression:
            return read_expression(payload);
        case sub::rob:
        case sub::bet:
        case sub::arrangement:
            // False means that the payload could not be read. A readable move that breaks the
            // rules is answered through refuse and still returns true.
            return handle_move(chair, sub, payload, now_ms);
        default:
            return false;
    }
}

bool BullTable::handle_move(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload, std::int64_t now) {
    switch (sub) {
        case sub::rob: {
            const std::optional<RobAnswer> answer = read_rob(payload);
            return answer && on_rob(chair, *answer, now);
        }
        case sub::bet: {
            const std::optional<BetRequest> bet = read_bet(payload);
            return bet && on_bet(chair, *bet, now);
        }
        case sub::arrangement: {
            const std::optional<ArrangeRequest> request = read_arrange(payload);
            return request && on_arrange(chair, *request, now);
        }
        default:
            return false;
    }
}

bool BullTable::on_rob(int chair, const RobAnswer& answer, std::int64_t now) {
    if (answer.chair != chair) {
        refuse(chair, "a rob answer for chair " + std::to_string(answer.chair));
        return true;
    }
    if (phase_ != Phase::rob || chair != rob_turn_) {
        refuse(chair, "a rob answer out of turn");
        return true;
    }
    to_table(sub::rob, rob_message(chair, answer.rob));
    if (answer.rob) {
        // The first chair to accept takes the bank, and the chairs after it are not asked.
        banker_ = chair;
        open_bets(now);
    } else {
        next_robber(now);
    }
    return true;
}

bool BullTable::on_bet(int chair, const BetRequest& bet, std::int64_t now) {
    const auto c = static_cast<std::size_t>(chair);
    if (bet.chair != chair) {
        refuse(chair, "a bet for chair " + std::to_string(bet.chair));
        return true;
    }
    // A nonzero entry in bets_ marks a bet already placed, so a second one is refused and the
    // first stands.
    if (phase_ != Phase::bet || !in_round_[c] || chair == banker_ || bets_[c] != 0) {
        refuse(chair, "a bet out of turn");
        return true;
    }
    const std::array<std::int64_t, 4> options = bet_options(bet_base_);
    if (bet.amount <= 0 || std::find(options.begin(), options.end(), bet.amount) == options.end()) {
        refuse(chair, "a bet of " + std::to_string(bet.amount) + " that is none of the round's options");
        return true;
    }
    bets_[c] = bet.amount;
    // Drops a move the table may have booked for this chair, which would otherwise come due after
    // the real one.
    act_due_[c] = -1;
    to_table(sub::bet, bet_message(chair, bet.amount));
    // The chair that placed the last missing bet triggers the deal, within the same call.
    for (int other = 0; other < kTableChairs; ++other) {
        if (owes_move(other)) {
            return true;
        }
    }
    deal(now);
    return true;
}

bool BullTable::on_arrange(int chair, const ArrangeRequest& request, std::int64_t now) {
    const auto c = static_cast<std::size_t>(chair);
    if (request.chair != chair) {
        refuse(chair, "an arrangement for chair " + std::to_string(request.chair));
        return true;
    }
    if (phase_ != Phase::arrange || !in_round_[c] || arranged_[c]) {
        refuse(chair, "an arrangement out of turn");
        return true;
    }
    // Compared as sorted copies, so any order will do, but a swapped or repeated card is refused.
    if (!same_cards(request.cards, dealt_[c])) {
        refuse(chair, "an arrangement of cards that are not the chair's");
        return true;
    }
    // A player may concede with mode 0; any other claim must be the mode the hand makes.
    if (request.mode != Game103::CARD_MODE_NO_BULL && request.mode != hands_[c].mode) {
        refuse(chair,
               "an arrangement claiming mode " + std::to_string(request.mode) + " of a hand of mode " +
                   std::to_string(hands_[c].mode));
        return true;
    }
    // Has to be set before the loop below, where owes_move would otherwise still count this chair
    // and the showdown would wait for the clock.
    arranged_[c] = true;
    act_due_[c] = -1;
    to_table(sub::arranged_mark, arranged_mark_message(chair));
    for (int other = 0; other < kTableChairs; ++other) {
        if (owes_move(other)) {
            return true;
        }
    }
    showdown(now);
    return true;
}

// The one place that decides whom the table waits for; scheduling, the clock, the table's own
// moves and the end of the bet and arrange phases all ask here. A player who left still owes the
// move, as the chair remains in the round.
bool BullTable::owes_move(int chair) const {
    const auto c = static_cast<std::size_t>(chair);
    switch (phase_) {
        case Phase::rob:
            return chair == rob_turn_;
        case Phase::bet:
            return in_round_[c] && chair != banker_ && bets_[c] == 0;
        case Phase::arrange:
            return in_round_[c] && !arranged_[c];
        case Phase::idle:
        case Phase::showdown:
            return false;
    }
    return false;
}

void BullTable::schedule_moves(std::int64_t now) {
    for (int chair = 0; chair < kTableChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        // A time already booked is kept, so calling this again when someone leaves neither
        // postpones a bot's move nor draws a new delay for it.
        if (owes_move(chair) && (seats_[c].bot || seats_[c].trustee) && act_due_[c] < 0) {
            act_due_[c] = now + move_delay(chair);
        }
    }
}

std::int64_t BullTable::move_delay(int chair) {
    const auto c = static_cast<std::size_t>(chair);
    if (!seats_[c].bot) {
        return kTrusteeDelay;
    }
    SeededRandom& random = *bot_random_[c];
    if (phase_ == Phase::arrange) {
        // Between 1600 and 3599 ms, so a bot does not answer before the cards have been dealt on
        // screen. In the other phases the delay is 600 to 1499 ms.
        return kDealAnimation + 1000 + static_cast<std::int64_t>(random.below(2000));
    }
    return 600 + static_cast<std::int64_t>(random.below(900));
}

void BullTable::act_for(int chair, bool by_default, std::int64_t now) {
    // The phase or the turn may have moved on since the move was planned.
    if (!owes_move(chair)) {
        return;
    }
    const auto c = static_cast<std::size_t>(chair);
    SeededRandom& random = *bot_random_[c];
    switch (phase_) {
        case Phase::rob: {
            // A default move refuses the bank. A bot wants it when the draw is 0 to 29 out of 0 to
            // 99, and then takes it only if its gold would cover the worst outcome.
            const bool wants = !by_default && random.below(100) < static_cast<std::uint64_t>(kBotRobPercent);
            handle_move(chair, sub::rob, rob_payload(chair, wants && may_afford_bank(chair)), now);
            break;
        }
        case Phase::bet: {
            const std::array<std::int64_t, 4> options = bet_options(bet_base_);
            // The default is the smallest bet; a bot picks one of the four at random and lowers it
            // to what it can pay.
            const std::int64_t amount =
                by_default ? options[0] : affordable_bet(chair, options[random.below(options.size())]);
            handle_move(chair, sub::bet, bet_payload(chair, amount), now);
            break;
        }
        case Phase::arrange:
            // Plays the arrangement found at the deal, so the checks in on_arrange accept it.
            handle_move(chair, sub::arrangement, arrange_payload(chair, hands_[c].cards, hands_[c].mode), now);
            break;
        case Phase::idle:
        case Phase::showdown:
            break;
    }
}

bool BullTable::may_afford_bank(int chair) const {
    const std::optional<std::int64_t>& gold = round_gold_[static_cast<std::size_t>(chair)];
    if (!gold) {
        return true;
    }
    // The worst case has every opponent placing the largest bet and winning at the greatest
    // multiplier. With a bet base of 80, three opponents and a greatest multiplier of 4, say, the
    // bank needs 3 * 80 * 4 = 960 gold.
    const std::int64_t most_bet = bet_options(bet_base_)[3];
    const std::int64_t most_times = *std::max_element(times_.begin(), times_.end());
    std::int64_t worst = 0;
    for (std::size_t other = 0; other < in_round_.size(); ++other) {
        if (in_round_[other] && static_cast<int>(other) != chair) {
            worst += most_bet * most_times;
        }
    }
    return *gold >= worst;
}

std::int64_t BullTable::affordable_bet(int chair, std::int64_t wanted) const {
    const std::optional<std::int64_t>& gold = round_gold_[static_cast<std::size_t>(chair)];
    if (!gold) {
        return wanted;
    }
    const std::array<std::int64_t, 4> options = bet_options(bet_base_);
    // The options rise, so the last one that fits is the largest. On a base of 80, a wish for 80
    // with 50 gold gives 40. The smallest option stands even when the gold is below it, since a
    // bet has to be made.
    std::int64_t bet = options[0];
    for (std::int64_t option : options) {
        if (option <= wanted && option <= *gold) {
            bet = option;
        }
    }
    return bet;
}

std::uint8_t BullTable::game_status() const {
    switch (phase_) {
        case Phase::rob:
            return 101;
        case Phase::bet:
            return 102;
        case Phase::arrange:
        case Phase::showdown:
            return 103; // the showdown's cards keep the client in its arrange status until the result
        case Phase::idle:
            break;
    }
    return 0;
}

// --- views ---------------------------------------------------------------------------------------------------

std::vector<Outgoing> BullTable::replay_for(int chair) const {
    // Rebuilds the view of the current phase from the table's state, without a log of earlier
    // messages, so someone who joins or returns midway can follow. Between rounds the list is
    // empty.
    std::vector<Outgoing> messages;
    if (!playing() || chair < 0 || chair >= kTableChairs) {
        return messages;
    }
    const auto c = static_cast<std::size_t>(chair);
    const auto add = [&messages, chair](Outgoing::To to, std::uint16_t sub, Bytes bytes) {
        messages.push_back({to, chair, 100, sub, std::move(bytes)});
    };
    add(Outgoing::To::table, sub::mode_times, mode_times_message(times_));
    switch (phase_) {
        case Phase::rob:
            add(Outgoing::To::table, sub::rob_relink, rob_relink_message(in_round_));
            // The time left is as of the last call that brought a time, since this method gets
            // none.
            add(Outgoing::To::table, sub::power, power_message(rob_turn_, phase::rob, seconds_left(last_now_)));
            break;
        case Phase::bet:
            add(Outgoing::To::table, sub::bet_relink, bet_relink_message(in_round_, banker_, bets_, bet_base_));
            add(Outgoing::To::table, sub::power, power_message(banker_, phase::bet, seconds_left(last_now_)));
            break;
        case Phase::arrange:
        case Phase::showdown: {
            // The own slot holds the chair's cards for its player and the watchers it lets look, backs for others.
            std::array<Cards, 4> seen{};
            std::array<std::uint8_t, 4> modes{};
            if (in_round_[c]) {
                // Until the chair has arranged its hand, it gets the cards in the order dealt and
                // mode 0, so the replay does not give away the answer.
                seen[c] = dealt_[c];
                modes[c] = static_cast<std::uint8_t>(arranged_[c] ? hands_[c].mode : 0);
                if (arranged_[c]) {
                    seen[c] = hands_[c].cards;
                }
            }
            add(Outgoing::To::chair,
                sub::arrange_relink,
                arrange_relink_message(in_round_, banker_, arranged_, bets_, seen, modes));
            // The slot is covered again before the message for the others is built from the same
            // arrays; the other chairs' slots stay empty in both.
            if (in_round_[c]) {
                seen[c] = kBacks;
                modes[c] = 0;
            }
            add(Outgoing::To::others,
                sub::arrange_relink,
                arrange_relink_message(in_round_, banker_, arranged_, bets_, seen, modes));
            if (phase_ == Phase::arrange) {
                add(Outgoing::To::table, sub::power, power_message(banker_, phase::arrange, seconds_left(last_now_)));
            } else {
                // At the showdown no clock runs, so the revealed hands are sent again in place of
                // the time left.
                for (int other = 0; other < kTableChairs; ++other) {
                    const Classified& hand = hands_[static_cast<std::size_t>(other)];
                    if (in_round_[static_cast<std::size_t>(other)]) {
                        add(Outgoing::To::table, sub::arrangement, arrangement_message(other, hand.cards, hand.mode));
                    }
                }
            }
            break;
        }
        case Phase::idle:
            break;
    }
    return messages;
}

} // namespace devserver::games::bull
