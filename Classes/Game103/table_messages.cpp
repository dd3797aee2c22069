/*
 * Carries one server message from raw bytes into the round state and onto the screen.
 * dispatch_game_message checks the length and builds a Dispatcher, whose run picks a handler by
 * sub; the handler reads its record, turns server chairs into view seats, updates GameData and
 * calls TableScreen. GameData holds what later messages depend on, such as who is in the round,
 * the banker's seat, the hands and their modes. The reset and reconnect messages fill the in-round
 * flags, which dealing, phase changes and settlement then test. dispatch_frame_gift stands apart
 * and leaves the round state alone.
 */
#include "Game103/table_messages.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Game103/game_records.h"
#include "engine/base/log.h"

namespace Game103 {
namespace {

bool valid_chair(int chair) { return chair >= 0 && chair < GAME_PLAYER; }

// For indexing by seat. The caller must have ruled out -1 first, because the cast would turn it
// into a huge index.
std::size_t at(int view) { return static_cast<std::size_t>(view); }

// Lives for a single message and works on the caller's round state and screen by reference. It
// must be built after the length check, since the handlers read their records without testing for
// failure.
class Dispatcher {
public:
    Dispatcher(int sub, wire_bytes payload, GameData& data, TableScreen& screen)
        : sub_(sub), payload_(payload), data_(data), screen_(screen) {}

    void run();

private:
    // The result is dereferenced untested, so a handler has to name the record type that belongs
    // to its sub.
    template <class Record>
    Record record() const {
        return *wire::read_exact<Record>(payload_); // the length was checked
    }
    /// A chair outside the table drops the whole message.
    bool check_chair(int chair) const {
        if (valid_chair(chair)) {
            return true;
        }
        engine::log("消息%d被丢弃: chair=%d", sub_, chair);
        return false;
    }
    // Gives -1 even for a valid chair while the own chair is unknown, so handlers test the sign
    // before they use the seat as an index.
    int view(int chair) const { return view_of_chair(chair, screen_.self_chair()); }
    bool self_in_round() const { return data_.m_inRound[SELFVIEWSEAT]; }
    void set_in_round(const std::uint8_t (&flags)[4]);
    void reset_hand_lists();

    void on_reset_game();
    void on_power();
    void on_rob();
    void on_game_start();
    void on_down_chip();
    void on_hand_card();
    void on_sort_state();
    void on_sort_card();
    void on_game_end();
    void on_rob_relink();
    void on_down_chip_relink();
    void on_sort_card_relink();
    void on_chair_value();
    void on_send_gift();

    int sub_;
    wire_bytes payload_;
    GameData& data_;
    TableScreen& screen_;
};

void Dispatcher::run() {
    switch (sub_) {
        case SUB_S_GAME_START:
            on_game_start();
            break;
        case SUB_S_HAND_CARD:
            on_hand_card();
            break;
        case SUB_S_DOWN_CHIP:
            on_down_chip();
            break;
        case SUB_S_SORT_STATE:
            on_sort_state();
            break;
        case SUB_S_SORT_CARD:
            on_sort_card();
            break;
        case SUB_S_ROB_BANKER:
            on_rob();
            break;
        case SUB_S_RESET_GAME:
            on_reset_game();
            break;
        case SUB_S_POWER:
            on_power();
            break;
        case SUB_S_ROB_RELINK:
            on_rob_relink();
            break;
        case SUB_S_DOWN_CHIP_RELINK:
            on_down_chip_relink();
            break;
        case SUB_S_SORT_CARD_RELINK:
            on_sort_card_relink();
            break;
        case SUB_S_CARD_MODE_TIMES: {
            const auto times = record<CMD_CardMode_Times>();
            data_.SetCardModeTimes(times.cbTimes);
            break;
        }
        case SUB_S_GAME_END:
            on_game_end();
            break;
        // These three subs share one record of chair and value; the handler looks at sub_ again to
        // tell them apart.
        case SUB_S_EMOTION:
        case SUB_S_PHRASE:
        case SUB_S_GET_GIFT:
            on_chair_value();
            break;
        case SUB_S_SEND_GIFT:
            on_send_gift();
            break;
        case SUB_S_MISSION_INFO: {
            const auto info = record<CMD_S_MissionInfo>();
            screen_.show_mission(info.cbInfo);
            break;
        }
        default: // 10 and 101 are accepted and change nothing
            break;
    }
}

// The flags are ordered by server chair, m_inRound by view seat. With own chair 1, the flag of
// chair 3 lands at seat 0. With no own chair known, nothing is written.
void Dispatcher::set_in_round(const std::uint8_t (&flags)[4]) {
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int seat = view(chair);
        if (seat >= 0) {
            data_.m_inRound[at(seat)] = flags[chair] != 0;
        }
    }
}

// Other players' cards are not known yet, so their seats get five card backs to deal, while the
// own list stays empty until the hand message. The mode is set to -1 because 0 is itself a valid
// card mode.
void Dispatcher::reset_hand_lists() {
    for (int seat = 0; seat < GAME_PLAYER; ++seat) {
        auto& cards = data_.m_vcHandCard[at(seat)];
        cards.clear();
        if (seat != SELFVIEWSEAT) {
            cards.assign(HAND_CARD_COUNT, CARD_BACK);
        }
        data_.m_niuXing[at(seat)] = -1;
    }
}

void Dispatcher::on_reset_game() {
    const auto reset = record<CMD_ResetGame>();
    screen_.set_game_status(kGameStatusStarted);
    screen_.clear_table();
    // Reset runs before the flags and hand lists are written, so it cannot wipe the values of the
    // new round.
    data_.Reset();
    screen_.refresh_start_panel();
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int seat = view(chair);
        if (seat >= 0) {
            data_.m_inRound[at(seat)] = reset.cbInRound[chair] != 0;
            engine::log("active=>%d=>%d", seat, reset.cbInRound[chair] != 0 ? 1 : 0);
        }
    }
    reset_hand_lists();
    screen_.play_effect(kStartSound);
}

