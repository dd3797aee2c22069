/*
 * Turns one received payload into changes of the table state and calls on the screen.
 * dispatch_game_message looks up the minimum size for the sub, and only a known sub with enough
 * bytes gets a Dispatcher, whose run picks the handler. A handler copies its record out of the
 * payload, checks the chairs and counts it will use, then stores into data_ and calls screen_. The
 * checks come before the first write, so a refused record leaves the state as it was. Later
 * messages build on stored values: the win states, for example, decide whether a hand count is
 * still accepted.
 */
#include "Game207/table_messages.h"

#include <chrono>
#include <cstring>

#include "Game207/game_records.h"
#include "Game207/rules/operation_mask.h"
#include "Game207/widgets/series_tally.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"

namespace Game207 {
namespace {

// The bit of a chair's llFanMask that on_win_sounds tests to tell the two kinds of win apart.
constexpr std::uint32_t kFanSelfDrawn = 0x2;

// Takes an int, so a byte such as 255 stays 255 and fails, and so does a negative chair from a
// record with int fields.
bool valid_chair(int chair) { return chair >= 0 && chair < GAME_PLAYER; }

/// A record that names a chair outside the table or overflows one of its arrays is dropped whole.
bool refuse(int sub, const char* what, int value) {
    engine::log("消息%d被丢弃: %s=%d", sub, what, value);
    return false;
}

// refuse runs only when the test fails and returns false, so a handler can chain several checks in
// one condition; the first failure logs and ends the chain.
bool check_chair(int sub, int chair) { return valid_chair(chair) || refuse(sub, "chair", chair); }
// The limit itself passes, since a full array is legal: with limit 4, a count of 4 is kept and 5
// is refused.
bool check_count(int sub, int count, int limit) { return count <= limit || refuse(sub, "count", count); }

// Serves a single message: it is built as a temporary in dispatch_game_message and keeps
// references to the table state and the screen, owning neither.
class Dispatcher {
public:
    Dispatcher(int sub, wire_bytes payload, CGameClientData& data, TableScreen& screen)
        : sub_(sub), payload_(payload), data_(data), screen_(screen) {}

    void run();

private:
    template <class Record>
    Record record() const {
        // The handler gets its own copy, so reading a record changes nothing in data_ until the
        // handler stores it.
        return *read_message<Record>(payload_); // the length was checked against the minimum
    }
    /// Calls `show` with the chair's place; before the own chair is known nothing is shown.
    template <class Show>
    void at_direction(int chair, Show show) {
        // A negative direction means the chair has no place on screen yet. Handlers store before
        // they call this, so the state is kept even when the drawing is skipped.
        const int direction = data_.GetDirectionFromChair(chair);
        if (direction >= 0) {
            show(direction);
        }
    }
    // Ends auto-play for the own chair when a hand or the series ends. cbMyChair is used as an
    // index, so it must be checked first.
    void clear_own_tuo_guan() {
        if (valid_chair(data_.cbMyChair)) {
            data_.cbTuoGuan[data_.cbMyChair] = 0;
        }
    }

    void on_game_end();
    void on_round_end();
    void on_clock();
    void on_wall();
    void on_hand_mahs();
    void on_played_mahs();
    void on_combo_mahs();
    void on_banker();
    void on_all_hands();
    void on_operation();
    void on_offer();
    void on_play_mah();
    void on_base_point();
    void on_tuo_guan();
    void on_hand_count();
    void on_win_sounds();
    void on_hu_state();
    void on_hu_hand();
    void on_playing_action();
    void on_jiao_info();
    void on_get_gift();
    void on_hua_mahs();
    void on_user_status();
    void on_fan_pai();
    void on_seat_winds();
    void on_chair_value();
    void on_gift();

