/*
 * Runs mahjong hands for four chairs, from seating and dealing through claims, kongs and scoring
 * to the next hand or the end of a series. It has no thread or timer of its own: the caller passes
 * in the time, asks next_due_ms when to come back, and advance runs what has fallen due. A turn
 * offers moves in pending_, a discard opens claims, and resolve_claims passes the tile on or lets
 * the next chair draw. Moves by people, bots and auto-play all go through handle_move, so they
 * meet the same checks. Messages and events are queued for the caller to deliver.
 */
#include "devserver/games/mahjong/mahjong_engine.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/operation_mask.h"
#include "core/net/little_endian.h"
#include "devserver/games/mahjong/mahjong_bot.h"
#include "devserver/games/whole_set.h"

namespace devserver::games::mahjong {
namespace {

using namespace Game207;

// Game milliseconds the table leaves for the client's animations and for people to think.
constexpr std::int64_t kDealPause = 3500;   // dice, deal and the flipped tile
constexpr std::int64_t kNoClaimPause = 300; // the played tile on show when nobody may claim it
constexpr std::int64_t kDrawPause = 700;    // the discard's flight before the next draw
// The wait before a chair on auto-play acts; bots use the random delay below instead.
constexpr std::int64_t kAutoDelay = 1000;
constexpr std::int64_t kNextHandPause = 8000;
constexpr std::int64_t kBotDelayMin = 600;
// The span is added as below(900), so a bot answers after 600 to 1499 ms.
constexpr std::int64_t kBotDelaySpan = 900;
constexpr std::uint8_t kDiscardSeconds = 15;
constexpr std::uint8_t kClaimSeconds = 8;
// Sent to clients as a countdown after a hand in a gold room; the table itself schedules nothing
// for it.
constexpr std::uint8_t kReadySeconds = 20;

std::string tile_text(std::uint8_t tile) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", tile);
    return text;
}

// Takes out one copy and leaves the others in order. The result matters in on_discard, where a
// false means the chair does not hold the tile.
bool remove_one(std::vector<std::uint8_t>& tiles, std::uint8_t tile) {
    const auto it = std::find(tiles.begin(), tiles.end(), tile);
    if (it == tiles.end()) {
        return false;
    }
    tiles.erase(it);
    return true;
}

// Needs a vector that is already sorted, or upper_bound has no meaning. A tile equal to others
// goes in after them.
void add_sorted(std::vector<std::uint8_t>& tiles, std::uint8_t tile) {
    tiles.insert(std::upper_bound(tiles.begin(), tiles.end(), tile), tile);
}

int single_bit_count(std::uint32_t mask) { return __builtin_popcount(mask); }

} // namespace

// Masking with 3 brings any configured number into the range 0 to 3, so a first banker of 5
// becomes chair 1.
MahjongTable::MahjongTable(const TableRules& rules, MahjongOptions options)
    : rules_(rules), options_(std::move(options)), banker_(rules.first_banker & 3) {}

// --- seats ---------------------------------------------------------------------------------------------------

void MahjongTable::seat(int chair, std::int32_t user_id, bool bot) {
    if (chair < 0 || chair >= kTableChairs) {
        return;
    }
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    // During a hand a taken chair is never given to someone else, since its tiles are still in
    // play. A return is recognised by the same user id; other requests change nothing.
    if (playing_ && seat.taken) {
        // Back at the chair it left in this hand: it stays on auto-play until the player cancels it.
        if (seat.left && seat.user_id == user_id) {
            seat.left = false;
        }
        return;
    }
    seat = Seat{};
    const auto c = static_cast<std::size_t>(chair);
    // Mission progress and the memory of the last win belong to the person, so a newcomer begins
    // without them.
    missions_[c] = {};
    missions_told_[c] = {};
    won_last_[c] = false;
    seat.taken = true;
    seat.user_id = user_id;
    seat.bot = bot;
    // Bots are ready from the start, while a person has to call ready.
    seat.ready = bot;
    if (!playing_ && all_ready()) {
        // No time is passed in here, so the latest one seen is used. The hand then starts at the
        // next call of advance rather than inside this method.
        start_due_ = last_now_;
    }
}

void MahjongTable::leave(int chair) {
    if (chair < 0 || chair >= kTableChairs) {
        return;
    }
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    if (!seat.taken) {
        return;
    }
    if (!playing_) {
        // Between hands the chair is freed at once, and a scheduled start is cancelled because the
        // table is no longer full.
        seat = Seat{};
        start_due_ = -1;
        return;
    }
    // Within a hand the chair stays taken and is only marked, so that auto-play can finish its
    // tiles. close_hand frees it afterwards.
    seat.left = true;
    if (!seat.auto_play) {
        set_auto(chair, true);
    }
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    // An offer already open was timed for a person. It is switched to the short automatic delay,
    // or the table would wait for the whole clock to run out.
    if (pending.offer && !pending.answer) {
        pending.clock_due = -1;
        pending.act_due = last_now_ + kAutoDelay;
    }
}

// The last chair to become ready starts the hand immediately, inside this call.
void MahjongTable::ready(int chair, std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    if (chair < 0 || chair >= kTableChairs || playing_ || series_over_) {
        return;
    }
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    if (!seat.taken) {
        return;
    }
    seat.ready = true;
    if (all_ready()) {
        start_hand(now_ms);
    }
}

// Also false once the series is over, which stops every path that could start another hand.
bool MahjongTable::all_ready() const {
    return !series_over_ &&
           std::all_of(seats_.begin(), seats_.end(), [](const Seat& seat) { return seat.taken && seat.ready; });
}

// --- time ----------------------------------------------------------------------------------------------------

std::optional<std::int64_t> MahjongTable::next_due_ms() const {
    std::optional<std::int64_t> due;
    const auto consider = [&due](std::int64_t at) {
        // A negative time means that nothing is scheduled, so -1 is left out rather than treated
        // as long overdue.
        if (at >= 0 && (!due || at < *due)) {
            due = at;
        }
    };
    consider(start_due_);
    // Steps and offers count only while a hand is running; between hands the next start is all
    // that can fall due.
    if (playing_) {
        consider(step_due_);
        for (const Pending& pending : pending_) {
            consider(pending.act_due);
            consider(pending.clock_due);
        }
    }
    return due;
}

