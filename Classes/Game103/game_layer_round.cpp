// The controller's round: the start, rob and arrange buttons, the bets, the card taps with the calculator, the
// banker animation, the mode pictures and voices, and what the game messages show.
#include "Game103/arrangement.h"
#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "Game103/chat/table_sounds.h"
#include "Game103/game_layer.h"
#include "Game103/game_records.h"
#include "Game103/rules/game_data.h"
#include "Game103/table_messages.h"
#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/get_gift_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "engine/actions/action.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace Game103 {
namespace {

constexpr float kBankerFlightSeconds = 0.5f;
constexpr float kModePictureDelay = 0.5f;

std::size_t at(int view) { return static_cast<std::size_t>(view); }

// Guards the seat arrays. The centre clock's index is outside this range, so it can't be used with
// the per-seat methods.
bool valid_view(int view) { return view >= 0 && view < GAME_PLAYER; }

// Accepts null, so callers can pass a widget that was not set without testing it themselves.
void show(engine::Node* node, bool shown) {
    if (node) node->set_visible(shown);
}

GameData& data() { return *GameData::getInstance(); }

// Returns a reference into GameData and not a copy, so assigning to it changes the hand that the
// rest of the game reads.
std::vector<std::uint8_t>& own_hand() { return data().m_vcHandCard[SELFVIEWSEAT]; }

// True for multiples of ten: 20 % 10 is 0, while 17 % 10 is 7. A total of 0 also passes.
int total_is_bull(int total) { return total % 10 == 0; }

} // namespace

// ---- Start and rob --------------------------------------------------------------------------------------------

void GameLayer::OnClickReady(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // The last round is wiped before the server hears that the player is ready, so what the next
    // round brings is not cleared away again.
    clearTable();
    send_ready_data(nullptr, 0);
}

void GameLayer::OnClickChange(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // Both start buttons go first, so a second tap can't repeat the request while the new seat is
    // being looked for.
    show(button_ok_, false);
    show(button_change_, false);
    clearTable();
    re_sit_down(false);
}

void GameLayer::OnClickRob(Ref*) {
    // Hides both choices before sending, so the player can't answer the same question twice.
    // OnClickNoRob does the same.
    show(banker_panel_, false);
    send_game(SUB_C_ROB_BANKER, write_rob(get_self_chair_id(), true));
}

void GameLayer::OnClickNoRob(Ref*) {
    show(banker_panel_, false);
    send_game(SUB_C_ROB_BANKER, write_rob(get_self_chair_id(), false));
}

void GameLayer::PlayBankAni(int view) {
    if (!valid_view(view) || !banker_ani_) return;
    const engine::Vec2 target = head_position(view);
    // A flight still running would go on moving the picture and would flag its old view at the
    // end. It is stopped before the picture is put back at its starting place.
    banker_ani_->stop_all_actions();
    banker_ani_->set_position(banker_home_);
    banker_ani_->set_visible(true);
    // The flight can outlast the layer, so the callback holds a weak pointer and does nothing if
    // the layer is gone.
    engine::WeakPtr<GameLayer> self(this);
    banker_ani_->run_action(engine::Sequence::create({
        engine::MoveTo::create(kBankerFlightSeconds, target),
        engine::CallFunc::create([self, view] {
            if (GameLayer* layer = self.get()) {
                show(layer->banker_ani_, false);
                // The flag comes on when the picture arrives, so banker_flag_shown does not report
                // this flight's result until half a second after the start.
                layer->show_banker_flag(view);
            }
        }),
    }));
}

bool GameLayer::banker_flag_shown(int view) const { return valid_view(view) && banker_flags_[at(view)]; }

void GameLayer::show_banker_flag(int view) {
    if (!valid_view(view)) return;
    // Stored even when the head widget is missing, so the answer of banker_flag_shown does not
    // depend on the widget.
    banker_flags_[at(view)] = true;
    if (HeadNode* head = heads_[at(view)]) head->SetBankFlagVisable(true);
}

void GameLayer::show_rob_panel(bool shown) { show(banker_panel_, shown); }

void GameLayer::show_no_rob(int view) {
    if (valid_view(view)) show(no_rob_marks_[at(view)], true);
}

void GameLayer::hide_no_rob_marks() {
    for (engine::ImageView* mark : no_rob_marks_) show(mark, false);
}

// ---- Bets -----------------------------------------------------------------------------------------------------

void GameLayer::ShowActionPanelView(int which) {
    if (which == 0) {
        show(banker_panel_, true);
    } else if (which == 1 && calculate_) {
        // The bet panel is reached through the calculator, so both are switched on.
        show(calculate_, true);
        show(calculate_->bet_panel(), true);
    }
}