void Dispatcher::on_power() {
    // Outside a round there is no phase to enter. on_game_end sets this status, so a phase message
    // arriving after the settlement starts no clock and opens no panel.
    if (screen_.game_status() == kGameStatusFree) {
        return;
    }
    const auto power = record<CMD_POWER>();
    if (!check_chair(power.cbChair)) {
        return;
    }
    const int seat = view(power.cbChair);
    engine::log("OnSubPower=>powerId:%d,viewSeat:%d,powerTime:%d", power.nPhase, seat, power.nSeconds);
    if (seat < 0) {
        return;
    }
    // The old clock of this seat goes first, also for a phase the switch does not know.
    screen_.remove_clock(seat);
    switch (power.nPhase) {
        case POWER_ROB:
            screen_.set_game_status(kGameStatusRob);
            // On the own turn the rob panel opens, unless the player is sitting out or watching.
            // On another seat's turn the own action panel is cleared instead.
            if (seat == SELFVIEWSEAT) {
                if (self_in_round() && !screen_.is_watching()) {
                    screen_.hide_hint();
                    screen_.show_rob_panel(true);
                }
            } else if (self_in_round()) {
                screen_.remove_action_panel();
            }
            // Robbing goes seat by seat, so the clock stands at the seat named in the message;
            // betting and arranging use the centre clock.
            screen_.show_clock(seat, power.nSeconds, kClockNoAction);
            break;
        case POWER_BET:
            screen_.set_game_status(kGameStatusBet);
            screen_.hide_no_rob_marks();
            engine::log("GameData::getInstance()->m_bankViewChair=>%d", data_.m_bankViewChair);
            // The old hint is hidden before the banker's waiting text is put up; the other way
            // round the new text would vanish at once.
            screen_.hide_hint();
            if (data_.m_bankViewChair == SELFVIEWSEAT && self_in_round()) {
                screen_.show_hint(kWaitBetsText);
            }
            // The banker places no bet. The test on m_myBet keeps the buttons away from a player
            // whose bet was already restored by on_down_chip_relink.
            if (self_in_round() && data_.m_bankViewChair != SELFVIEWSEAT && data_.m_myBet <= 0 &&
                !screen_.is_watching()) {
                screen_.show_bet_buttons();
            }
            screen_.show_clock(kCentreClock, power.nSeconds, kClockNoAction);
            break;
        case POWER_ARRANGE:
            screen_.set_game_status(kGameStatusArrange);
            screen_.show_clock(kCentreClock, power.nSeconds, kClockNoAction);
            if (self_in_round()) {
                screen_.hide_hint();
            }
            break;
        default:
            break;
    }
}