void MahjongTable::advance(std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    // Each pass runs the earliest thing due; what it runs may schedule more.
    for (int guard = 0; guard < 10000; ++guard) {
        if (start_due_ >= 0 && start_due_ <= now_ms) {
            // Work is dated by when it was due, not by when this call came. A start due at 1000
            // and run at 5000 sets its following times from 1000, so a late caller catches up
            // without stretching the hand.
            const std::int64_t at = start_due_;
            start_due_ = -1;
            if (!playing_ && all_ready()) {
                start_hand(at);
            }
            continue;
        }
        const auto due = next_due_ms();
        // Leaves when nothing is due yet. The loop bound above also ends the call after 10000
        // passes, whatever is still scheduled.
        if (!due || *due > now_ms || !playing_) {
            return;
        }
        const std::int64_t at = *due;
        if (step_due_ == at) {
            // The step is copied and cleared before it runs, because the handlers schedule the
            // next step in the same fields. Clearing afterwards would wipe out what they had set.
            const Step step = step_;
            step_ = Step::none;
            step_due_ = -1;
            switch (step) {
                case Step::first_offer:
                    // The banker's 14 dealt tiles stand for a draw, so it may win before
                    // discarding.
                    make_turn_offer(turn_, true, at);
                    break;
                case Step::resolve_claims:
                    resolve_claims(at);
                    break;
                case Step::next_draw:
                    begin_turn(step_chair_, true, false, at);
                    break;
                case Step::none:
                case Step::start:
                    break;
            }
            continue;
        }
        // One chair acts per pass and then the loop breaks, since its move can replace the offers
        // of all the others. Chairs due at the same moment follow in later passes, lowest number
        // first, if their offer still stands.
        for (int chair = 0; chair < kTableChairs; ++chair) {
            Pending& pending = pending_[static_cast<std::size_t>(chair)];
            if (pending.act_due == at) {
                pending.act_due = -1;
                act_for(chair, at);
                break;
            }
            if (pending.clock_due == at) {
                // The clock ran out: the table plays the chair from now on.
                pending.clock_due = -1;
                set_auto(chair, true);
                // Acts at once, without the automatic delay, as the player has already used up the
                // full clock.
                act_for(chair, at);
                break;
            }
        }
    }
}

// --- the hand ------------------------------------------------------------------------------------------------

void MahjongTable::note_gold(int chair, std::int64_t gold) {
    if (chair >= 0 && chair < kTableChairs) {
        // Read when a hand starts, so a change during play takes effect from the next hand.
        seats_[static_cast<std::size_t>(chair)].gold = gold;
    }
}

// Prepares a complete hand up to the first offer: reset, wall and dice, deal, flowers, flipped
// tile, evaluator. If the wall runs out on the way, it ends as a draw. The evaluator may not exist
// yet at that point, and draw_game does not use it.
void MahjongTable::start_hand(std::int64_t now) {
    start_due_ = -1;
    playing_ = true;
    ++hands_started_;
    if (rules_.friend_room) {
        ++games_played_;
    }
    for (std::size_t chair = 0; chair < seats_.size(); ++chair) {
        seats_[chair].ready = false;
        seats_[chair].auto_play = false;
        // Freezes the gold that caps what each chair can lose in this hand.
        hand_gold_[chair] = seats_[chair].gold;
    }
    tiles_ = {};
    discards_ = {};
    drawn_.fill(INVALID_MAH);
    pending_ = {};
    discard_tile_ = INVALID_MAH;
    discarder_ = -1;
    flipped_ = INVALID_MAH;
    step_ = Step::none;
    step_due_ = -1;

    // Seed and hand number together fix the whole hand, so the same rules and the same moves
    // replay it exactly.
    const std::uint64_t hand_seed = splitmix64(rules_.seed ^ static_cast<std::uint64_t>(hands_started_));
    SeededRandom random(hand_seed);
    std::array<std::uint8_t, Wall::kPlaces> order{};
    // A wall given in the options takes precedence, then one from the rules if it is a whole set;
    // otherwise the tiles are shuffled.
    if (options_.stacked_wall) {
        order = *options_.stacked_wall;
    } else if (is_whole_tile_set(rules_.stacked_wall)) {
        std::copy(rules_.stacked_wall.begin(), rules_.stacked_wall.end(), order.begin());
    } else {
        std::copy(std::begin(g_pAllMahs), std::end(g_pAllMahs), order.begin());
        // Walks down from the last place and swaps each with a random one at or below it.
        // Including i itself lets a tile stay where it is, which an even shuffle needs.
        for (std::size_t i = order.size() - 1; i > 0; --i) {
            std::swap(order[i], order[random.below(i + 1)]);
        }
    }
    dice_ = {static_cast<std::uint8_t>(1 + random.below(6)), static_cast<std::uint8_t>(1 + random.below(6))};
    for (int chair = 0; chair < kTableChairs; ++chair) {
        // Each chair gets its own generator, so the number of delays one bot draws does not shift
        // the timing of another.
        bot_random_[static_cast<std::size_t>(chair)] =
            std::make_unique<SeededRandom>(splitmix64(hand_seed + static_cast<std::uint64_t>(chair) + 1));
    }
    // Dice of 3 and 4 give 7 * 17 = 119, which is reduced to a stack number within the wall and
    // doubled. The head is therefore always an even place, the start of a stack of two.
    const int head = 2 * (((dice_[0] + dice_[1]) * 17) % (Wall::kPlaces / 2));
    wall_ = std::make_unique<Wall>(order, head);

    add_event(TableEvent::Kind::hand_started);

    to_table(sub::game_status, {});
    std::array<std::uint8_t, 4> winds{};
    for (int chair = 0; chair < kTableChairs; ++chair) {
        winds[static_cast<std::size_t>(chair)] = static_cast<std::uint8_t>(seat_wind(chair));
    }
    to_table(sub::seat_winds, seat_winds_message(winds));
    to_table(sub::banker, banker_message(banker_));
    to_table(sub::base_point, base_point_message(static_cast<std::int32_t>(rules_.base_point)));
    to_table(sub::dice, dice_message(dice_[0], dice_[1]));

    // Hands are sent as dealt, flowers included, so that clients can show the flowers being put
    // out and replaced afterwards.
    deal();
    for (int chair = 0; chair < kTableChairs; ++chair) {
        send_hand(chair);
    }
    send_wall();
    // Flowers go face up and are replaced from the back, in turn order from the banker, until nobody holds one.
    for (int round = 0, chair = banker_; round < kTableChairs; ++round, chair = next_chair(chair)) {
        // False means that the wall gave no replacement; the hand cannot go on and ends as a draw.
        if (!replace_flowers(chair)) {
            draw_game(now);
            return;
        }
    }
    // The flipped tile comes from the back; a flower turned up goes to the banker and another is flipped.
    for (;;) {
        const auto tile = wall_->draw_back();
        if (!tile) {
            draw_game(now);
            return;
        }
        if (IsFlowerMah(*tile)) {
            tiles_[static_cast<std::size_t>(banker_)].flowers.push_back(*tile);
            to_table(sub::flowers, flowers_message(banker_, all_flowers(), true));
            continue;
        }
        flipped_ = *tile;
        break;
    }
    to_table(sub::flipped, flipped_message(banker_, flipped_));
    send_wall();
    // Built anew for each hand because the wild tile is fixed at construction and changes with the
    // flipped tile. Every later offer relies on it.
    evaluator_ = std::make_unique<HandEvaluator>(options_.flipped_is_wild ? flipped_ : INVALID_MAH);
    // The banker has drawn nothing, so the last tile of its hand takes the part of the drawn one:
    // hand_view sets it apart. It is read before the sort below changes which tile is last.
    drawn_[static_cast<std::size_t>(banker_)] = tiles_[static_cast<std::size_t>(banker_)].concealed.empty()
                                                    ? INVALID_MAH
                                                    : tiles_[static_cast<std::size_t>(banker_)].concealed.back();
    for (auto& chair_tiles : tiles_) {
        // add_sorted relies on this order during the later draws.
        std::sort(chair_tiles.concealed.begin(), chair_tiles.concealed.end());
    }
    turn_ = banker_;
    phase_ = Phase::turn;
    step_ = Step::first_offer;
    // Nobody can act until this time, since no offer exists yet. A hand started at 10000 makes its
    // first offer at 13500.
    step_due_ = now + kDealPause;
}

