/*
 * Drives the calculator strip by writing numbers into labels and reading them back, with no
 * separate copy of the values. Raising a card fills the first hidden slot, lowering one hides the
 * slot with that text, and the total is the sum of the three slots. Visibility is therefore part
 * of the data: showing or hiding a label changes what later calls count. The public setters run
 * set_up first, so they also work before on_enter. A bet button posts its number on the bus and
 * closes the bet panel.
 */
#include "Game103/cards/calculate_node.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game103 {

namespace {

constexpr ui::DeclaredWidget<CalculateNode, engine::BitmapText, false> kNumberNames[4] = {
    "number_1", "number_2", "number_3", "number_4"};
constexpr ui::DeclaredWidget<CalculateNode, engine::Button, false> kBetButtonNames[4] = {
    "BetBtn_1", "BetBtn_2", "BetBtn_3", "BetBtn_4"};

constexpr int kSlots = 3;
// Equal to kSlots because the total label follows the three slots in numbers_; loops up to kSlots
// therefore never touch it.
constexpr int kTotal = 3; // index of "number_4"
constexpr float kHintPadWidth = 20;
constexpr float kHintPadHeight = 10;

void show(engine::Node* node, bool on) {
    if (node) node->set_visible(on);
}

/// A label's text read back as a decimal integer; anything else reads as 0.
int value_of(const engine::BitmapText* label) {
    if (!label) return 0;
    const std::string& text = label->text();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool occupied(const engine::BitmapText* label) { return label && label->visible(); }

void write(engine::BitmapText* label, int value) {
    if (!label) return;
    // Room for the longest 32-bit value, -2147483648, which takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->set_text(text);
}

} // namespace

const ui::Handlers<CalculateNode> CalculateNode::kHandlers{
    {"OnClickBetOne", &CalculateNode::OnClickBetOne},
    {"OnClickBetTwo", &CalculateNode::OnClickBetTwo},
    {"OnClickBetThree", &CalculateNode::OnClickBetThree},
    {"OnClickBetFour", &CalculateNode::OnClickBetFour},
};

engine::RefPtr<CalculateNode> CalculateNode::CreateCalculateNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void CalculateNode::on_enter() {
    Panel::on_enter();
    set_up();
}

void CalculateNode::handleNotification() {
    // The old registration is taken off first, so repeated calls do not leave this node observing
    // twice.
    stop_observing_game_view(this);
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void CalculateNode::removeNotification() { stop_observing_game_view(this); }

void CalculateNode::NotificationCallBack(NotificationObject*) {}

void CalculateNode::set_up() {
    if (set_up_done_) return;
    // Set before the lookups, so a widget that was not found stays null and is not looked for
    // again; the users of these pointers check for null.
    set_up_done_ = true;
    calculate_bg_ = widget<engine::ImageView>("calculate_bg");
    hint_text_ = widget<engine::Text>("hint_text");
    hint_back_ = widget<engine::ImageView>("Image_text_bg");
    for (int i = 0; i < 4; ++i) numbers_[i] = widget<engine::BitmapText>(kNumberNames[i]);
    bet_panel_ = widget<engine::Widget>("BetPanel");
    for (int i = 0; i < 4; ++i) bet_buttons_[i] = widget<engine::Button>(kBetButtonNames[i]);
}

engine::BitmapText* CalculateNode::number(int index) const {
    return index >= 1 && index <= 4 ? numbers_[index - 1] : nullptr;
}

engine::Button* CalculateNode::bet_button(int index) const {
    return index >= 1 && index <= 4 ? bet_buttons_[index - 1] : nullptr;
}

void CalculateNode::SetTextNumShow(int point) {
    set_up();
    for (int i = 0; i < kSlots; ++i) {
        engine::BitmapText* slot = numbers_[i];
        // A hidden slot counts as free even though its old text is still there; write replaces
        // that text before the label is shown.
        if (!slot || occupied(slot)) continue;
        write(slot, point);
        slot->set_visible(true);
        return;
    }
}

void CalculateNode::setTextFontTotalShow(int count) {
    set_up();
    engine::BitmapText* total = numbers_[kTotal];
    if (!total) return;
    const bool all_occupied = occupied(numbers_[0]) && occupied(numbers_[1]) && occupied(numbers_[2]);
    // Both conditions are needed: the count comes from the caller, the slots from the labels.
    // Points 10, 4 and 6 with a count of 3 show 20; a count of 4 hides the total even with all
    // slots filled.
    if (count != 3 || !all_occupied) {
        total->set_visible(false);
        return;
    }
    write(total, GetTotalNumer());
    total->set_visible(true);
}

void CalculateNode::SetTextFontHide(int point) {
    set_up();
    for (int i = 0; i < kSlots; ++i) {
        engine::BitmapText* slot = numbers_[i];
        // Slots are matched by the number they show, not by card. With 10, 5, 5 on show, a point
        // of 5 hides the second slot and leaves the third.
        if (!occupied(slot) || value_of(slot) != point) continue;
        slot->set_visible(false);
        // With a slot free again the sum of three no longer holds, so the total goes too.
        show(numbers_[kTotal], false);
        return;
    }
}

int CalculateNode::GetTotalNumer() const {
    int sum = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!occupied(numbers_[i])) return 1;
        sum += value_of(numbers_[i]);
    }
    return sum;
}

