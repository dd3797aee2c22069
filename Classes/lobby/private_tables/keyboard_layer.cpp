#include "lobby/private_tables/keyboard_layer.h"

#include "engine/ui/text.h"
#include "lobby/room_layer.h"

const ui::Handlers<KeyboardLayer> KeyboardLayer::kHandlers{
    {"OnBtnClose", &KeyboardLayer::OnBtnClose},
    {"OnClickSpace", &KeyboardLayer::OnClickSpace},
    {"OnBtnDel", &KeyboardLayer::OnBtnDel},
    {"OnBtnReinput", &KeyboardLayer::OnBtnReinput},
    {"OnBtn0", &KeyboardLayer::OnBtn<0>},
    {"OnBtn1", &KeyboardLayer::OnBtn<1>},
    {"OnBtn2", &KeyboardLayer::OnBtn<2>},
    {"OnBtn3", &KeyboardLayer::OnBtn<3>},
    {"OnBtn4", &KeyboardLayer::OnBtn<4>},
    {"OnBtn5", &KeyboardLayer::OnBtn<5>},
    {"OnBtn6", &KeyboardLayer::OnBtn<6>},
    {"OnBtn7", &KeyboardLayer::OnBtn<7>},
    {"OnBtn8", &KeyboardLayer::OnBtn<8>},
    {"OnBtn9", &KeyboardLayer::OnBtn<9>},
};

engine::RefPtr<KeyboardLayer> KeyboardLayer::CreateSelf() { return create_from_file(kLayout); }

void KeyboardLayer::on_enter() {
    Panel::on_enter();
    cover_ = widget<engine::Node>("ImageBack");
    body_ = widget<engine::Node>("ImageJoinRoomBack");
    static_assert(ui::series_length(kNames, "Text_Num_%d") == kDigits);
    for (int i = 0; i < kDigits; ++i) {
        labels_[i] = widget<engine::Text>("Text_Num_%d", i);
        if (labels_[i]) labels_[i]->set_visible(false);
    }
    if (!open_) ui::park_side_body(body_);
}

bool KeyboardLayer::is_open() const { return open_; }

void KeyboardLayer::ShowLayer(bool show) {
    if (show) Clear();
    open_ = show;
    slide(body_, cover_, show);
}

void KeyboardLayer::OnBtnClose(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}

void KeyboardLayer::Update(int digit) {
    if (digit_count >= kDigits) return;
    if (engine::Text* label = labels_[digit_count]) {
        label->set_text(std::to_string(digit));
        label->set_visible(true);
    }
    ++digit_count;
    if (digit_count < kDigits) return;
    engine::log("Input Num Finished!");
    room_number.clear();
    for (engine::Text* label : labels_)
        if (label) room_number += label->text();
    engine::Director::instance().notifications().post(kMsgKeyboardFinish, this);
}

void KeyboardLayer::Delete() {
    if (digit_count < 1) return;
    --digit_count;
    if (engine::Text* label = labels_[digit_count]) label->set_visible(false);
}

void KeyboardLayer::Clear() {
    for (engine::Text* label : labels_)
        if (label) label->set_visible(false);
    digit_count = 0;
}