// The banker gets 14 tiles and the others 13, each chair in one go. The draws are not checked, so
// the wall must hold at least 14 + 3 * 13 = 53 tiles.
void MahjongTable::deal() {
    for (int round = 0, chair = banker_; round < kTableChairs; ++round, chair = next_chair(chair)) {
        const int count = chair == banker_ ? 14 : 13;
        auto& hand = tiles_[static_cast<std::size_t>(chair)].concealed;
        for (int i = 0; i < count; ++i) {
            hand.push_back(*wall_->draw_front());
        }
    }
}

// Searches from the beginning after each replacement, because the new tile may be a flower too. It
// returns false when the wall is empty; the hand is then one tile short, and the caller must end
// the game.
bool MahjongTable::replace_flowers(int chair) {
    auto& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    bool replaced = false;
    for (;;) {
        const auto flower = std::find_if(chair_tiles.concealed.begin(), chair_tiles.concealed.end(), IsFlowerMah);
        if (flower == chair_tiles.concealed.end()) {
            break;
        }
        // Noted before the erase, which invalidates the iterator. If the flower was the tile just
        // drawn, its replacement takes over that mark.
        const bool was_drawn = *flower == drawn_[static_cast<std::size_t>(chair)];
        chair_tiles.flowers.push_back(*flower);
        chair_tiles.concealed.erase(flower);
        to_table(sub::flowers, flowers_message(chair, all_flowers(), true));
        const auto tile = wall_->draw_back();
        if (!tile) {
            return false;
        }
        chair_tiles.concealed.push_back(*tile);
        if (was_drawn) {
            drawn_[static_cast<std::size_t>(chair)] = *tile;
        }
        replaced = true;
    }
    // Without a flower nothing is sent. begin_turn counts on this method to send wall and hand
    // when the drawn tile was a flower.
    if (replaced) {
        std::sort(chair_tiles.concealed.begin(), chair_tiles.concealed.end());
        send_wall();
        send_hand(chair);
    }
    return true;
}

// The owner gets the tiles and everyone else just their number, so faces do not reach the wrong
// clients.
void MahjongTable::send_hand(int chair) {
    to_chair(chair, sub::own_hand, own_hand_message(hand_view(chair)));
    to_others(
        chair, sub::hand_count, hand_count_message(tiles_[static_cast<std::size_t>(chair)].concealed.size(), chair));
}

void MahjongTable::send_wall() {
    to_table(sub::wall, wall_message(wall_->head(), wall_->tail(), static_cast<std::uint8_t>(wall_->left())));
}

std::vector<std::uint8_t> MahjongTable::hand_view(int chair) const {
    std::vector<std::uint8_t> view = tiles_[static_cast<std::size_t>(chair)].concealed;
    std::sort(view.begin(), view.end());
    const std::uint8_t drawn = drawn_[static_cast<std::size_t>(chair)];
    // Only a hand of 3k+2 tiles has a drawn tile to set apart. It is moved to the end behind the
    // sorted rest: of 14 tiles, 13 are in order and the last is the new one.
    if (view.size() % 3 == 2 && drawn != INVALID_MAH) {
        const auto it = std::find(view.begin(), view.end(), drawn);
        if (it != view.end()) {
            view.erase(it);
            view.push_back(drawn);
        }
    }
    return view;
}

std::array<std::vector<std::uint8_t>, 4> MahjongTable::all_flowers() const {
    std::array<std::vector<std::uint8_t>, 4> flowers;
    for (std::size_t chair = 0; chair < flowers.size(); ++chair) {
        flowers[chair] = tiles_[chair].flowers;
    }
    return flowers;
}

// Starts from four copies of each playable kind and takes off what the chair can see. Holding two
// copies of a tile with a third among the discards leaves 1.
UnseenCounts MahjongTable::unseen_for(int chair) const {
    UnseenCounts unseen{};
    for (const std::uint8_t tile : g_pTingMahs) {
        unseen[tile] = 4;
    }
    const auto see = [&unseen](std::uint8_t tile) {
        // Codes outside the array and kinds already at 0 are passed over, so the unsigned count
        // cannot wrap round to 255.
        if (tile < unseen.size() && unseen[tile] > 0) {
            --unseen[tile];
        }
    };
    for (const std::uint8_t tile : tiles_[static_cast<std::size_t>(chair)].concealed) {
        see(tile);
    }
    for (int other = 0; other < kTableChairs; ++other) {
        for (const std::uint8_t tile : discards_[static_cast<std::size_t>(other)]) {
            see(tile);
        }
        for (const auto& meld : tiles_[static_cast<std::size_t>(other)].melds) {
            for (unsigned i = 0; i < GetComboMahCount(meld.dwComboType); ++i) {
                see(meld.cbMahs[i]);
            }
        }
    }
    // While claims are open the discard lies in no list: it joins discards_ only when nobody takes
    // it. Without this line it would be counted as still unseen.
    if (phase_ == Phase::claims) {
        see(discard_tile_);
    }
    see(flipped_);
    return unseen;
}

bool MahjongTable::person_answers(int chair) const {
    const Seat& seat = seats_[static_cast<std::size_t>(chair)];
    return !seat.bot && !seat.auto_play;
}

// Clears the last discard first, then draws from the front for a normal turn or from the back
// after a kong. An empty wall ends the hand as a draw.
void MahjongTable::begin_turn(int chair, bool draw, bool from_back, std::int64_t now) {
    turn_ = chair;
    phase_ = Phase::turn;
    discard_tile_ = INVALID_MAH;
    discarder_ = -1;
    if (draw) {
        const auto tile = from_back ? wall_->draw_back() : wall_->draw_front();
        if (!tile) {
            draw_game(now);
            return;
        }
        auto& hand = tiles_[static_cast<std::size_t>(chair)].concealed;
        add_sorted(hand, *tile);
        drawn_[static_cast<std::size_t>(chair)] = *tile;
        if (IsFlowerMah(*tile)) {
            if (!replace_flowers(chair)) {
                draw_game(now);
                return;
            }
        } else {
            // A plain tile has to be announced here; for a flower, replace_flowers has already
            // done it.
            send_wall();
            send_hand(chair);
        }
    }
    // The draw flag also decides whether a win may be offered, since a self-drawn win needs a
    // drawn tile.
    make_turn_offer(chair, draw, now);
}