void GameLayer::RemoveActionPanel() {
    if (calculate_) calculate_->clear();
}

void GameLayer::bet(int option) {
    // Options count from 1, so option 1 reads m_betOptions[0]. Zero, negative and too large values
    // are dropped before they can index the array.
    if (option < 1 || option > GAME_PLAYER) return;
    RemoveActionPanel();
    // The record carries the amount stored for the option, not its number. The buttons were
    // removed just before, so they can't be tapped again for this bet.
    send_game(SUB_C_DOWN_CHIP, write_bet(get_self_chair_id(), data().m_betOptions[at(option - 1)]));
}

void GameLayer::show_chip(int view, std::int64_t amount) {
    if (valid_view(view) && chips_[at(view)]) chips_[at(view)]->SetDownChips(amount);
}

void GameLayer::show_hint(const std::string& text) {
    if (!calculate_) return;
    calculate_->SetHintText(text);
    calculate_->SetHintTextVisable(true);
}

void GameLayer::hide_hint() {
    if (calculate_) calculate_->SetHintTextVisable(false);
}

// ---- Cards ----------------------------------------------------------------------------------------------------

void GameLayer::deal_cards(int view, const std::vector<std::uint8_t>& cards) {
    HandNode* hand = valid_view(view) ? hands_[at(view)] : nullptr;
    if (!hand) return;
    // The node needs its cards before the deal animation is prepared, and the preparation comes
    // before the first card is taken.
    hand->setCards(cards, false);
    hand->initSendCardAni();
    hand->takeFirstCardsWithAni();
}

void GameLayer::show_cards(int view, const std::vector<std::uint8_t>& cards) {
    if (HandNode* hand = valid_view(view) ? hands_[at(view)] : nullptr) hand->setCards(cards, true);
}

void GameLayer::show_finished_mark(int view, bool shown) {
    if (HandNode* hand = valid_view(view) ? hands_[at(view)] : nullptr) show(hand->finish_mark(), shown);
}

void GameLayer::set_card_touch(bool enabled) {
    if (HandNode* hand = hands_[SELFVIEWSEAT]) hand->setImageCardTouchEnable(enabled);
}

// Takes away the calculator, the buttons and the card touch, and also drops the choice of raised
// cards. It does not set m_arranged and sends nothing.
void GameLayer::stop_own_arranging() {
    if (calculate_) calculate_->SetCalculateBgVisable(false);
    show(niu_panel_, false);
    set_card_touch(false);
    if (HandNode* hand = hands_[SELFVIEWSEAT]) hand->clearChooseCards();
}

void GameLayer::resort_cards(int view) {
    if (HandNode* hand = valid_view(view) ? hands_[at(view)] : nullptr) {
        // The new order is read from GameData and not passed in, so it must be stored there before
        // this is called.
        hand->moveCardsWithAction(data().m_vcHandCard[at(view)]);
    }
}

void GameLayer::show_mode_picture(int view, int mode, bool animated) {
    if (HandNode* hand = valid_view(view) ? hands_[at(view)] : nullptr) {
        hand->updateResultType(mode, data().GetCardModeTimes(mode), animated);
    }
}

void GameLayer::onTakeCarsEnd() {
    // A watcher has no hand to arrange and gets neither the buttons nor the calculator.
    if (watching()) return;
    show(niu_panel_, true);
    show(button_noniu_, true);
    // No card is raised yet, so the bull button starts disabled and only no-bull or the hint can
    // be used at first.
    SetNiuBtnEnable(false);
    // A special hand shows its picture at once and needs no sum of three cards, so the calculator
    // stays away. The panel is still shown, because the player has to send the hand with one of
    // its buttons.
    if (const auto special = special_mode(own_hand())) {
        show_mode_picture(SELFVIEWSEAT, *special, true);
    } else if (calculate_) {
        calculate_->SetCalculateBgVisable(true);
    }
}

void GameLayer::SetNiuBtnEnable(bool enabled) {
    if (!button_niu_) return;
    button_niu_->set_enabled(enabled); // the disabled look is the dim one
    button_niu_->set_touch_enabled(enabled);
}

void GameLayer::onClickCardUp(std::uint8_t card) {
    HandNode* hand = hands_[SELFVIEWSEAT];
    if (!hand || !calculate_) return;
    const int raised = hand->getChooseCardCount();
    // Up to three raised cards fill the calculator one number at a time. A fourth goes to the
    // other branch, where the numbers are cleared, as there is no longer one set of three to add
    // up.
    if (raised <= 3) {
        calculate_->SetTextNumShow(CGameLogic::GetCardPos(card));
        calculate_->setTextFontTotalShow(raised);
        if (total_is_bull(calculate_->GetTotalNumer())) {
            // Bull and no-bull replace each other: when the total fits, no-bull is hidden, so the
            // player can't deny a bull already laid out.
            SetNiuBtnEnable(true);
            show(button_noniu_, false);
        } else {
            SetNiuBtnEnable(false);
            show(button_noniu_, true);
            calculate_->SetHintTextVisable(false);
        }
    } else {
        calculate_->clearNumberText();
        SetNiuBtnEnable(false);
        show(button_noniu_, true);
    }
}

