// The game played at a room's tables: a game table per table, fed the players' messages, their comings and
// goings and the time, and whose messages and events the room sends on and acts on.
#include "devserver/room/room_bots.h"
#include "devserver/room/room_server.h"
#include "devserver/room/table_seed.h"

#include "devserver/games/whole_set.h"

#include "devserver/common/log.h"
#include "devserver/common/product_constants.h"

#include "core/net/frame_records.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

constexpr int kFriendRoomType = 5;
// Bots start with this much gold per base point of their room. A bull bot robs the bank only when its gold covers
// the worst round as banker (three bets of 80 base points at the largest multiplier, 7: 1680), so it starts above.
constexpr std::int64_t kBotGoldPerBasePoint = 500;
constexpr std::int64_t kBullBotGoldPerBasePoint = 2000;

using games::Outgoing;
using games::TableEvent;

/// A friend table's owner deals first; chair 0 elsewhere.
int owner_chair(const RoomTable& table) {
    if (table.private_table) {
        const auto owner = std::find(table.chairs.begin(), table.chairs.end(), table.private_table->owner_user_id);
        if (owner != table.chairs.end()) {
            return static_cast<int>(owner - table.chairs.begin());
        }
    }
    return 0;
}

} // namespace

// Returns the table's game and makes it on first use; null when the room plays none or make_table
// gives none. Methods here that merely look at a game read games_ directly, so they do not create
// one as a side effect.
games::GameTable* RoomService::game_at(std::uint16_t table_id) {
    if (!plays_games()) {
        return nullptr;
    }
    TableGame& slot = games_.at(table_id);
    if (!slot.game) {
        const RoomTable& table = tables_.at(table_id);
        // A deal left by set_next_deal wins over the default and serves one game: std::exchange
        // empties the wall, and the seed is reset below. Without one, the seed comes from the
        // service's seed, the room, the table and the generation. A friend table has a base point
        // of 1, as its results are points rather than gold.
        const games::TableRules rules{
            .kind = room_.kind,
            .friend_room = table.private_table.has_value(),
            .series_games = table.private_table ? static_cast<int>(table.private_table->series_count) : 0,
            .base_point = table.private_table ? 1 : room_.base_point,
            .seed = slot.next_seed.value_or(table_game_seed(seed_, room_.kind, room_.id, table_id, slot.generation)),
            .stacked_wall = std::exchange(slot.next_wall, {}),
            .series_number = table.private_table ? static_cast<std::int32_t>(table.private_table->round_key) : 0,
            .first_banker = owner_chair(table)};
        slot.next_seed.reset();
        slot.game = play_.make_table(rules);
        if (!slot.game) {
            return nullptr;
        }
        log_line("%s: table %u plays game %u of its own with seed %llu%s",
                 name(),
                 table_id,
                 slot.generation,
                 static_cast<unsigned long long>(rules.seed),
                 rules.stacked_wall.empty() ? "" : " and a stacked wall");
        // Survives forget_game, so the table's next game does not derive its seed from the same
        // numbers.
        ++slot.generation;
        slot.hands_played = 0;
        slot.last_scores.reset();
        slot.series_totals = {};
        slot.refused_moves = 0;
        slot.series_over = false;
    }
    return slot.game.get();
}

void RoomService::forget_game(std::uint16_t table_id) {
    if (!plays_games()) {
        return;
    }
    TableGame& slot = games_.at(table_id);
    if (slot.game) {
        log_line("%s: table %u ends its game after %llu hands",
                 name(),
                 table_id,
                 static_cast<unsigned long long>(slot.hands_played));
    }
    slot.game.reset();
    slot.bots_only = false;
    slot.hands_played = 0;
    slot.last_scores.reset();
    slot.series_totals = {};
    slot.refused_moves = 0;
    slot.series_over = false;
    // A wake-up still booked for the old game could otherwise fire into the table's next one.
    play_.clock->cancel(table_id);
}

bool RoomService::humans_at(std::uint16_t table_id) const {
    for (std::int32_t id : tables_.at(table_id).players()) {
        const auto found = users_.find(id);
        if (found != users_.end() && !found->second.bot) {
            return true;
        }
    }
    return false;
}