void MahjongTable::make_turn_offer(int chair, bool may_win, std::int64_t now) {
    const ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    pending = Pending{};
    Offer offer;
    offer.may_discard = true;
    // After a pung or chow the hand also has 3k+2 tiles and could look complete, so may_win keeps
    // a win from being offered there.
    if (may_win && evaluator_->win_mask(chair_tiles, INVALID_MAH, seat_wind(chair)) != 0) {
        offer.mask |= ACTION_HU;
    }
    // Every kong needs a replacement tile, so none is offered once the wall is empty.
    if (!wall_->empty()) {
        for (const std::uint8_t tile : evaluator_->concealed_kongs(chair_tiles)) {
            offer.mask |= ACTION_AN_GANG;
            offer.kong_tiles.push_back(tile);
        }
        for (const std::uint8_t tile : evaluator_->added_kongs(chair_tiles)) {
            offer.mask |= ACTION_BU_GANG;
            offer.kong_tiles.push_back(tile);
        }
        if (offer.kong_tiles.size() > 4) {
            offer.kong_tiles.resize(4);
        }
    }
    // The hints are stored with the offer, because auto-play and a reconnecting client need them
    // later.
    pending.hints = evaluator_->ready_hints(chair_tiles, seat_wind(chair), unseen_for(chair));
    if (pending.hints.cbCount > 0) {
        offer.mask |= ACTION_JIAO_INFO;
    }
    pending.offer = offer;
    pending.clock_type = clock_type::discard;
    pending.clock_seconds = kDiscardSeconds;
    // Goes to the whole table, so that everyone sees whose turn is running. present_offer
    // therefore sends a clock of its own just for claims.
    to_table(sub::clock, clock_message(clock_type::discard, kDiscardSeconds, chair));
    present_offer(chair, now);
}

void MahjongTable::present_offer(int chair, std::int64_t now) {
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    if (!pending.offer) {
        return;
    }
    // A chair without a person is sent no offer; it only gets a time at which act_for decides for
    // it.
    if (!person_answers(chair)) {
        const bool bot = seats_[static_cast<std::size_t>(chair)].bot;
        const auto delay = bot ? kBotDelayMin + static_cast<std::int64_t>(
                                                    bot_random_[static_cast<std::size_t>(chair)]->below(kBotDelaySpan))
                               : kAutoDelay;
        pending.act_due = now + delay;
        pending.clock_due = -1;
        return;
    }
    to_chair(chair, sub::offer, offer_message(*pending.offer));
    if ((pending.offer->mask & ACTION_JIAO_INFO) != 0) {
        to_chair(chair, sub::ready_hints, ready_hints_message(pending.hints));
    }
    if (!pending.offer->may_discard) {
        to_chair(chair, sub::clock, clock_message(pending.clock_type, pending.clock_seconds, chair));
    }
    pending.act_due = -1;
    pending.clock_start = now;
    // The discard clock of 15 seconds expires at now + 15000, after which advance puts the chair
    // on auto-play.
    pending.clock_due = now + static_cast<std::int64_t>(pending.clock_seconds) * 1000;
}

// Asks every chair but the discarder what it can do with the tile. The offers stand side by side,
// and nothing is settled until all of them are answered.
void MahjongTable::open_claims(std::int64_t now) {
    phase_ = Phase::claims;
    bool any = false;
    for (int chair = 0; chair < kTableChairs; ++chair) {
        Pending& pending = pending_[static_cast<std::size_t>(chair)];
        // Done for every chair, the discarder too, so that no old offer or answer is mistaken for
        // a claim on this tile.
        pending = Pending{};
        if (chair == discarder_) {
            continue;
        }
        // Just the chair after the discarder may chow; the others can win, pung or kong.
        const std::uint32_t mask = evaluator_->claim_mask(tiles_[static_cast<std::size_t>(chair)],
                                                          discard_tile_,
                                                          seat_wind(chair),
                                                          chair == next_chair(discarder_),
                                                          !wall_->empty());
        if (mask == 0) {
            continue;
        }
        any = true;
        Offer offer;
        offer.mask = mask;
        pending.offer = offer;
        pending.clock_type = clock_type::claim;
        pending.clock_seconds = kClaimSeconds;
        present_offer(chair, now);
    }
    if (!any) {
        // With no offers there is no answer to wait for, so a timed step resolves the claims after
        // the tile has been on show for a moment.
        step_ = Step::resolve_claims;
        step_due_ = now + kNoClaimPause;
    }
}

// Runs when every offer has an answer, or after the short pause when there were none. A pass is
// stored as a mask of 0 and matches no test here.
void MahjongTable::resolve_claims(std::int64_t now) {
    const auto answered = [this](int chair, std::uint32_t bits) {
        const Pending& pending = pending_[static_cast<std::size_t>(chair)];
        return pending.answer && (pending.answer->mask & bits) != 0;
    };
    // Win first, in turn order from the discarder; then pung or kong; then the next chair's chow.
    for (int step = 1, chair = next_chair(discarder_); step < kTableChairs; ++step, chair = next_chair(chair)) {
        // If several chairs claim the win, the first one after the discarder gets it and the
        // others get nothing.
        if (answered(chair, ACTION_HU)) {
            win(chair, discarder_, discard_tile_, now);
            return;
        }
    }
    // The order of chairs does not matter here. With four copies of a tile and one of them
    // discarded, two chairs cannot both hold the two that a pung needs.
    for (int chair = 0; chair < kTableChairs; ++chair) {
        if (chair != discarder_ && answered(chair, ACTION_PENG | ACTION_MING_GANG)) {
            take_discard(chair, pending_[static_cast<std::size_t>(chair)].answer->mask, now);
            return;
        }
    }
    const int next = next_chair(discarder_);
    if (answered(next, ACTION_CHI_ANY)) {
        take_discard(next, pending_[static_cast<std::size_t>(next)].answer->mask, now);
        return;
    }
    // Nobody takes it: it joins the discarder's discards and the next chair draws.
    auto& discards = discards_[static_cast<std::size_t>(discarder_)];
    // Added only when the tile is left lying. A claimed tile goes into the claimer's meld instead,
    // so it is never in both places.
    discards.push_back(discard_tile_);
    to_table(sub::tile_taken, tile_taken_message(discarder_, 0, discards.size()));
    to_table(sub::discards, discards_message(discards, discarder_));
    pending_ = {};
    phase_ = Phase::turn;
    turn_ = next;
    discard_tile_ = INVALID_MAH;
    // The draw is scheduled rather than made here, which gives clients time to show the discard
    // landing.
    step_ = Step::next_draw;
    step_chair_ = next;
    step_due_ = now + kDrawPause;
}