void GameLayer::onClickCardDown(std::uint8_t card) {
    HandNode* hand = hands_[SELFVIEWSEAT];
    if (!hand || !calculate_) return;
    const int raised = hand->getChooseCardCount();
    // With two cards or fewer left no bull can be claimed, so the card's number goes and the
    // buttons return to their starting state. If more than three are still up, neither branch runs
    // and the calculator stays cleared.
    if (raised <= 2) {
        calculate_->SetTextFontHide(CGameLogic::GetCardPos(card));
        SetNiuBtnEnable(false);
        show(button_noniu_, true);
    } else if (raised == 3) {
        // Three left means that a fourth was just lowered, and onClickCardUp had cleared the
        // numbers when it was raised. All three are therefore read again from the hand and not
        // just one removed.
        std::vector<std::uint8_t> up;
        hand->getChooseCards(up);
        // Protects the three reads below if the hand returns fewer cards than it counted.
        if (up.size() < 3) return;
        const int a = CGameLogic::GetCardPos(up[0]);
        const int b = CGameLogic::GetCardPos(up[1]);
        const int c = CGameLogic::GetCardPos(up[2]);
        calculate_->SetFirstNumber(a, true);
        calculate_->SetSecondNumber(b, true);
        calculate_->SetThirdNumber(c, true);
        calculate_->SetTotalNumber(a + b + c, true);
        // Numbers 3, 7 and 10 give 20 and enable the bull button. Numbers 3, 7 and 9 give 19,
        // which disables it and shows no-bull.
        if (total_is_bull(a + b + c)) {
            SetNiuBtnEnable(true);
            show(button_noniu_, false);
            calculate_->SetHintTextVisable(false);
        } else {
            SetNiuBtnEnable(false);
            show(button_noniu_, true);
        }
    }
}

// ---- Arranging ------------------------------------------------------------------------------------------------

void GameLayer::send_arrangement(const std::array<std::uint8_t, 5>& cards, int mode) {
    // Mode and order are stored before the cards move, because onResortCardEnd reads the mode from
    // GameData when the movement is over.
    data().m_niuXing[SELFVIEWSEAT] = mode;
    own_hand().assign(cards.begin(), cards.end());
    if (HandNode* hand = hands_[SELFVIEWSEAT]) {
        // The choice is dropped before the cards move to their new order, since it was made on the
        // old one.
        hand->clearChooseCards();
        hand->moveCardsWithAction(own_hand());
    }
    std::uint8_t bytes[5];
    std::copy(cards.begin(), cards.end(), bytes);
    send_game(SUB_C_SORT_CARD, write_sort_card(get_self_chair_id(), bytes, mode));
}

// Closes the hand to further input and marks it as arranged. It leaves the cards alone, so the
// handlers can still read them or move them afterwards.
void GameLayer::finish_arranging() {
    if (calculate_) calculate_->SetCalculateBgVisable(false);
    show(niu_panel_, false);
    data().m_arranged = true;
    set_card_touch(false);
}

void GameLayer::OnClickNiu(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // Enabled only when three raised cards make a multiple of ten, so a pair exists; without one it sends as
    // the hint does.
    const Arrangement arrangement = bull_arrangement(own_hand()).value_or(hint_arrangement(own_hand()));
    // The hint text is hidden here because finish_arranging hides only the calculator's
    // background. A request to arrange again, left by a refused no-bull, would otherwise stay on
    // the screen.
    if (calculate_) {
        calculate_->SetCalculateBgVisable(false);
        calculate_->SetHintTextVisable(false);
    }
    finish_arranging();
    send_arrangement(arrangement.cards, arrangement.mode);
}

void GameLayer::OnClickHint(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // The hint does not just advise: it ends the arranging and sends the suggested order as the
    // player's own.
    finish_arranging();
    const Arrangement arrangement = hint_arrangement(own_hand());
    send_arrangement(arrangement.cards, arrangement.mode);
}

void GameLayer::OnClickNoNiu(Ref*) {
    ui::play_effect(ui::kSoundButton);
    // Worked out before the panel is closed. If it is refused, the buttons and the card touch must
    // still be there for the next try.
    const auto arrangement = no_bull_arrangement(own_hand());
    if (!arrangement) {
        show_hint(kArrangeAgainText);
        return;
    }
    finish_arranging();
    send_arrangement(arrangement->cards, arrangement->mode);
}