// The first user seated brings the game into being through game_at, which takes the prepared deal
// at that moment. That is why set_next_deal refuses once the table has its game.
void RoomService::seat_in_game(const User& user) {
    if (games::GameTable* game = game_at(user.table_id)) {
        game->seat(user.chair_id, user.account.id, user.bot);
        game->note_gold(user.chair_id, user.account.gold);
    }
}

// Passes on a change of carried gold. A watcher's chair_id is that of the player it watches, so
// its own gold must not be noted there.
void RoomService::tell_gold(const User& user) {
    if (!plays_games() || user.table_id == kNoTable || user.status == USER_STATUS_WATCHING ||
        user.chair_id >= tables_.chair_count()) {
        return;
    }
    if (games::GameTable* game = games_.at(user.table_id).game.get()) {
        game->note_gold(user.chair_id, user.account.gold);
    }
}

std::uint8_t RoomService::game_status_at(std::uint16_t table_id) const {
    const games::GameTable* game = plays_games() ? games_.at(table_id).game.get() : nullptr;
    if (game != nullptr) {
        return game->game_status();
    }
    return tables_.at(table_id).playing ? 100 : 0;
}

// Sends nothing: what the game answers waits inside it until flush_game runs for the table. Once
// the series is over a ready is logged and ignored.
void RoomService::ready_in_game(const User& user) {
    TableGame* slot = plays_games() ? &games_.at(user.table_id) : nullptr;
    if (slot == nullptr || !slot->game) {
        return;
    }
    if (slot->series_over) {
        log_line("%s: user %d is ready, but the series of table %u is over", name(), user.account.id, user.table_id);
        return;
    }
    // Noted first, because this ready may start the hand, which is then played on current gold.
    slot->game->note_gold(user.chair_id, user.account.gold);
    slot->game->ready(user.chair_id, now_ms());
}

void RoomService::leave_in_game(User& user) {
    if (!plays_games() || user.table_id == kNoTable || user.status == USER_STATUS_WATCHING) {
        return;
    }
    if (games::GameTable* game = games_.at(user.table_id).game.get()) {
        game->leave(user.chair_id);
    }
}

// Decides whether a departing player has to stay on the books. True means a hand is running and
// the user keeps record and chair, so the caller must not remove them; false means nothing was
// changed and an ordinary departure can go on. tidy_table releases kept players after the hand or,
// in a friend room, after the series.
bool RoomService::keep_for_hand(User& user) {
    if (!plays_games() || user.table_id == kNoTable || user.status == USER_STATUS_WATCHING) {
        return false;
    }
    games::GameTable* game = games_.at(user.table_id).game.get();
    if (game == nullptr || !game->playing()) {
        return false;
    }
    if (!user.left_mid_hand) {
        game->leave(user.chair_id);
        user.left_mid_hand = true;
        log_line("%s: user %d left table %u during a hand: its chair is played to the end of the hand",
                 name(),
                 user.account.id,
                 user.table_id);
    }
    // Detached before the flush, so send_game skips this user while the others get whatever its
    // leaving caused.
    user.attached = false;
    user.status = USER_STATUS_OFFLINE;
    broadcast_status(user);
    flush_game(user.table_id);
    return true;
}

// Takes the lowest index whose id is free in users_, so the ids of bots that left are used again;
// null once all 1024 are taken. A bot lives in users_ alone, and on_hand_ended changes its gold
// there.
RoomService::User* RoomService::new_bot() {
    int index = 0;
    while (index < kMaxBotsPerRoom && users_.contains(bot_account(room_.kind * 1000 + room_.id, index, 0).id)) {
        ++index;
    }
    if (index == kMaxBotsPerRoom) {
        return nullptr;
    }
    StoredAccount account =
        bot_account(room_.kind * 1000 + room_.id,
                    index,
                    std::max<std::int64_t>(1, room_.base_point) *
                        (room_.kind == kBullKind ? kBullBotGoldPerBasePoint : kBotGoldPerBasePoint));
    // The maximum is applied last and so wins. With a base point of 1 a bot starts from 500 gold;
    // a minimum of 3000 raises that to 6000, and a maximum of 5000 then cuts it to 5000.
    if (const std::optional<std::int64_t>& minimum = room_.limits.min_gold) {
        account.gold = std::max(account.gold, *minimum * 2);
    }
    if (const std::optional<std::int64_t>& maximum = room_.limits.max_gold) {
        account.gold = std::min(account.gold, *maximum);
    }
    const std::int32_t id = account.id;
    User& bot = users_.emplace(id, User{.account = std::move(account), .allow_look = 1, .bot = true}).first->second;
    count_users();
    if (auto record = write_user_come(record_of(bot))) {
        broadcast(MDM_GR_USER, SUB_GR_USER_COME, record->bytes(), id);
    }
    return &bot;
}