// The mask must carry a single claim, as on_answer ensures. The meld is built from the discard and
// the claimer's own tiles, and the claimer plays on from there.
void MahjongTable::take_discard(int chair, std::uint32_t mask, std::int64_t now) {
    ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    const std::uint8_t tile = discard_tile_;
    tagComboMahjong meld{};
    meld.cbProvideChair = static_cast<std::uint8_t>(discarder_);
    std::fill(std::begin(meld.cbMahs), std::end(meld.cbMahs), INVALID_MAH);
    if ((mask & ACTION_CHI_ANY) != 0) {
        const std::uint32_t shape = mask & ACTION_CHI_ANY;
        const int lowest = shape == ACTION_CHI_LEFT ? 0 : shape == ACTION_CHI_CENTER ? -1 : -2;
        meld.dwComboType = GetComboOfAction(shape);
        meld.cbMahCount = 3;
        for (int k = 0; k < 3; ++k) {
            meld.cbMahs[k] = static_cast<std::uint8_t>(tile + lowest + k);
            // The place at -lowest is the discard itself, which was never in the hand. For a
            // center chow of a 5 the run is 4, 5, 6 with lowest -1, so k = 1 is skipped and 4 and
            // 6 are removed.
            if (k != -lowest) {
                remove_one(chair_tiles.concealed, meld.cbMahs[k]);
            }
        }
    } else {
        const bool kong = (mask & ACTION_MING_GANG) != 0;
        mask = kong ? ACTION_MING_GANG : ACTION_PENG;
        meld.dwComboType = kong ? COMBO_MING_GANG : COMBO_PENG;
        meld.cbMahCount = kong ? 4 : 3;
        for (unsigned k = 0; k < meld.cbMahCount; ++k) {
            meld.cbMahs[k] = tile;
        }
        // Counting from 1 leaves out the copy that came from the discard: a pung takes two tiles
        // from the hand and a kong three.
        for (unsigned k = 1; k < meld.cbMahCount; ++k) {
            remove_one(chair_tiles.concealed, tile);
        }
    }
    chair_tiles.melds.push_back(meld);
    // Drops every offer and answer, including lower claims that lost to this one.
    pending_ = {};
    drawn_[static_cast<std::size_t>(chair)] = INVALID_MAH;
    to_table(sub::operation, operation_message(chair, mask, tile));
    to_table(sub::tile_taken, tile_taken_message(chair, mask, chair_tiles.melds.size()));
    to_table(sub::melds, melds_message(chair_tiles.melds, chair));
    send_hand(chair);
    discard_tile_ = INVALID_MAH;
    // A kong leaves the hand one tile short, so it draws from the back and may win on that tile. A
    // pung or chow goes straight to the discard, without a draw and without a win.
    if (mask == ACTION_MING_GANG) {
        begin_turn(chair, true, true, now);
    } else {
        turn_ = chair;
        phase_ = Phase::turn;
        make_turn_offer(chair, false, now);
    }
}

// Handles the two kongs made on the own turn. on_answer has checked that the tiles are there, so
// the results of remove_one are not looked at.
void MahjongTable::make_kong(int chair, std::uint32_t kind, std::uint8_t tile, std::int64_t now) {
    ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    if (kind == ACTION_AN_GANG) {
        tagComboMahjong meld{};
        meld.dwComboType = COMBO_AN_GANG;
        meld.cbMahCount = 4;
        std::fill(std::begin(meld.cbMahs), std::end(meld.cbMahs), tile);
        meld.cbProvideChair = static_cast<std::uint8_t>(chair);
        for (int k = 0; k < 4; ++k) {
            remove_one(chair_tiles.concealed, tile);
        }
        chair_tiles.melds.push_back(meld);
        std::uint8_t& count = missions_[static_cast<std::size_t>(chair)][1];
        // The sum is worked out as an int and stops at 255, so the byte does not wrap to 0.
        count = static_cast<std::uint8_t>(std::min(count + 1, 255));
    } else {
        // An added kong changes the existing pung in place: the number of melds stays the same,
        // and so does the chair that once provided the tile.
        for (auto& meld : chair_tiles.melds) {
            if (meld.dwComboType == COMBO_PENG && meld.cbMahs[0] == tile) {
                meld.dwComboType = COMBO_BU_GANG;
                meld.cbMahCount = 4;
                meld.cbMahs[3] = tile;
                break;
            }
        }
        remove_one(chair_tiles.concealed, tile);
    }
    pending_ = {};
    drawn_[static_cast<std::size_t>(chair)] = INVALID_MAH;
    to_table(sub::operation, operation_message(chair, kind, tile));
    to_table(sub::melds, melds_message(chair_tiles.melds, chair));
    send_hand(chair);
    // The replacement comes from the back of the wall. If there is none, begin_turn ends the hand
    // as a draw.
    begin_turn(chair, true, true, now);
}

// A negative discarder marks a self-drawn win. In that case the winning tile is already among the
// concealed ones, otherwise it is still on the table and has to be added.
void MahjongTable::win(int chair, int discarder, std::uint8_t tile, std::int64_t now) {
    ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    const bool self_drawn = discarder < 0;
    std::uint64_t mask = 0;
    if (self_drawn) {
        // The answer's tile is the client's last played tile, not the drawn one: the hand alone decides.
        mask = evaluator_->win_mask(chair_tiles, INVALID_MAH, seat_wind(chair)) | FAN_ZI_MO;
    } else {
        // Must come before the tile is added, because win_mask adds it to its own copy. Done
        // afterwards, a hand of 13 would be judged as 15 tiles, 15 % 3 is 0, and the mask would be
        // 0.
        mask = evaluator_->win_mask(chair_tiles, tile, seat_wind(chair));
        add_sorted(chair_tiles.concealed, tile);
        // Marking the claimed tile as drawn lets hand_view put it at the end when the winning hand
        // is shown.
        drawn_[static_cast<std::size_t>(chair)] = tile;
        to_table(sub::operation, operation_message(chair, ACTION_HU, tile));
        to_table(sub::tile_taken, tile_taken_message(chair, ACTION_HU, 14));
    }
    const std::int32_t chong = evaluator_->chong_of(mask);
    // Friend rooms count plain points; gold rooms multiply the chong by the base point.
    const std::int64_t unit = rules_.friend_room ? 1 : rules_.base_point;

    Game207::CMD_S_GameEnd end{};
    end.cbBanker = static_cast<std::uint8_t>(banker_);
    end.llFanMask[chair] = mask;
    end.nChong[chair] = chong;
    // With 4 chong and a unit of 1, a self-drawn win costs the other three 4 each and brings 12.
    // On a discard, the discarder alone pays the 12 and the remaining two pay nothing. The scores
    // add up to zero both ways.
    if (self_drawn) {
        for (int other = 0; other < kTableChairs; ++other) {
            if (other != chair) {
                end.llScore[other] = -chong * unit;
                end.llScore[chair] += chong * unit;
            }
        }
    } else {
        end.llScore[discarder] = -3 * chong * unit;
        end.llScore[chair] = 3 * chong * unit;
        end.cbLoseFlag[discarder] = 1;
    }
    if (!rules_.friend_room) {
        // A gold room moves gold: a loser pays at most what it held, and the winner gains what the losers paid.
        std::array<std::int64_t, kTableChairs> scores{};
        std::copy(std::begin(end.llScore), std::end(end.llScore), scores.begin());
        // Uses the gold noted when the hand started, not the current balance.
        scores = cap_at_gold(scores, chair, hand_gold_);
        std::copy(scores.begin(), scores.end(), std::begin(end.llScore));
    }

    std::array<std::uint64_t, 4> masks{};
    masks[static_cast<std::size_t>(chair)] = mask;
    to_table(sub::win_sounds, win_sounds_message(masks));
    std::array<std::uint8_t, 4> won{};
    // 0 means that the chair did not win, so the discarder is stored plus one: a win off chair 0
    // is sent as 1. 0xFF stands for a self-drawn win.
    won[static_cast<std::size_t>(chair)] = self_drawn ? 0xFF : static_cast<std::uint8_t>(discarder + 1);
    to_table(sub::won, won_message(won));
    to_table(sub::winning_hand, winning_hand_message(hand_view(chair), chair));
    finish_hand(end, chair, now);
}