void Dispatcher::on_rob() {
    const auto rob = record<CMD_RobBankerActive>();
    if (!check_chair(rob.cbChair)) {
        return;
    }
    const int seat = view(rob.cbChair);
    if (seat < 0) {
        return;
    }
    screen_.remove_clock(seat);
    // A yes makes this seat the banker for now; on_game_start stores the banker again from its own
    // message.
    if (rob.cbRob == ROB_YES) {
        screen_.play_banker_animation(seat);
        data_.m_bankViewChair = static_cast<std::uint8_t>(seat);
    } else {
        screen_.show_no_rob(seat);
    }
    // The own answer, yes or no, closes the rob panel once the server reports it.
    if (seat == SELFVIEWSEAT) {
        screen_.show_rob_panel(false);
    }
}

void Dispatcher::on_game_start() {
    // A player who is not in the round takes neither the banker nor the bet base from this
    // message.
    if (!self_in_round()) {
        return;
    }
    const auto start = record<CMD_GameStart>();
    if (!check_chair(start.cbBanker)) {
        return;
    }
    const int banker = view(start.cbBanker);
    if (banker < 0) {
        return;
    }
    data_.m_bankViewChair = static_cast<std::uint8_t>(banker);
    // If the flag is already up at this seat, it is shown without running the banker animation a
    // second time.
    if (screen_.banker_flag_shown(banker)) {
        screen_.show_banker_flag(banker);
    } else {
        screen_.play_banker_animation(banker);
    }
    data_.m_betBase = start.llBetBase;
    data_.ReSetDownChip(data_.m_betBase);
}

void Dispatcher::on_down_chip() {
    const auto chip = record<CMD_DownChip>();
    if (!check_chair(chip.cbChair)) {
        return;
    }
    const int seat = view(chip.cbChair);
    if (seat < 0) {
        return;
    }
    // The server's report of the own bet clears the action panel, and the bet buttons with it.
    if (seat == SELFVIEWSEAT) {
        screen_.remove_action_panel();
    }
    screen_.play_effect(kChipSound);
    screen_.show_chip(seat, chip.llAmount);
}

// The message brings the own five cards alone. The other seats in the round are dealt from the
// card backs that reset_hand_lists put in their lists.
void Dispatcher::on_hand_card() {
    const auto hand = record<CMD_HandCard>();
    if (self_in_round()) {
        auto& own = data_.m_vcHandCard[SELFVIEWSEAT];
        own.assign(std::begin(hand.cbCards), std::end(hand.cbCards));
        for (std::size_t i = 0; i < own.size(); ++i) {
            engine::log("GameData::getInstance()->m_vcHandCard[SELFVIEWSEAT]=>%d=>%d", static_cast<int>(i), own[i]);
        }
    }
    for (int seat = 0; seat < GAME_PLAYER; ++seat) {
        if (data_.m_inRound[at(seat)]) {
            screen_.deal_cards(seat, data_.m_vcHandCard[at(seat)]);
        }
    }
}

void Dispatcher::on_sort_state() {
    const auto state = record<CMD_SortState>();
    if (!check_chair(state.cbChair)) {
        return;
    }
    const int seat = view(state.cbChair);
    // State 1 puts the finished mark on another player's seat; the own seat gets none.
    if (state.cbState == 1 && seat >= 0 && seat != SELFVIEWSEAT) {
        screen_.show_finished_mark(seat, true);
    }
}

void Dispatcher::on_sort_card() {
    const auto sort = record<CMD_SortCard>();
    if (!check_chair(sort.cbChair)) {
        return;
    }
    const int seat = view(sort.cbChair);
    if (seat < 0) {
        return;
    }
    screen_.remove_clock(kCentreClock);
    // Mode and cards are stored before any drawing, because resort_cards moves the cards into the
    // order of the stored list and ends by showing the mode picture.
    data_.m_niuXing[at(seat)] = sort.cbMode;
    engine::log("OnSubSortCard=>niuXing:%d,viewSeat:%d", sort.cbMode, seat);
    auto& cards = data_.m_vcHandCard[at(seat)];
    cards.assign(std::begin(sort.cbCards), std::end(sort.cbCards));
    for (const std::uint8_t card : cards) {
        engine::log("OnSubSortCard=>GameData::getInstance()->m_vcHandCard:%d,CardValue:%d,", seat, card);
    }
    if (seat == SELFVIEWSEAT) {
        if (data_.m_arranged) {
            return; // the own result is already on screen
        }
        // Reached when the server's result comes while the own arrangement is still open, so the
        // panel and card touch must go before the cards are moved.
        screen_.stop_own_arranging();
    }
    screen_.hide_hint();
    // The mark stood for a hidden finished hand; it comes off as the real cards take its place.
    screen_.show_finished_mark(seat, false);
    screen_.resort_cards(seat);
}