// Fills the free chairs of the named table, or of an empty one it picks, and returns the table's
// number or the reason for refusing. Running out of bots is no refusal: the remaining chairs stay
// free.
std::variant<std::uint16_t, std::string> RoomService::seat_bots(std::optional<std::uint16_t> table_id) {
    if (!plays_games()) {
        return std::string("this room plays no game");
    }
    const bool fresh = !table_id;
    if (!table_id) {
        table_id = tables_.empty_table();
        if (!table_id || room_.type == kFriendRoomType) {
            return std::string(room_.type == kFriendRoomType ? "a friend room's table is opened by a player"
                                                             : "no empty table");
        }
    }
    if (!tables_.valid(*table_id)) {
        return "no table " + std::to_string(*table_id);
    }
    if (games_.at(*table_id).game && games_.at(*table_id).game->playing()) {
        return "table " + std::to_string(*table_id) + " is playing";
    }
    if (room_.type == kFriendRoomType && !tables_.at(*table_id).private_table) {
        return "table " + std::to_string(*table_id) + " is not open";
    }
    int seated = 0;
    while (const std::optional<std::uint16_t> chair = tables_.at(*table_id).free_chair()) {
        User* bot = new_bot();
        if (bot == nullptr) {
            log_line("%s: no bot is left for table %u", name(), *table_id);
            break;
        }
        ++seated;
        sit(*bot, *table_id, *chair);
        bot->status = USER_STATUS_READY;
        broadcast_status(*bot);
        ready_in_game(*bot);
    }
    if (fresh) {
        // Keeps tidy_table from clearing the bots off a table where no person sits. Set before the
        // flush below, since a hand that ends during a flush leads to tidy_table.
        games_.at(*table_id).bots_only = true;
    }
    if (seated > 0) {
        log_line("%s: %d bots sit at table %u", name(), seated, *table_id);
    }
    flush_game(*table_id);
    return *table_id;
}

// Stores the deal that game_at takes for the next game. An empty wall skips the whole-set checks,
// so a call with neither seed nor wall is accepted and clears an earlier setting.
std::variant<std::uint16_t, std::string> RoomService::set_next_deal(std::uint16_t table_id,
                                                                    std::optional<std::uint64_t> seed,
                                                                    const std::vector<std::uint8_t>& wall) {
    if (!plays_games()) {
        return std::string("this room plays no game");
    }
    if (!tables_.valid(table_id)) {
        return "no table " + std::to_string(table_id);
    }
    if (games_.at(table_id).game) {
        return "table " + std::to_string(table_id) + " has its game: set its deal before anybody sits";
    }
    if (room_.kind == kBullKind) {
        if (!wall.empty() && !games::is_whole_deck(wall)) {
            return std::string("the deck must hold the 52 cards, each once");
        }
    } else if (!wall.empty() && !games::is_whole_tile_set(wall)) {
        return std::string("the wall must hold the 144 tiles of a set, each once");
    }
    games_.at(table_id).next_seed = seed;
    games_.at(table_id).next_wall = wall;
    log_line("%s: table %u: the next game's deal is set", name(), table_id);
    return table_id;
}

std::optional<TableReport> RoomService::table_report(std::uint16_t table_id) const {
    if (!tables_.valid(table_id)) {
        return std::nullopt;
    }
    TableReport report{.playing = tables_.at(table_id).playing, .chairs = tables_.at(table_id).chairs};
    if (plays_games()) {
        const TableGame& slot = games_.at(table_id);
        report.hands_played = slot.hands_played;
        report.last_scores = slot.last_scores;
        report.refused_moves = slot.refused_moves;
        report.series_over = slot.series_over;
    }
    return report;
}

