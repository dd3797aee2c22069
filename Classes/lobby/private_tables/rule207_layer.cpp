/*
 * Runs the rules dialog as a round trip through the stored rule text of one game kind. Showing it
 * reads the text and selects a box; OK turns the selected box back into text, stores it and enters
 * the friend room. kind_id has to be set before ShowLayer(true), because the rule is looked up
 * under it.
 */
#include "lobby/private_tables/rule207_layer.h"

#include <cstdio>

#include "core/data/global_data.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "lobby/private_tables/private_table_rule.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"

const ui::Handlers<Rule207Layer> Rule207Layer::kHandlers{
    {"OnClickClose", &Rule207Layer::OnClickClose},
    {"OnClickOK", &Rule207Layer::OnClickOK},
    {"OnEventJS4", &Rule207Layer::OnEventJS4},
    {"OnEventJS8", &Rule207Layer::OnEventJS8},
};

engine::RefPtr<Rule207Layer> Rule207Layer::CreateSelf() { return create_from_file(kLayout); }

void Rule207Layer::on_enter() {
    Panel::on_enter();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(engine::Director::instance().visible_size());
    frame_ = widget<engine::Node>("ImageDark");
    box_js4_ = widget<engine::CheckBox>("CheckBoxJS4");
    box_js8_ = widget<engine::CheckBox>("CheckBoxJS8");
    // "TextDesc" keeps the layout's text.
    text_hint_ = widget<engine::Text>("TextHint");
    Update();
}

void Rule207Layer::ShowLayer(bool show) {
    if (show) Update();
    set_visible(show);
}

// Restores through the handlers a tap uses, so a stored series also plays the button sound, on
// entry as well as on each showing.
void Rule207Layer::Update() {
    const std::string rule = g_the_global_data.get_rule_value(kind_id, "");
    switch (lobby::read_stored_rule(rule)) {
        case lobby::stored_rule::unreadable:
            engine::log("rule json parse error %s", rule.c_str());
            return;
        case lobby::stored_rule::short_series:
            OnEventJS4(box_js4_, engine::CheckBox::Selected);
            return;
        case lobby::stored_rule::long_series:
            OnEventJS8(box_js8_, engine::CheckBox::Selected);
            return;
        case lobby::stored_rule::keep:
            return;
    }
}

void Rule207Layer::choose(Ref* sender) {
    // Clearing both boxes first makes them a radio pair. A null sender, from a box the layout
    // lacks, leaves both cleared.
    for (engine::CheckBox* box : {box_js4_, box_js8_})
        if (box) box->set_selected(false);
    if (auto* box = dynamic_cast<engine::CheckBox*>(sender)) box->set_selected(true);
    ui::play_effect(ui::kSoundButton);
}

void Rule207Layer::OnEventJS4(Ref* sender, int) { choose(sender); }
void Rule207Layer::OnEventJS8(Ref* sender, int) { choose(sender); }

void Rule207Layer::UpdateHint() {
    if (!text_hint_) return;
    const int diamonds = lobby::table_cost_diamonds(box_js4_ && box_js4_->selected(), box_js8_ && box_js8_->selected());
    char hint[96];
    std::snprintf(hint, sizeof hint, "开房消耗 %d 颗钻石，积分结算", diamonds);
    text_hint_->set_text(hint);
}

void Rule207Layer::OnClickOK(Ref*) {
    ui::play_effect(ui::kSoundButton);
    int games = lobby::kSeriesShort;
    // Eight games need the second box selected and the first one not; with no box selected or
    // found, the rule is for 4 games.
    if (!(box_js4_ && box_js4_->selected()) && box_js8_ && box_js8_->selected()) games = lobby::kSeriesLong;
    const std::string rule = lobby::rule_text(games);
    engine::log("rule=%s", rule.c_str());
    // Stored before the room is entered, so code that reads the rule during the entry gets this
    // choice.
    g_the_global_data.set_rule_value(kind_id, rule);
    ShowLayer(false);
    if (g_pRoomScene && g_pRoomScene->room_layer()) g_pRoomScene->room_layer()->enter_friend_room(kind_id, friend_ids);
}

void Rule207Layer::OnClickClose(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundButton);
}