// The common end when the wall has no tile to give. All scores stay 0, and winner -1 tells
// finish_hand that nobody won.
void MahjongTable::draw_game(std::int64_t now) {
    Game207::CMD_S_GameEnd end{};
    end.cbBanker = static_cast<std::uint8_t>(banker_);
    end.cbLiuJu[1] = 1;
    finish_hand(end, -1, now);
}

// The order matters: hands and scores are sent and added up first, then the banker moves, and
// close_hand comes after that because it empties the chairs of those who left. The next start is
// decided last, once the ready flags are fresh.
void MahjongTable::finish_hand(const Game207::CMD_S_GameEnd& end, int winner, std::int64_t now) {
    std::array<std::vector<std::uint8_t>, 4> hands;
    for (int chair = 0; chair < kTableChairs; ++chair) {
        hands[static_cast<std::size_t>(chair)] = hand_view(chair);
    }
    to_table(sub::all_hands, all_hands_message(hands));
    to_table(sub::hand_end, hand_end_message(end));
    if (winner >= 0) {
        to_table(sub::gift, gift_message(winner, end.nChong[winner]));
    }

    // Missions: a second win in a row, concealed kongs, and a hand holding every wind and dragon.
    for (int chair = 0; chair < kTableChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const bool won = chair == winner;
        // Compares with the previous hand before the next statement overwrites that memory. A draw
        // sets it to false for everyone, so it breaks a row of wins.
        if (won && won_last_[c]) {
            missions_[c][0] = static_cast<std::uint8_t>(std::min(missions_[c][0] + 1, 255));
        }
        won_last_[c] = won;
        std::vector<std::uint8_t> all = tiles_[c].concealed;
        for (const auto& meld : tiles_[c].melds) {
            // Takes as many tiles as the meld type has, so the unused fourth place of a pung or
            // chow stays out.
            all.insert(all.end(), meld.cbMahs, meld.cbMahs + GetComboMahCount(meld.dwComboType));
        }
        Gamelogic logic;
        // Four winds and three dragons make 7. Every chair is checked, not just the winner.
        if (logic.HasQiXing(all.data(), static_cast<std::uint16_t>(all.size())) == 7) {
            missions_[c][2] = static_cast<std::uint8_t>(std::min(missions_[c][2] + 1, 255));
        }
        // Sent only when something changed since the last report, and only to people.
        if (missions_[c] != missions_told_[c] && seats_[c].taken && !seats_[c].bot) {
            missions_told_[c] = missions_[c];
            to_chair(chair, sub::missions, missions_message(missions_[c]));
        }
    }

    TableEvent ended;
    ended.kind = TableEvent::Kind::hand_ended;
    for (int chair = 0; chair < kTableChairs; ++chair) {
        ended.score_change[chair] = end.llScore[chair];
        // For a gold room these are the capped amounts, so the totals match the gold that really
        // moved.
        totals_[static_cast<std::size_t>(chair)] += end.llScore[chair];
    }
    add_event(ended);
    ++hands_finished_;

    // The banker keeps the deal on its own win or a draw.
    if (winner >= 0 && winner != banker_) {
        banker_ = next_chair(banker_);
    }
    close_hand();
    // games_played_ goes up when a hand starts, so the hand just finished is included: with a
    // series of 8 the eighth hand ends it.
    if (rules_.friend_room && rules_.series_games > 0 && games_played_ >= rules_.series_games) {
        end_series(true);
        return;
    }
    if (all_ready()) {
        start_due_ = now + kNextHandPause; // bots only: the next hand after the result has been on show
    }
    if (!rules_.friend_room) {
        for (int chair = 0; chair < kTableChairs; ++chair) {
            const Seat& seat = seats_[static_cast<std::size_t>(chair)];
            if (seat.taken && !seat.bot) {
                to_chair(chair, sub::clock, clock_message(clock_type::ready, kReadySeconds, chair));
            }
        }
    }
}

// Also used when a hand is abandoned, so it does no scoring and leaves the totals and the banker
// alone.
void MahjongTable::close_hand() {
    playing_ = false;
    phase_ = Phase::idle;
    pending_ = {};
    step_ = Step::none;
    step_due_ = -1;
    // Looked up before the loop, which clears the flags it asks about.
    const bool any_auto = std::any_of(seats_.begin(), seats_.end(), [](const Seat& seat) { return seat.auto_play; });
    for (Seat& seat : seats_) {
        // Those who left during the hand give up their chair now. The empty chair keeps all_ready
        // false until someone sits down.
        if (seat.left) {
            seat = Seat{};
            continue;
        }
        seat.auto_play = false;
        seat.ready = seat.bot;
    }
    if (any_auto) {
        to_table(sub::auto_flags, auto_flags_message({})); // the robot heads go with the hand
    }
}

// Sets the flag that all_ready and ready look at, so no hand can follow. The totals are narrowed
// to the 32 bits of the message.
void MahjongTable::end_series(bool show) {
    series_over_ = true;
    Game207::CMD_S_GameEnd3 end{};
    for (int chair = 0; chair < kTableChairs; ++chair) {
        end.nTotalScore[chair] = static_cast<std::int32_t>(totals_[static_cast<std::size_t>(chair)]);
    }
    end.nRoundNum = rules_.series_number;
    end.nShow = show ? 1 : 0;
    to_table(sub::series_end, series_end_message(end));
    add_event(TableEvent::Kind::series_ended);
}

// Works for friend rooms only and does nothing once the series is over, so a second call has no
// effect.
void MahjongTable::dismiss(std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    if (!rules_.friend_room || series_over_) {
        return;
    }
    if (playing_) {
        // The hand in play is abandoned unscored.
        close_hand();
        add_event(TableEvent::Kind::hand_ended);
    }
    // The final result is shown if at least one hand was played to its end.
    end_series(hands_finished_ > 0);
}

// --- moves ---------------------------------------------------------------------------------------------------