// Gives a player's message to the game and flushes what comes of it. A player marked left_mid_hand
// is turned away like a watcher, because the game has already been told that it left the chair.
void RoomService::on_game_message(User& user, std::uint16_t sub, wire_bytes payload) {
    games::GameTable* game = plays_games() && user.table_id != kNoTable ? games_.at(user.table_id).game.get() : nullptr;
    if (game == nullptr || user.status == USER_STATUS_WATCHING || user.left_mid_hand) {
        log_line("%s: user %d: game message %u of %zu bytes from no player of a game, dropped",
                 name(),
                 user.account.id,
                 sub,
                 payload.size());
        return;
    }
    if (!game->on_game_message(user.chair_id, sub, payload, now_ms())) {
        log_line("%s: user %d: game message %u of %zu bytes is none a client sends, dropped",
                 name(),
                 user.account.id,
                 sub,
                 payload.size());
    }
    flush_game(user.table_id);
}

// For a watcher, chair_id names the chair it looks at. If that chair is empty or its player has no
// record, the answer is no.
bool RoomService::may_look(const User& watcher) const {
    if (watcher.table_id == kNoTable || watcher.chair_id >= tables_.chair_count()) {
        return false;
    }
    const RoomTable& table = tables_.at(watcher.table_id);
    const std::int32_t player_id = table.chairs[watcher.chair_id];
    const auto player = users_.find(player_id);
    if (player == users_.end()) {
        return false;
    }
    // A player's answer to this watcher holds; until it answers, its own allow-look option does.
    const auto answer = table.look_answers.find({player_id, watcher.account.id});
    return answer != table.look_answers.end() ? answer->second : player->second.allow_look != 0;
}

// A message to a detached user is dropped, not queued; attach replays the running hand when the
// user is back.
void RoomService::send_game(const User& user, const Outgoing& message) {
    if (user.attached) {
        send_to(user, message.main, message.sub, wire_bytes(message.bytes.data(), message.bytes.size()));
    }
}

// Delivers one message to the users at the table it is meant for. With chair 2 addressed, chair
// reaches the player there and those of its watchers who may look, others reaches the remaining
// players and all watchers, and blind_watchers reaches the watchers of chair 2 who may not look. A
// message to the whole table needs no valid chair.
void RoomService::route(std::uint16_t table_id, const Outgoing& message) {
    const RoomTable& table = tables_.at(table_id);
    const bool chair_valid = message.chair >= 0 && message.chair < tables_.chair_count();
    if (message.to != Outgoing::To::table && !chair_valid) {
        log_line("%s: table %u: the game addressed (%u, %u) to chair %d, dropped",
                 name(),
                 table_id,
                 message.main,
                 message.sub,
                 message.chair);
        return;
    }
    for (std::int32_t id : table.everyone()) {
        const User* user = user_by_id(id);
        if (user == nullptr) {
            continue;
        }
        // A watcher shares its chair_id with the player it watches, so the chair alone does not
        // tell the two apart.
        const bool watcher = user->status == USER_STATUS_WATCHING;
        const bool of_chair = chair_valid && user->chair_id == message.chair;
        bool to_user = false;
        switch (message.to) {
            case Outgoing::To::table:
                to_user = true;
                break;
            case Outgoing::To::chair:
                to_user = of_chair && (!watcher || may_look(*user));
                break;
            case Outgoing::To::others:
                to_user = watcher || !of_chair;
                break;
            case Outgoing::To::blind_watchers:
                to_user = of_chair && watcher && !may_look(*user);
                break;
        }
        if (to_user) {
            send_game(*user, message);
        }
    }
}

