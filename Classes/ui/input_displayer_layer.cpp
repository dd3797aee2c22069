/*
 * Mirrors a text field's content in a strip of its own. echo_input receives the field's IME events
 * and passes the displayed text to SetText, which places text and cursor from the strip's left
 * edge; ShowLayer just remembers the field.
 */
#include "ui/input_displayer_layer.h"

#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

const ui::Handlers<InputDisplayerLayer> InputDisplayerLayer::kHandlers{
    {"OnClickSpace", &InputDisplayerLayer::OnClickSpace},
};

void InputDisplayerLayer::on_enter() {
    Panel::on_enter();
    text_input_ = widget<engine::Text>("TextInput");
    back_ = widget<engine::Node>("ImageBack");
    cursor_ = widget<engine::Node>("Image_Cursor");
    back_mask_ = widget<engine::Node>("ImageBackMask");
    if (back_) {
        float h = engine::Director::instance().visible_size().height;
        // With a centred anchor the strip's lower edge touches the top of the view: height 720 and
        // a strip of 60 give y 750.
        back_->set_position_y(h + back_->content_size().height / 2);
    }
}

void InputDisplayerLayer::SetText(const std::string& text) {
    engine::log("SetText");
    if (!text_input_ || !back_) return;
    // For x 320, anchor 0.5 and width 600 the left edge is 20, so the text starts at 30.
    float left = back_->position().x - back_->anchor().x * back_->content_size().width;
    text_input_->set_anchor({0, 0.5f});
    text_input_->set_position_x(left + 10);
    text_input_->set_text(text);
    if (cursor_) {
        // Measured after the new text is set; a text 100 wide puts the cursor at 133.
        cursor_->set_position_x(left + 10 + text_input_->content_size().width + 3);
        // Without this, each keystroke would add another endless blink.
        cursor_->stop_all_actions();
        cursor_->run_action(engine::Repeat::forever(engine::Blink::create(1.0f, 1)));
    }
}

void InputDisplayerLayer::ShowLayer(bool, engine::TextField* field) {
    engine::log("ShowLayer");
    field_ = field;
}

namespace ui {

void echo_input(InputDisplayerLayer* echo, engine::Ref* sender, int event) {
    auto* field = dynamic_cast<engine::TextField*>(sender);
    // A sender that is not a text field is ignored, as is a missing echo.
    if (!echo || !field) return;
    switch (event) {
        case engine::TextField::AttachWithIme:
            echo->ShowLayer(true, field);
            echo->SetText(field->display_text());
            break;
        case engine::TextField::DetachWithIme:
            echo->ShowLayer(false, nullptr);
            break;
        case engine::TextField::InsertText:
        case engine::TextField::DeleteBackward:
            echo->SetText(field->display_text());
            break;
        default:
            break;
    }
}

} // namespace ui