    int sub_;
    wire_bytes payload_;
    CGameClientData& data_;
    TableScreen& screen_;
};

// Short cases are handled in place, the others in one handler each. A sub that has a minimum size
// but no case here falls to default and is ignored without a log line of its own.
void Dispatcher::run() {
    switch (sub_) {
        case SUB_S_GAME_START_STATUS:
            screen_.set_game_status(100);
            break;
        case SUB_S_GAME_END:
            on_game_end();
            break;
        case SUB_S_TOAST_TEXT:
            // The text arrives in GBK while the toast expects UTF-8, hence the conversion.
            screen_.toast(class_tools::gbk2utf(read_toast_text(payload_), true));
            break;
        case SUB_S_CLOCK:
            on_clock();
            break;
        case SUB_S_ROUND_END:
            on_round_end();
            break;
        case SUB_S_DICE: {
            const auto dice = record<CMD_S_Dice>();
            // The length is that of the destination, so the record's cbDice must never be shorter
            // than the one in data_.
            std::memcpy(data_.cbDice, dice.cbDice, sizeof(data_.cbDice));
            screen_.start_game(dice.cbDice[0], dice.cbDice[1]);
            break;
        }
        case SUB_S_WALL:
            on_wall();
            break;
        case SUB_S_HAND_MAHS:
            on_hand_mahs();
            break;
        case SUB_S_PLAYED_MAHS:
            on_played_mahs();
            break;
        case SUB_S_COMBO_MAHS:
            on_combo_mahs();
            break;
        case SUB_S_BANKER:
            on_banker();
            break;
        case SUB_S_ALL_HANDS:
            on_all_hands();
            break;
        case SUB_S_OPERATION:
            on_operation();
            break;
        case SUB_S_OFFER:
            on_offer();
            break;
        case SUB_S_PLAY_MAH:
            on_play_mah();
            break;
        case SUB_S_BASE_POINT:
            on_base_point();
            break;
        case SUB_S_TUO_GUAN:
            on_tuo_guan();
            break;
        case SUB_S_HAND_COUNT:
            on_hand_count();
            break;
        case SUB_S_WIN_SOUNDS:
            on_win_sounds();
            break;
        case SUB_S_HU_STATE:
            on_hu_state();
            break;
        case SUB_S_HU_HAND:
            on_hu_hand();
            break;
        case SUB_S_PLAYING_ACTION:
            on_playing_action();
            break;
        case SUB_S_JIAO_INFO:
            on_jiao_info();
            break;
        case SUB_S_GET_GIFT:
            on_get_gift();
            break;
        case SUB_S_HUA_MAHS:
            on_hua_mahs();
            break;
        case SUB_S_USER_STATUS:
            on_user_status();
            break;
        case SUB_S_MISSION2:
            data_.stMissionInfo2 = record<tagMissionInfo2>();
            screen_.show_mission(data_.stMissionInfo2);
            break;
        case SUB_S_FAN_PAI:
            on_fan_pai();
            break;
        case SUB_S_SEAT_WINDS:
            on_seat_winds();
            break;
        case SUB_S_EMOTION:
        case SUB_S_PHRASE:
            on_chair_value();
            break;
        case SUB_S_GIFT:
            on_gift();
            break;
        default:
            break;
    }
}

void Dispatcher::on_game_end() {
    const auto end = record<CMD_S_GameEnd>();
    // Checked before bGameEnd is set, so a refused record does not end the hand.
    if (!check_chair(sub_, end.cbBanker)) {
        return;
    }
    data_.bGameEnd = 1;
    clear_own_tuo_guan();
    data_.stGameEnd = end;
    screen_.set_game_status(0);
    // Passes the stored record, not the local copy, so the reference stays valid after this
    // handler returns.
    screen_.hand_ended(data_.stGameEnd, is_drawn_hand(end));
}

// The record is stored before series_ended is called, because the screen receives a reference to
// the copy in data_.
void Dispatcher::on_round_end() {
    data_.bRoundEnd = 1;
    clear_own_tuo_guan();
    screen_.set_game_status(0);
    data_.stRoundEnd = record<CMD_S_GameEnd3>();
    screen_.series_ended(data_.stRoundEnd);
}

// The clock is only shown; nothing of it is kept in data_.
void Dispatcher::on_clock() {
    const auto clock = record<CMD_S_Clock>();
    if (!check_chair(sub_, clock.cbChair)) {
        return;
    }
    at_direction(clock.cbChair, [&](int d) { screen_.set_clock(d, clock.cbType, clock.cbSeconds); });
}

void Dispatcher::on_wall() {
    const auto wall = record<CMD_S_Wall>();
    data_.cbWallHead = wall.cbHead;
    data_.cbWallTail = wall.cbTail;
    data_.cbWallLeft = wall.cbLeft;
    // Must follow the three assignments, so that it works on the new wall and not on the previous
    // one.
    data_.UpdateWall();
    screen_.show_wall_count(wall.cbLeft);
}

void Dispatcher::on_hand_mahs() {
    const auto hand = record<CMD_S_HandMahs>();
    // The record names no chair because it is the own hand. The own chair is therefore checked in
    // its place, and a hand that arrives before that chair is known is dropped.
    if (!check_count(sub_, hand.cbCount, MAX_HAND_MAHS) || !check_chair(sub_, data_.cbMyChair)) {
        return;
    }
    data_.cbHandCount[data_.cbMyChair] = hand.cbCount;
    // Copies the whole array whatever the count is; only the first cbCount tiles are meaningful,
    // so readers must go by cbHandCount.
    std::memcpy(data_.cbHandMahs[data_.cbMyChair], hand.cbMahs, MAX_HAND_MAHS);
    screen_.set_own_hand(hand.cbMahs, hand.cbCount);
}

void Dispatcher::on_played_mahs() {
    const auto played = record<CMD_S_PlayedMahs>();
    if (!check_chair(sub_, played.cbChair) || !check_count(sub_, played.cbCount, MAX_PLAYED_MAHS)) {
        return;
    }
    // The full row is replaced, which leaves no tiles of an earlier, longer list behind;
    // cbPlayedCount tells how many are valid.
    std::memcpy(data_.cbPlayedMahs[played.cbChair], played.cbMahs, MAX_PLAYED_MAHS);
    data_.cbPlayedCount[played.cbChair] = played.cbCount;
    at_direction(played.cbChair, [&](int d) { screen_.set_played(d, played.cbMahs, played.cbCount); });
}

void Dispatcher::on_combo_mahs() {
    const auto combos = record<CMD_S_ComboMahs>();
    if (!check_chair(sub_, combos.cbChair) || !check_count(sub_, combos.cbCount, MAX_COMBO_COUNT)) {
        return;
    }
    // All combo slots are copied, used or not, and cbComboCount bounds what may be read.
    std::memcpy(data_.stComboMahs[combos.cbChair], combos.stCombos, sizeof(combos.stCombos));
    data_.cbComboCount[combos.cbChair] = combos.cbCount;
    at_direction(combos.cbChair, [&](int d) { screen_.set_combos(d, combos.stCombos, combos.cbCount); });
}

void Dispatcher::on_banker() {
    const auto banker = record<CMD_S_Banker>();
    if (!check_chair(sub_, banker.cbBanker)) {
        return;
    }
    data_.cbBanker = banker.cbBanker;
    at_direction(banker.cbBanker, [&](int d) { screen_.set_banker(d); });
}

void Dispatcher::on_all_hands() {
    const auto hands = record<CMD_S_AllHands>();
    // All counts are checked before anything is copied, so one bad count drops the hands of every
    // chair and never leaves the table half updated.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!check_count(sub_, hands.cbCount[chair], MAX_HAND_MAHS)) {
            return;
        }
    }
    std::memcpy(data_.cbHandMahs, hands.cbMahs, sizeof(hands.cbMahs));
    std::memcpy(data_.cbHandCount, hands.cbCount, sizeof(hands.cbCount));
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        at_direction(chair, [&](int d) { screen_.show_open_hand(d, hands.cbMahs[chair], hands.cbCount[chair], true); });
    }
}