void Dispatcher::on_game_end() {
    const auto end = record<CMD_GameEnd>();
    // From here on_power ignores phase messages until a reset starts the next round. The round
    // data itself stays as it is, and the loop below still reads the flags and the banker from it.
    screen_.set_game_status(kGameStatusFree);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int seat = view(chair);
        if (seat < 0 || !data_.m_inRound[at(seat)]) {
            continue;
        }
        const std::int64_t score = end.llScore[chair];
        // Winners and the banker get the multiplier picture. A score of -200 shows just the number
        // at an ordinary seat, but number and picture at the banker's.
        screen_.show_result(seat, score, score > 0 || seat == data_.m_bankViewChair);
        if (seat == SELFVIEWSEAT && score > 0) {
            screen_.play_effect(kWinSound);
        }
    }
    screen_.hide_hint();
    screen_.start_auto_leave(kAutoLeaveSeconds);
    screen_.refresh_start_panel();
}

// Coming back during the rob phase restores who is in the round and nothing else; the banker is
// set by later messages.
void Dispatcher::on_rob_relink() {
    const auto relink = record<CMD_RobBankerReLink>();
    set_in_round(relink.cbInRound);
}

// Rebuilds the bet phase after a reconnect: the banker first, then flags and chips seat by seat. A
// bad banker chair leaves before anything is stored.
void Dispatcher::on_down_chip_relink() {
    const auto relink = record<CMD_DownChipReLink>();
    if (!check_chair(relink.cbBanker)) {
        return;
    }
    const int banker = view(relink.cbBanker);
    if (banker < 0) {
        return;
    }
    data_.m_bankViewChair = static_cast<std::uint8_t>(banker);
    screen_.show_banker_flag(banker);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int seat = view(chair);
        if (seat < 0) {
            continue;
        }
        data_.m_inRound[at(seat)] = relink.cbInRound[chair] != 0;
        if (!data_.m_inRound[at(seat)]) {
            continue;
        }
        const std::int64_t bet = relink.nBet[chair];
        if (seat == SELFVIEWSEAT) {
            data_.m_betBase = relink.llBetBase;
            // The own bet is stored after this call, so the restored amount is what on_power finds
            // when it decides about the bet buttons. A bet of 0 means none was placed and shows no
            // chip.
            data_.ReSetDownChip(data_.m_betBase);
            if (bet > 0) {
                data_.m_myBet = bet;
                screen_.show_chip(seat, bet);
            }
        } else if (bet > 0) {
            screen_.show_chip(seat, bet);
        }
    }
}

// Rebuilds the arrange phase after a reconnect. The cards must be on the table before the mode
// picture, finished mark or arrange panel that belongs to them.
void Dispatcher::on_sort_card_relink() {
    const auto relink = record<CMD_SortCardReLink>();
    if (!check_chair(relink.cbBanker)) {
        return;
    }
    const int banker = view(relink.cbBanker);
    if (banker < 0) {
        return;
    }
    // Kept as the bet phase keeps it: the showdown voices and the settlement pictures ask for the banker.
    data_.m_bankViewChair = static_cast<std::uint8_t>(banker);
    screen_.show_banker_flag(banker);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int seat = view(chair);
        if (seat < 0) {
            continue;
        }
        data_.m_inRound[at(seat)] = relink.cbInRound[chair] != 0;
        if (!data_.m_inRound[at(seat)]) {
            continue;
        }
        // The banker has no bet of its own, so its seat gets no chip.
        if (seat != banker) {
            screen_.show_chip(seat, relink.nBet[chair]);
        }
        auto& cards = data_.m_vcHandCard[at(seat)];
        // Cards are taken from the message for the own seat alone; other seats are shown with the
        // list they already hold.
        if (seat == SELFVIEWSEAT) {
            cards.assign(std::begin(relink.cbCards[chair]), std::end(relink.cbCards[chair]));
        }
        screen_.show_cards(seat, cards);
        const bool arranged = relink.cbArranged[chair] != 0;
        if (seat == SELFVIEWSEAT) {
            if (arranged) {
                data_.m_niuXing[SELFVIEWSEAT] = relink.cbMode[chair];
                screen_.show_mode_picture(seat, relink.cbMode[chair], false);
                // With this set, a later on_sort_card for the own seat stores its data but returns
                // before touching the screen.
                data_.m_arranged = true;
            } else {
                // An unfinished hand goes on as after a normal deal: touch is enabled, then the
                // arrange panel and the special-hand check follow.
                screen_.set_card_touch(true);
                screen_.own_deal_finished();
            }
        } else if (arranged) {
            screen_.show_finished_mark(seat, true);
        }
    }
}