bool MahjongTable::on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                                   std::int64_t now_ms) {
    last_now_ = std::max(last_now_, now_ms);
    if (chair < 0 || chair >= kTableChairs) {
        // False tells the caller that the message could not be read or is not known here. A move
        // that breaks the rules still returns true and is answered through refuse.
        return false;
    }
    switch (sub) {
        case sub::emotion:
        case sub::phrase: {
            const auto chat = read_chat(payload);
            if (!chat) {
                return false;
            }
            // Passed on with the chair the table knows, so a player cannot speak in the name of
            // another.
            to_table(sub, RecordWriter(8).i32(chair).i32((*chat)[1]).take()); // the sender's own chair
            return true;
        }
        case sub::scene_answer:
            return true;
        case sub::play:
        case sub::answer:
        case sub::auto_play:
            return handle_move(chair, sub, payload, now_ms);
        default:
            return false;
    }
}

// Entered both from client messages and from act_for. It only decodes; whether the move is allowed
// is decided in the on_ methods.
bool MahjongTable::handle_move(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload, std::int64_t now) {
    switch (sub) {
        case sub::play: {
            const auto tile = read_play(payload);
            if (!tile) {
                return false;
            }
            on_discard(chair, *tile, now);
            return true;
        }
        case sub::answer: {
            const auto answer = read_answer(payload);
            if (!answer) {
                return false;
            }
            on_answer(chair, *answer, now);
            return true;
        }
        case sub::auto_play: {
            const auto on = read_auto_play(payload);
            if (!on) {
                return false;
            }
            on_auto_play(chair, *on, now);
            return true;
        }
        default:
            return false;
    }
}

void MahjongTable::on_discard(int chair, std::uint8_t tile, std::int64_t now) {
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    // All of these must hold together. During claims, for example, turn_ still names the
    // discarder, and the phase keeps it from discarding again.
    if (!playing_ || phase_ != Phase::turn || chair != turn_ || !pending.offer || !pending.offer->may_discard) {
        refuse(chair, "discard of " + tile_text(tile) + " out of turn");
        return;
    }
    ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    // Removing the tile is itself the check that it is held; on failure the hand is unchanged and
    // the offer stays open.
    if (!remove_one(chair_tiles.concealed, tile)) {
        refuse(chair, "discard of " + tile_text(tile) + ", a tile not in hand");
        return;
    }
    // Also stops the clock, which would otherwise put the chair on auto-play after it had already
    // moved.
    pending = Pending{};
    drawn_[static_cast<std::size_t>(chair)] = INVALID_MAH;
    discard_tile_ = tile;
    discarder_ = chair;
    to_table(sub::play, play_message(chair, tile));
    send_hand(chair);
    open_claims(now);
}

// On the own turn an answer is carried out at once. During claims it is only stored, since another
// chair may have a better claim.
void MahjongTable::on_answer(int chair, const Answer& answer, std::int64_t now) {
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    const auto text = [&](const char* what) {
        char line[96];
        std::snprintf(line, sizeof line, "answer 0x%X with %s: %s", answer.mask, tile_text(answer.tile).c_str(), what);
        return std::string(line);
    };
    if (!playing_ || !pending.offer || pending.answer) {
        if (answer.mask != 0) {
            refuse(chair, text("no offer awaits it"));
        }
        return; // a pass with nothing offered is what the client sends after any choice; it changes nothing
    }
    const Offer& offer = *pending.offer;
    // The hint bit is information in the offer, not a move, so it is removed before the bits are
    // counted.
    const std::uint32_t operation = answer.mask & ~ACTION_JIAO_INFO;
    // Pung and win together have two bits and are refused, as is a single bit that was not
    // offered. A pass has no bits and skips the test.
    if (operation != 0 && (single_bit_count(operation) != 1 || (offer.mask & operation) == 0)) {
        refuse(chair, text("not offered"));
        return;
    }
    if (offer.may_discard) {
        // The own turn: a kong or the self-drawn win; a pass leaves the discard to make.
        if (operation == 0) {
            // Takes back the win and the kongs but keeps the hint bit. The offer and its clock go
            // on, because the chair still has to discard.
            pending.offer->mask &= ACTION_JIAO_INFO;
            return;
        }
        if (operation == ACTION_HU) {
            win(chair, -1, INVALID_MAH, now);
            return;
        }
        const bool listed =
            std::find(offer.kong_tiles.begin(), offer.kong_tiles.end(), answer.tile) != offer.kong_tiles.end();
        const auto held = std::count(tiles_[static_cast<std::size_t>(chair)].concealed.begin(),
                                     tiles_[static_cast<std::size_t>(chair)].concealed.end(),
                                     answer.tile);
        if (!listed || (operation == ACTION_AN_GANG && held != 4) || (operation == ACTION_BU_GANG && held != 1)) {
            refuse(chair, text("no such kong"));
            return;
        }
        // This call clears pending_, and offer refers into it, so nothing may use offer after this
        // line. The same holds for the win above.
        make_kong(chair, operation, answer.tile, now);
        return;
    }
    // Applies to a pass as well, so a late answer to an earlier discard cannot settle the present
    // one.
    if (answer.tile != discard_tile_) {
        refuse(chair, text("not the tile played"));
        return;
    }
    // From here the chair cannot change its mind, as an offer with an answer takes no other. Both
    // its timers are stopped.
    pending.answer = Answer{operation, answer.tile};
    pending.act_due = -1;
    pending.clock_due = -1;
    const bool all_answered = std::all_of(
        pending_.begin(), pending_.end(), [](const Pending& p) { return !p.offer || p.answer.has_value(); });
    // Chairs without an offer count as answered. Even a win waits for the others, since a chair
    // earlier in turn order may also win.
    if (all_answered) {
        resolve_claims(now);
    }
}

// Sends the flags of all four chairs each time. It does not touch timers, so a caller with an open
// offer has to reschedule it.
void MahjongTable::set_auto(int chair, bool on) {
    seats_[static_cast<std::size_t>(chair)].auto_play = on;
    std::array<bool, 4> flags{};
    for (int c = 0; c < kTableChairs; ++c) {
        flags[static_cast<std::size_t>(c)] = seats_[static_cast<std::size_t>(c)].auto_play;
    }
    to_table(sub::auto_flags, auto_flags_message(flags));
}

void MahjongTable::on_auto_play(int chair, bool on, std::int64_t now) {
    Seat& seat = seats_[static_cast<std::size_t>(chair)];
    // A chair whose player left cannot be taken off auto-play until that player is seated again.
    if (!playing_ || seat.bot || seat.left || seat.auto_play == on) {
        return;
    }
    set_auto(chair, on);
    Pending& pending = pending_[static_cast<std::size_t>(chair)];
    if (!pending.offer || pending.answer) {
        return;
    }
    if (on) {
        pending.clock_due = -1;
        pending.act_due = now + kAutoDelay;
        return;
    }
    // Taking back control shows the offer again with a full clock, not with what was left of the
    // old one.
    present_offer(chair, now);
    // present_offer does not send the clock of an own turn, so it is sent here for the returning
    // player.
    if (pending.offer->may_discard) {
        to_chair(chair, sub::clock, clock_message(pending.clock_type, pending.clock_seconds, chair));
    }
}