void Dispatcher::on_operation() {
    const auto action = record<CMD_S_ChairAction>();
    if (!check_chair(sub_, action.cbChair)) {
        return;
    }
    // Takes the chair and not a direction, so it is called even while the own chair is unknown.
    screen_.play_action(action.cbChair, action.nMask, action.cbValue);
    // A comparison of numbers, not a bit test: an action of 0 or one up to ACTION_CHI_ANY leaves
    // the greyed tiles alone, a higher one restores them. The mode is the one
    // ActionNode::OnClickChi sets while the player picks tiles for a chow.
    if (action.nMask > ACTION_CHI_ANY && data_.nSelectMode == SELECT_MODE_CHI) {
        screen_.clear_hand_gray();
    }
}

void Dispatcher::on_offer() {
    const auto offer = record<CMD_S_Offer>();
    // Four is also the most candidates that ActionNode::OnClickGang will look at.
    if (!check_count(sub_, offer.cbGangCount, 4)) {
        return;
    }
    data_.cbCanPlay = offer.cbCanPlay;
    // Stored signed; ActionNode casts it back to unsigned before testing bits, so no bit is lost.
    data_.nActionMask = static_cast<std::int32_t>(offer.nActionMask);
    std::memcpy(data_.cbGangMahs, offer.cbGangMahs, sizeof(offer.cbGangMahs));
    data_.nGangCount = offer.cbGangCount;
    data_.cbPowerExtra = offer.stExtra;
    // Without this bit the offer carries no ready-hand hints, so those of an earlier offer are
    // wiped. With it, the stored hints stay until on_jiao_info replaces them.
    if ((offer.nActionMask & ACTION_JIAO_INFO) == 0) {
        std::memset(&data_.stJiaoInfo, 0, sizeof(data_.stJiaoInfo));
    }
    screen_.show_offer();
}