// Lets messages flow to the user again. The flag is set ahead of the early returns, so it also
// holds for a user at no table or between hands, where there is nothing to replay.
void RoomService::attach(User& user) {
    user.attached = true;
    if (!plays_games() || user.table_id == kNoTable) {
        return;
    }
    games::GameTable* game = games_.at(user.table_id).game.get();
    if (game == nullptr || !game->playing() || user.chair_id >= tables_.chair_count()) {
        return;
    }
    // Back at a hand under way (a reconnect, or a watcher arriving): the hand as it stands, for this viewer.
    game->note_time(now_ms());
    const bool watcher = user.status == USER_STATUS_WATCHING;
    const bool sees_hand = !watcher || may_look(user);
    // A viewer who sees the hand takes the messages for the chair itself; a watcher who may not
    // look takes those for others and for blind watchers instead. Messages for the whole table go
    // to both.
    for (const Outgoing& message : game->replay_for(user.chair_id)) {
        const bool wanted =
            message.to == Outgoing::To::table || (message.to == Outgoing::To::chair && sees_hand) ||
            ((message.to == Outgoing::To::others || message.to == Outgoing::To::blind_watchers) && !sees_hand);
        if (wanted) {
            send_game(user, message);
        }
    }
}

// Sends just the part of the replay addressed to the chair. may_look is not asked here, so the
// caller settles that first.
void RoomService::show_hand_to(const User& watcher) {
    if (!plays_games() || watcher.table_id == kNoTable || watcher.chair_id >= tables_.chair_count()) {
        return;
    }
    const games::GameTable* game = games_.at(watcher.table_id).game.get();
    if (game == nullptr || !game->playing()) {
        return;
    }
    for (const Outgoing& message : game->replay_for(watcher.chair_id)) {
        if (message.to == Outgoing::To::chair) {
            send_game(watcher, message);
        }
    }
}

// flush_game calls this before it routes the hand's messages, so the table's new status goes out
// ahead of them. Players who left stay offline in status.
void RoomService::on_hand_started(std::uint16_t table_id) {
    RoomTable& table = tables_.at(table_id);
    table.playing = true;
    ++table.play_count;
    if (table.private_table) {
        table.private_table->played_count = static_cast<std::uint16_t>(table.play_count);
    }
    for (std::int32_t id : table.players()) {
        if (User* user = user_by_id(id); user != nullptr && !user->left_mid_hand) {
            user->status = USER_STATUS_PLAYING;
        }
    }
    log_line("%s: table %u starts hand %u", name(), table_id, table.play_count);
    broadcast_table_status(table_id);
    // The round is entered as unfinished with its first hand; on_series_ended adds it once more as
    // finished.
    if (table.private_table && table.play_count == 1) {
        record_round(table_id, false);
    }
}

// Settles a hand: first the counters and series totals, then the table's status, then chair by
// chair the new gold or score and its broadcast.
void RoomService::on_hand_ended(std::uint16_t table_id, const TableEvent& event) {
    RoomTable& table = tables_.at(table_id);
    TableGame& slot = games_.at(table_id);
    table.playing = false;
    ++slot.hands_played;
    std::array<std::int64_t, kChairsPerTable> scores{};
    std::copy(std::begin(event.score_change), std::end(event.score_change), scores.begin());
    slot.last_scores = scores;
    for (std::size_t chair = 0; chair < scores.size(); ++chair) {
        slot.series_totals[chair] += scores[chair];
    }
    log_line("%s: table %u ends hand %u: %lld %lld %lld %lld",
             name(),
             table_id,
             table.play_count,
             static_cast<long long>(scores[0]),
             static_cast<long long>(scores[1]),
             static_cast<long long>(scores[2]),
             static_cast<long long>(scores[3]));
    broadcast_table_status(table_id);
    // Gold moves in ordinary rooms; a friend room's series counts points.
    const bool points = table.private_table.has_value();
    for (std::size_t chair = 0; chair < table.chairs.size() && chair < scores.size(); ++chair) {
        User* user = user_by_id(table.chairs[chair]);
        if (user == nullptr) {
            continue;
        }
        // Seated is the status flush_game looks for when it readies the bots afterwards. A player
        // who left stays offline until tidy_table deals with it.
        if (!user->left_mid_hand) {
            user->status = USER_STATUS_SEATED;
        }
        // One of the two is 0: a result of 30 changes gold by 30 in an ordinary room, but score by
        // 30 at a friend table.
        const std::int64_t gold = points ? 0 : scores[chair];
        const std::int64_t score = points ? scores[chair] : 0;
        // A bot's figures are kept in its record here, and its gold stops at 0, as when 300 meets
        // a loss of 500. For a person the account store settles the result, and the record takes
        // over the figures it returns; if that fails, the record stays as it was.
        if (user->bot) {
            user->account.gold = std::max<std::int64_t>(0, user->account.gold + gold);
            user->account.score += score;
        } else if (std::optional<StoredAccount> settled = accounts_.settle(user->account.id, gold, score)) {
            user->account.gold = settled->gold;
            user->account.score = settled->score;
        } else {
            log_line("%s: user %d: the hand's result could not be stored", name(), user->account.id);
        }
        // The table caps the next hand's losses at this: a bot readies by itself, so nothing else would tell it.
        tell_gold(*user);
        const room_user record = record_of(*user);
        const CMD_GR_UserScore message{.user_id = static_cast<std::uint32_t>(user->account.id),
                                       .score = {.block = record.record.score}};
        broadcast(MDM_GR_USER, SUB_GR_USER_SCORE, bytes_of(message));
    }
}