void MahjongTable::act_for(int chair, std::int64_t now) {
    const Pending& pending = pending_[static_cast<std::size_t>(chair)];
    if (!pending.offer || pending.answer) {
        return;
    }
    // Offer and hints are copied because the view holds references, and the move made below clears
    // pending_. References into it would then show an emptied offer.
    const Offer offer = *pending.offer;
    const Game207::tagJiaoInfo hints = pending.hints;
    const UnseenCounts unseen = unseen_for(chair);
    const ChairTiles& chair_tiles = tiles_[static_cast<std::size_t>(chair)];
    const BotView view{offer, chair_tiles, seat_wind(chair), discard_tile_, hints, unseen};
    // A person on auto-play wins when possible and otherwise just passes or discards; bots also
    // make claims.
    const bool passive = !seats_[static_cast<std::size_t>(chair)].bot;
    BotMove move = choose_bot_move(view, *evaluator_, passive);
    const std::size_t events_before = events_queued();
    handle_move(chair, move.sub, move.payload, now);
    // A refusal is not visible in the return value of handle_move, so it is looked for among the
    // events queued since the move began.
    const bool refused = refused_since(events_before);
    if (refused && pending_[static_cast<std::size_t>(chair)].offer &&
        !pending_[static_cast<std::size_t>(chair)].answer) {
        // Never leave the hand stuck on a refused move: pass, or discard the drawn tile.
        if (offer.may_discard) {
            const auto& hand = tiles_[static_cast<std::size_t>(chair)].concealed;
            const std::uint8_t drawn = drawn_[static_cast<std::size_t>(chair)];
            // Right after a pung or chow there is no drawn tile; the search then fails and the
            // last tile of the sorted hand goes.
            const std::uint8_t tile = std::find(hand.begin(), hand.end(), drawn) != hand.end() ? drawn : hand.back();
            handle_move(chair, sub::play, play_payload(tile), now);
        } else {
            handle_move(chair, sub::answer, answer_payload({0, discard_tile_}), now);
        }
    }
}

// --- reconnect -----------------------------------------------------------------------------------------------

std::vector<Outgoing> MahjongTable::replay_for(int chair) const {
    // Rebuilds what a returning client needs from the present state, in an order like that of a
    // fresh hand. It changes nothing and returns the messages instead of queueing them.
    std::vector<Outgoing> out;
    if (chair < 0 || chair >= kTableChairs) {
        return out;
    }
    // Own tiles and offers for the player and the watchers it lets look; its face-down count for the others.
    const auto own = [&out, chair](std::uint16_t sub, Bytes bytes) {
        out.push_back({Outgoing::To::chair, chair, 100, sub, std::move(bytes)});
    };
    const auto hidden = [&out, chair](std::uint16_t sub, Bytes bytes) {
        out.push_back({Outgoing::To::others, chair, 100, sub, std::move(bytes)});
    };
    const auto all = [&out, chair](std::uint16_t sub, Bytes bytes) {
        out.push_back({Outgoing::To::table, chair, 100, sub, std::move(bytes)});
    };
    const auto c = static_cast<std::size_t>(chair);
    // Between hands there are no tiles to show, so mission progress is all that is repeated, and
    // only if there is some.
    if (!playing_) {
        if (missions_[c] != std::array<std::uint8_t, 3>{}) {
            own(sub::missions, missions_message(missions_[c]));
        }
        return out;
    }
    all(sub::game_status, {});
    std::array<std::uint8_t, 4> winds{};
    for (int other = 0; other < kTableChairs; ++other) {
        winds[static_cast<std::size_t>(other)] = static_cast<std::uint8_t>(seat_wind(other));
    }
    all(sub::seat_winds, seat_winds_message(winds));
    all(sub::banker, banker_message(banker_));
    all(sub::base_point, base_point_message(static_cast<std::int32_t>(rules_.base_point)));
    all(sub::wall, wall_message(wall_->head(), wall_->tail(), static_cast<std::uint8_t>(wall_->left())));
    own(sub::own_hand, own_hand_message(hand_view(chair)));
    for (int other = 0; other < kTableChairs; ++other) {
        auto count = hand_count_message(tiles_[static_cast<std::size_t>(other)].concealed.size(), other);
        // The chair's own count goes just to the others, since the player has already been sent
        // the actual tiles.
        other == chair ? hidden(sub::hand_count, std::move(count)) : all(sub::hand_count, std::move(count));
    }
    for (int other = 0; other < kTableChairs; ++other) {
        all(sub::discards, discards_message(discards_[static_cast<std::size_t>(other)], other));
    }
    for (int other = 0; other < kTableChairs; ++other) {
        all(sub::melds, melds_message(tiles_[static_cast<std::size_t>(other)].melds, other));
    }
    const auto flowers = all_flowers();
    for (int other = 0; other < kTableChairs; ++other) {
        // One message carries the flowers of all four chairs, so the first chair that has any
        // sends it and the loop ends.
        if (!flowers[static_cast<std::size_t>(other)].empty()) {
            all(sub::flowers, flowers_message(other, flowers, false));
            break;
        }
    }
    if (flipped_ != INVALID_MAH) {
        all(sub::flipped, flipped_message(banker_, flipped_));
    }
    std::array<bool, 4> flags{};
    for (int other = 0; other < kTableChairs; ++other) {
        flags[static_cast<std::size_t>(other)] = seats_[static_cast<std::size_t>(other)].auto_play;
    }
    all(sub::auto_flags, auto_flags_message(flags));
    if (missions_[c] != std::array<std::uint8_t, 3>{}) {
        own(sub::missions, missions_message(missions_[c]));
    }
    // The tile waiting for claims is not among the discards sent above and has to be shown
    // separately.
    if (phase_ == Phase::claims) {
        all(sub::play, play_message(discarder_, discard_tile_));
    }
    const Pending& pending = pending_[c];
    // A scheduled step means that the table is in a pause, after the deal or before a draw, and no
    // turn clock is running.
    if (phase_ == Phase::turn && step_ == Step::none) {
        all(sub::clock, clock_message(clock_type::discard, kDiscardSeconds, turn_));
    }
    if (pending.offer && !pending.answer && person_answers(chair)) {
        own(sub::offer, offer_message(*pending.offer));
        if ((pending.offer->mask & ACTION_JIAO_INFO) != 0) {
            own(sub::ready_hints, ready_hints_message(pending.hints));
        }
        // The time left is measured from the latest time the table has seen and rounded up to
        // whole seconds: 4200 ms shows as 5. An overdue clock shows 0, not a negative number.
        const std::int64_t left_ms = std::max<std::int64_t>(0, pending.clock_due - last_now_);
        own(sub::clock, clock_message(pending.clock_type, static_cast<std::uint8_t>((left_ms + 999) / 1000), chair));
    }
    return out;
}

} // namespace devserver::games::mahjong