void Dispatcher::on_play_mah() {
    const auto played = record<CMD_S_ChairMah>();
    if (!check_chair(sub_, played.cbChair)) {
        return;
    }
    // This is the tile that the buttons of ActionNode later send back with a chow, pung, win or
    // cancel.
    data_.cbCurMah = played.cbMah;
    screen_.tile_played(played.cbChair, data_.GetDirectionFromChair(played.cbChair), played.cbMah);
}

void Dispatcher::on_base_point() {
    const auto base = record<CMD_S_BasePoint>();
    // The base is kept only while a hand is being played (status 100) but shown in any status. At
    // status 0 the screen gets the new value and nBasePoint keeps the old one.
    if (screen_.game_status() == 100) {
        data_.nBasePoint = base.nBase;
    }
    screen_.show_base(base.nBase);
}

void Dispatcher::on_tuo_guan() {
    const auto flags = record<CMD_S_ChairBytes>();
    std::memcpy(data_.cbTuoGuan, flags.cbValue, sizeof(flags.cbValue));
    screen_.auto_play_changed();
}

void Dispatcher::on_hand_count() {
    const auto count = record<CMD_S_HandCount>();
    if (!check_chair(sub_, count.cbChair) || !check_count(sub_, count.cbCount, MAX_HAND_MAHS)) {
        return;
    }
    // A chair that has won, as last stored by on_hu_state, keeps its hand count; later counts for
    // it are ignored.
    if (data_.cbHuState[count.cbChair] != 0) {
        return;
    }
    data_.cbHandCount[count.cbChair] = count.cbCount;
    at_direction(count.cbChair, [&](int d) { screen_.set_hand_count(d, count.cbCount); });
}

// Several chairs can win at once, so each nonzero mask gets its own call. A mask of 0x6 has the
// self-drawn bit and plays kind 4; 0x4 lacks it and plays kind 3.
void Dispatcher::on_win_sounds() {
    const auto win = record<CMD_S_WinSounds>();
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (win.llFanMask[chair] != 0) {
            screen_.play_hu(chair, (win.llFanMask[chair] & kFanSelfDrawn) != 0 ? 4 : 3);
        }
    }
    // An unknown own chair counts as not having won, which also keeps the index inside the array.
    const std::uint64_t own = valid_chair(data_.cbMyChair) ? win.llFanMask[data_.cbMyChair] : 0;
    if ((own & kFanSelfDrawn) != 0) {
        screen_.play_effect("sound/Effect/win_normal.mp3");
    } else if (own != 0) {
        screen_.play_effect("sound/Effect/win_self.mp3");
    }
    // Played for every such message, whoever won.
    screen_.play_effect("sound/Effect/triplet.mp3");
}

void Dispatcher::on_hu_state() {
    const auto states = record<CMD_S_ChairBytes>();
    // on_hand_count reads these states, so they matter beyond the display.
    std::memcpy(data_.cbHuState, states.cbValue, sizeof(states.cbValue));
    screen_.show_hu(data_.cbHuState);
}

void Dispatcher::on_hu_hand() {
    const auto hand = record<CMD_S_HuHand>();
    if (!check_chair(sub_, hand.cbChair) || !check_count(sub_, hand.cbCount, MAX_HAND_MAHS)) {
        return;
    }
    const int direction = data_.GetDirectionFromChair(hand.cbChair);
    if (direction == DIRECTION_BOTTOM) {
        // The own hand already lies open, so at most the winning tile is added. With 4 tiles
        // stored and 5 in the record, only cbMahs[4] is shown; with 5 stored, nothing is. A count
        // of 0 can't pass this test, so the index never becomes -1.
        if (data_.cbHandCount[hand.cbChair] < hand.cbCount) {
            screen_.show_open_hand(DIRECTION_BOTTOM, &hand.cbMahs[hand.cbCount - 1], 1, false);
        }
    } else if (direction >= 0) {
        // Another player's hand is laid open in full and its face-down tiles are hidden first.
        screen_.show_open_hand(direction, hand.cbMahs, hand.cbCount, true);
    }
}

void Dispatcher::on_playing_action() {
    const auto action = record<CMD_S_ChairAction>();
    if (!check_chair(sub_, action.cbChair)) {
        return;
    }
    at_direction(action.cbChair, [&](int d) { screen_.playing_action(d, action.nMask, action.cbValue); });
}