// Setting series_over makes ready_in_game ignore further readies and lets tidy_table release the
// players who left while the series went on.
void RoomService::on_series_ended(std::uint16_t table_id) {
    RoomTable& table = tables_.at(table_id);
    TableGame& slot = games_.at(table_id);
    slot.series_over = true;
    table.dissolve_votes.reset();
    log_line("%s: table %u ends its series after %llu hands",
             name(),
             table_id,
             static_cast<unsigned long long>(slot.hands_played));
    if (!table.private_table) {
        return;
    }
    // A series of 8 that ends when 3 hands have been played is reported as dissolved, one that
    // reached 8 as finished.
    const bool finished = table.private_table->played_count >= table.private_table->series_count;
    if (slot.hands_played > 0) {
        record_round(table_id, true);
    }
    for (std::int32_t id : table.players()) {
        if (const User* user = user_by_id(id); user != nullptr && !user->bot) {
            send_game_round(*user, table_id, finished ? GAME_ROUND_FINISHED : GAME_ROUND_DISSOLVED);
        }
    }
}

// Does nothing without a round store or at an ordinary table. The table's number has to start with
// digits, because std::stoll throws otherwise. A chair holding 0 is empty and gets no entry.
void RoomService::record_round(std::uint16_t table_id, bool finished) {
    const RoomTable& table = tables_.at(table_id);
    if (play_.rounds == nullptr || !table.private_table) {
        return;
    }
    ScenarioGameRound round{.key = table.private_table->round_key,
                            .table_number = std::stoll(table.private_table->number),
                            .kind = room_.kind,
                            .finished = finished};
    for (std::size_t chair = 0; chair < table.chairs.size(); ++chair) {
        if (table.chairs[chair] != 0) {
            round.players.push_back({.id = table.chairs[chair],
                                     .score = static_cast<std::int32_t>(
                                         chair < kChairsPerTable ? games_.at(table_id).series_totals[chair] : 0)});
        }
    }
    play_.rounds->add(round);
}