// ---- Showdown and settlement ----------------------------------------------------------------------------------

void GameLayer::PlayNiuXingSound(int view) {
    // The voice depends on the player as well as the mode, so a seat without a user stays silent.
    if (!valid_view(view)) return;
    const tagUserData* user = get_user_data(switch_to_chair_id(view));
    if (!user) return;
    const std::string voice = ModeVoicePath(*user, data().m_niuXing[at(view)]);
    if (!voice.empty()) ui::play_effect(voice.c_str());
}

void GameLayer::onResortCardEnd(int view) {
    if (!valid_view(view)) return;
    const int banker = data().m_bankViewChair;
    // Only the banker's hand and the own hand are spoken. With the banker in another view, both
    // that view and the own one get a voice; if the player is the banker, it is the own one alone.
    if (view == banker || (view == SELFVIEWSEAT && banker != SELFVIEWSEAT)) PlayNiuXingSound(view);
    const int mode = data().m_niuXing[at(view)];
    // In the own seat these modes, and five flowers below, get no delayed picture. A hand that
    // special_mode recognised already got its picture in onTakeCarsEnd, and a second one would
    // repeat the animation.
    if (view == SELFVIEWSEAT && (mode == CARD_MODE_BOMB || mode == CARD_MODE_FIVE_SMALL)) {
        engine::log(
            "GameLayer::onResortCardEnd=>nLocal:%d=>GameData::getInstance()->m_niuXing[nLocal]=>%d", view, mode);
        return;
    }
    if (view == SELFVIEWSEAT && mode == CARD_MODE_FIVE_FLOWERS) return;
    engine::WeakPtr<GameLayer> self(this);
    // The name of the timer contains the view, so hands that finish close together each keep their
    // own timer.
    schedule_once(
        [self, view](float) {
            if (GameLayer* layer = self.get()) {
                // The mode is read again when the timer fires, so the picture follows what
                // GameData holds then and not what it held when the cards stopped.
                layer->show_mode_picture(view, GameData::getInstance()->m_niuXing[at(view)], true);
            }
        },
        kModePictureDelay,
        "GameLayer.mode_picture_" + std::to_string(view));
}

void GameLayer::show_result(int view, std::int64_t score, bool with_times) {
    if (!valid_view(view)) return;
    if (ResultNumerNode* result = results_[at(view)]) {
        // The value is set while the label may still be hidden, so an old score does not flash up
        // before the animation.
        result->SetResultValue(score);
        result->set_visible(true);
        result->PlayResultNodeAni(result_places_[at(view)]);
    }
    if (HandNode* hand = hands_[at(view)]) hand->showTypeTimes(with_times);
}

void GameLayer::clearTable() {
    for (int v = 0; v < GAME_PLAYER; ++v) {
        const std::size_t i = at(v);
        if (hands_[i]) hands_[i]->Clear();
        show(results_[i], false);
        // Cleared together with the head's flag just below, so the remembered state and the
        // picture agree for the next round.
        banker_flags_[i] = false;
        if (heads_[i]) heads_[i]->SetBankFlagVisable(false);
        show(chips_[i], false);
        RemoveClockView(v);
        show(no_rob_marks_[i], false);
    }
    show(niu_panel_, false);
    show(banker_panel_, false);
    RemoveActionPanel();
    RemoveClockView(kCentreClock);
    // Resets the shared round data as well as the widgets. Values for a new round must be written
    // after this call, or they are lost.
    GameData::getInstance()->Reset();
}

void GameLayer::clear_table() {
    // The round state is reset by the message that asked for this.
    clearTable();
}

void GameLayer::SendTrust(int) {
    // The game has no trustee message: the server plays a seat that lets its clock run out.
    engine::log("SendTrust status=%d", get_game_status());
}

// ---- Gifts and missions ---------------------------------------------------------------------------------------

void GameLayer::show_mission(const std::uint8_t (&info)[3]) {
    // The reward button appears with the mission data, even if the mission widget is missing.
    show(button_reward_, true);
    if (mission_node_) {
        // The widget takes the whole record, so the three bytes are packed into one that starts
        // out zeroed.
        CMD_S_MissionInfo record{};
        std::copy(std::begin(info), std::end(info), record.cbInfo);
        mission_node_->SetMissionInfo(record);
    }
}

void GameLayer::show_get_gift(int view, int count) {
    // An invalid view or a seat without a gift widget drops the display, and nothing else depends
    // on it.
    if (valid_view(view) && gift_nodes_[at(view)]) gift_nodes_[at(view)]->ShowGetGift(count);
}

void GameLayer::OnClickReward(Ref*) {
    if (mission_node_) mission_node_->ShowLayer(true);
}

} // namespace Game103