void Dispatcher::on_jiao_info() {
    const auto jiao = record<tagJiaoInfo>();
    if (!check_count(sub_, jiao.cbCount, MAX_JIAO_COUNT)) {
        return;
    }
    // Stored before the redraw, which shows the hand with its hints.
    data_.stJiaoInfo = jiao;
    screen_.refresh_hand();
}

void Dispatcher::on_get_gift() {
    const auto gift = record<CMD_S_ChairValue>();
    if (!check_chair(sub_, gift.nChair)) {
        return;
    }
    at_direction(gift.nChair, [&](int d) { screen_.show_get_gift(d, gift.nValue); });
}

void Dispatcher::on_hua_mahs() {
    const auto hua = record<CMD_S_HuaMahs>();
    if (!check_chair(sub_, hua.cbChair)) {
        return;
    }
    // As with the open hands, every count must pass before any flower is stored.
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (!check_count(sub_, hua.cbHuaCount[chair], MAX_HUA_MAHS)) {
            return;
        }
    }
    std::memcpy(data_.cbHuaMahs, hua.cbHuaMahs, sizeof(hua.cbHuaMahs));
    std::memcpy(data_.cbHuaCount, hua.cbHuaCount, sizeof(hua.cbHuaCount));
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        at_direction(chair, [&](int d) { screen_.set_flowers(d, hua.cbHuaMahs[chair], hua.cbHuaCount[chair]); });
    }
    // cbChair serves only this sound, yet a bad one has already dropped the whole record above.
    if (hua.cbReplaced != 0) {
        screen_.play_action_sound(hua.cbChair, ACTION_BU_HUA, 255);
    }
}

void Dispatcher::on_user_status() {
    const auto status = record<CMD_S_UserStatus>();
    // No chair check is needed: the record holds one status per chair and the loop supplies the
    // index.
    std::memcpy(data_.nUserStatus, status.nStatus, sizeof(status.nStatus));
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        at_direction(chair, [&](int d) { screen_.set_user_status(d, status.nStatus[chair]); });
    }
}

void Dispatcher::on_fan_pai() {
    const auto flipped = record<CMD_S_ChairMah>();
    if (!check_chair(sub_, flipped.cbChair)) {
        return;
    }
    // Kept even if the chair's direction is not known yet and the tile can't be drawn.
    data_.cbFanPaiMah = flipped.cbMah;
    at_direction(flipped.cbChair, [&](int d) { screen_.show_flipped(d, flipped.cbMah); });
}

void Dispatcher::on_seat_winds() {
    const auto winds = record<CMD_S_ChairBytes>();
    std::memcpy(data_.cbDirection, winds.cbValue, sizeof(winds.cbValue));
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        at_direction(chair, [&](int d) { screen_.set_seat_wind(d, winds.cbValue[chair]); });
    }
}

// Shared by two subs with the same record; sub_ decides between emotion and phrase.
void Dispatcher::on_chair_value() {
    const auto value = record<CMD_S_ChairValue>();
    if (!check_chair(sub_, value.nChair)) {
        return;
    }
    if (sub_ == SUB_S_EMOTION) {
        screen_.PlayEmotion(value.nChair, value.nValue);
    } else {
        screen_.PlayChat(value.nChair, value.nValue);
    }
}

void Dispatcher::on_gift() {
    const auto gift = record<CMD_S_Gift>();
    // Both ends of the gift must be real chairs. If the sender fails, the receiver is not tested,
    // so there is one log line.
    if (!check_chair(sub_, gift.nFromChair) || !check_chair(sub_, gift.nToChair)) {
        return;
    }
    screen_.play_gift(gift.nFromChair, gift.nToChair, gift.nGift);
}

} // namespace

void dispatch_game_message(int sub, wire_bytes payload, CGameClientData& data, TableScreen& screen) {
    // A steady clock, so a change of the system time can't distort the measured duration.
    const auto started = std::chrono::steady_clock::now();
    const std::optional<int> minimum = min_message_size(sub);
    if (!minimum) {
        engine::log("未知消息%d", sub);
    } else if (static_cast<int>(payload.size()) < *minimum) {
        engine::log("错误消息%d", sub);
    } else {
        Dispatcher(sub, payload, data, screen).run();
    }
    // Logged for rejected messages too. The cast cuts off fractions, so 0.9 ms appears as 0.
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::log("消息%d，耗时%d", sub, static_cast<int>(spent.count()));
}

} // namespace Game207
