/*
 * Switches one panel between two game buttons and a page view. A game button hides both buttons
 * and loads its rules; StepBack, which MorePage asks first on a cover or return tap, hides a
 * visible page view and brings the buttons back.
 */
#include "lobby/more/game_rule_layer.h"

const ui::Handlers<GameRuleLayer> GameRuleLayer::kHandlers{
    {"OnClickReturn", &GameRuleLayer::OnClickReturn},
    {"OnClickWLMJ", &GameRuleLayer::OnClickWLMJ},
    {"OnClickNiuNiu", &GameRuleLayer::OnClickNiuNiu},
};

void GameRuleLayer::on_enter() {
    MorePage::on_enter();
    button_mahjong_ = widget<engine::Node>("ButtonWLMJ");
    button_bull_ = widget<engine::Node>("ButtonNiuNiu");
    // Must follow MorePage::on_enter, which finds the body that the view is added to.
    build_page_view();
}

void GameRuleLayer::OnClickWLMJ(Ref*) { show_rules(kMahjongRules); }
void GameRuleLayer::OnClickNiuNiu(Ref*) { show_rules(kBullRules); }

void GameRuleLayer::show_rules(const char* path) {
    ui::play_effect(ui::kSoundClick);
    show_buttons(false);
    show_page(path);
}

void GameRuleLayer::show_buttons(bool show) {
    if (button_mahjong_) button_mahjong_->set_visible(show);
    if (button_bull_) button_bull_->set_visible(show);
}

bool GameRuleLayer::StepBack() {
    if (!web_ || !web_->visible()) return false;
    web_->set_visible(false);
    show_buttons(true);
    return true;
}