// Carries what the game has produced to the room, so it has to follow calls that make the game
// produce something. It repeats until the game has nothing left, because handling events can cause
// more: bots readied after one hand may start the next. A nested call returns at once, and the
// loop already running picks up what the same table's game has added. Last, the clock is set for
// the game's next due time.
void RoomService::flush_game(std::uint16_t table_id) {
    if (!plays_games() || flushing_) {
        return;
    }
    flushing_ = true;
    for (;;) {
        // Looked up in each pass, since tidy_table may have dropped the game in the pass before.
        games::GameTable* game = games_.at(table_id).game.get();
        if (game == nullptr) {
            break;
        }
        const std::vector<TableEvent> events = game->take_events();
        const std::vector<Outgoing> outgoing = game->take_outgoing();
        if (events.empty() && outgoing.empty()) {
            break;
        }
        // A hand's start is told before its first message, its end after its last.
        for (const TableEvent& event : events) {
            if (event.kind == TableEvent::Kind::hand_started) {
                on_hand_started(table_id);
            }
        }
        for (const Outgoing& message : outgoing) {
            route(table_id, message);
        }
        bool ended = false;
        for (const TableEvent& event : events) {
            switch (event.kind) {
                case TableEvent::Kind::hand_started:
                    break;
                case TableEvent::Kind::hand_ended:
                    on_hand_ended(table_id, event);
                    ended = true;
                    break;
                case TableEvent::Kind::series_ended:
                    on_series_ended(table_id);
                    break;
                case TableEvent::Kind::move_refused:
                    ++games_.at(table_id).refused_moves;
                    log_line(
                        "%s: table %u: chair %d: move refused: %s", name(), table_id, event.chair, event.text.c_str());
                    break;
            }
        }
        // Waits until all events are handled: a series_ended in the same batch sets series_over,
        // which decides whether tidy_table lets absent players of a friend table go.
        if (ended) {
            tidy_table(table_id);
            // Bots are ready for the next hand at once.
            const TableGame& slot = games_.at(table_id);
            if (slot.game && !slot.series_over) {
                for (std::int32_t id : tables_.at(table_id).players()) {
                    User* user = user_by_id(id);
                    if (user != nullptr && user->bot && user->status == USER_STATUS_SEATED) {
                        user->status = USER_STATUS_READY;
                        broadcast_status(*user);
                        // Whatever this sets off is collected by the next pass of the outer loop.
                        ready_in_game(*user);
                    }
                }
            }
        }
    }
    flushing_ = false;
    schedule(table_id);
}

void RoomService::schedule(std::uint16_t table_id) {
    games::GameTable* game = games_.at(table_id).game.get();
    const std::optional<std::int64_t> due = game != nullptr ? game->next_due_ms() : std::nullopt;
    if (!due) {
        play_.clock->cancel(table_id);
        return;
    }
    // The callback looks the game up again instead of keeping the pointer, because the game may be
    // gone or replaced by then. Its flush ends in schedule again, so wake-ups go on for as long as
    // the game has something due.
    play_.clock->wake_at(table_id, *due, [this, table_id] {
        if (games::GameTable* now = games_.at(table_id).game.get()) {
            now->advance(now_ms());
            flush_game(table_id);
        }
    });
}

// Cleans up between hands in two steps: players who left during the hand are released, then, if no
// person remains and the table is not marked bots_only, the bots go too. The tidying_ flag turns a
// call that comes back here during the cleaning into a no-op.
void RoomService::tidy_table(std::uint16_t table_id) {
    if (!plays_games() || tidying_ || tables_.at(table_id).playing) {
        return;
    }
    tidying_ = true;
    // Players who left during the hand go now; in a friend room, whose series goes on, they keep the chair
    // offline until they come back.
    const bool series_waits = tables_.at(table_id).private_table && !games_.at(table_id).series_over;
    for (std::int32_t id : tables_.at(table_id).players()) {
        User* user = user_by_id(id);
        if (user == nullptr || !user->left_mid_hand || series_waits) {
            continue;
        }
        // Cleared because a user who stays in the room may sit down again, and on_game_message
        // drops the messages of a user still marked.
        user->left_mid_hand = false;
        // With a live connection the user stays in the room without a table. Otherwise the record
        // goes as well, but after leave_table, which still works on it.
        if (user->connection.lock()) {
            leave_table(*user, USER_STATUS_FREE);
        } else {
            leave_table(*user, USER_STATUS_GONE);
            users_.erase(id);
            count_users();
            log_line("%s: user %d left the room", name(), id);
        }
    }
    // Players waiting offline in a friend room still hold their chairs and count as people here,
    // so their bots and their game stay.
    if (humans_at(table_id) || games_.at(table_id).bots_only) {
        tidying_ = false;
        return;
    }
    // Bots do not play on their own at a table that people left.
    for (std::int32_t id : tables_.at(table_id).players()) {
        User* user = user_by_id(id);
        if (user != nullptr && user->bot) {
            leave_table(*user, USER_STATUS_GONE);
            users_.erase(id);
        }
    }
    count_users();
    // The game goes once the last chair is empty, and the next user to sit gets a new one from
    // game_at.
    if (tables_.at(table_id).seated_count() == 0) {
        forget_game(table_id);
    }
    tidying_ = false;
}

} // namespace devserver