void Dispatcher::on_chair_value() {
    const auto value = record<CMD_ChairValue>();
    if (!check_chair(value.nChair)) {
        return;
    }
    // Emotions and phrases are passed on by server chair, a received gift by view seat, so the
    // gift alone needs the seat to be known.
    if (sub_ == SUB_S_EMOTION) {
        screen_.PlayEmotion(value.nChair, value.nValue);
    } else if (sub_ == SUB_S_PHRASE) {
        screen_.PlayChat(value.nChair, value.nValue);
    } else {
        const int seat = view(value.nChair);
        if (seat >= 0) {
            screen_.show_get_gift(seat, value.nValue);
        }
    }
}

void Dispatcher::on_send_gift() {
    const auto gift = record<CMD_SendGift>();
    if (check_chair(gift.nFromChair) && check_chair(gift.nToChair)) {
        screen_.PlayGift(gift.nFromChair, gift.nToChair, gift.nGift);
    }
}

} // namespace

// Rotates the table so that the own chair lands on seat 2. For chair = self the sum is 4 + 2 = 6,
// and 6 % 4 = 2; chair 0 seen from chair 3 gives (0 + 4 - 3 + 2) % 4 = 3. Adding GAME_PLAYER first
// keeps the sum positive, as % of a negative number would give a negative seat.
int view_of_chair(int chair, int self) {
    if (!valid_chair(chair) || !valid_chair(self)) {
        return -1;
    }
    return (chair + GAME_PLAYER - self + GAME_PLAYER / 2) % GAME_PLAYER;
}

void dispatch_game_message(int sub, wire_bytes payload, GameData& data, TableScreen& screen) {
    const auto started = std::chrono::steady_clock::now();
    const auto expected = message_size(sub);
    // A sub without a known size is dropped without a log line.
    if (!expected) {
        return;
    }
    // The length must match exactly, since the handlers rely on this check when they read their
    // records.
    if (static_cast<int>(payload.size()) != *expected) {
        engine::log("错误消息%d,%d,%d", sub, static_cast<int>(payload.size()), *expected);
        return;
    }
    Dispatcher(sub, payload, data, screen).run();
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    engine::log("消息%d，耗时%d", sub, static_cast<int>(spent));
}

void dispatch_frame_gift(wire_bytes payload, TableScreen& screen) {
    constexpr std::size_t kGiftFields = 12;
    // Unlike the game messages, a longer payload is accepted here; the bytes after the first
    // twelve are ignored.
    if (payload.size() < kGiftFields) {
        engine::log(
            "错误消息%d,%d,%d", FRAME_SEND_GIFT, static_cast<int>(payload.size()), static_cast<int>(kGiftFields));
        return;
    }
    CMD_SendGift gift{};
    // Copying the bytes puts no alignment demand on the payload. It relies on the record starting
    // with the three ints in wire order.
    std::memcpy(&gift, payload.data(), kGiftFields);
    // Both chairs are checked before anything is shown, and the first bad one ends the function,
    // not just the loop.
    for (const int chair : {gift.nFromChair, gift.nToChair}) {
        if (!valid_chair(chair)) {
            engine::log("消息%d被丢弃: chair=%d", FRAME_SEND_GIFT, chair);
            return;
        }
    }
    screen.PlayGift(gift.nFromChair, gift.nToChair, gift.nGift);
}

} // namespace Game103