namespace {
void set_number(engine::BitmapText* label, int value, bool visible) {
    show(label, visible);
    // The text is written even for a hidden label; value and occupancy are set independently, and
    // the value counts only once the label is visible.
    write(label, value);
}
} // namespace

void CalculateNode::SetFirstNumber(int value, bool visible) {
    set_up();
    set_number(numbers_[0], value, visible);
}
void CalculateNode::SetSecondNumber(int value, bool visible) {
    set_up();
    set_number(numbers_[1], value, visible);
}
void CalculateNode::SetThirdNumber(int value, bool visible) {
    set_up();
    set_number(numbers_[2], value, visible);
}
void CalculateNode::SetTotalNumber(int value, bool visible) {
    set_up();
    set_number(numbers_[kTotal], value, visible);
}

void CalculateNode::clearNumberText() {
    set_up();
    // Hiding alone frees the slots; the old texts stay and are ignored.
    for (engine::BitmapText* label : numbers_) show(label, false);
}

void CalculateNode::clear() {
    clearNumberText();
    show(calculate_bg_, false);
    show(hint_text_, false);
    show(hint_back_, false);
    show(bet_panel_, false);
}

void CalculateNode::SetHintText(std::string text) {
    set_up();
    show(hint_back_, true);
    show(hint_text_, true);
    if (!hint_text_) return;
    hint_text_->set_text(std::move(text));
    if (!hint_back_) return;
    // Measured after the new text is set, so the box fits this text: a text of 100 by 20 gives a
    // box of 120 by 30.
    const engine::Size size = hint_text_->text_size();
    hint_back_->set_content_size({size.width + kHintPadWidth, size.height + kHintPadHeight});
}

void CalculateNode::SetHintTextVisable(bool visible) {
    set_up();
    show(hint_text_, visible);
    show(hint_back_, visible);
}

void CalculateNode::SetCalculateBgVisable(bool visible) {
    set_up();
    show(calculate_bg_, visible);
}

// The panel closes after the post whatever the button was, so each showing of it takes one choice.
void CalculateNode::bet(int type) {
    post_game_view(type);
    show(bet_panel_, false);
}

void CalculateNode::OnClickBetOne(Ref*) { bet(kBusBet1); }
// The bet messages are consecutive: with kBusBet1 at 1005 this one posts 1006.
void CalculateNode::OnClickBetTwo(Ref*) { bet(kBusBet1 + 1); }
void CalculateNode::OnClickBetThree(Ref*) { bet(kBusBet1 + 2); }
void CalculateNode::OnClickBetFour(Ref*) { bet(kBusBet4); }

} // namespace Game103
