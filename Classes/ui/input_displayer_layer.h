#pragma once
// The echo of the text being typed: a strip parked just above the top edge. Its showing is switched off, so
// the strip stays hidden while its text and cursor still follow the keyboard.
#include "ui/input_displayer_layer_names.h"
#include "ui/panel.h"

namespace engine {
class Text;
class TextField;
} // namespace engine

class InputDisplayerLayer final : public ui::Panel<InputDisplayerLayer> {
public:
    static constexpr const char* kClassName = "InputDisplayerLayer";
    static constexpr const ui::PanelNames& kNames = ui::kInputDisplayerLayerNames;
    static const ui::Handlers<InputDisplayerLayer> kHandlers;

    static engine::RefPtr<InputDisplayerLayer> CreateSelf() { return create_from_file("InputDisplayerLayer.csb"); }
    void SetText(const std::string& text);
    void ShowLayer(bool show, engine::TextField* field);
    void OnTimeout() { set_visible(false); }
    void on_enter() override;
    engine::Text* text_input() const { return text_input_; }
    engine::Node* cursor() const { return cursor_; }

private:
    friend class ui::Panel<InputDisplayerLayer>;
    InputDisplayerLayer() = default;
    void OnClickSpace(Ref*) { ShowLayer(false, nullptr); }

    engine::Text* text_input_ = nullptr;
    engine::Node* back_ = nullptr;
    engine::Node* cursor_ = nullptr;
    engine::Node* back_mask_ = nullptr;
    engine::TextField* field_ = nullptr;
};

namespace ui {
/// A text field's IME event told to a panel's own echo: 0 the keyboard opened (echo shown for the field, its
/// text set), 1 closed (echo hidden), 2 and 3 a character inserted or deleted (text set). What the field shows
/// goes to the echo, so a password stays masked.
void echo_input(InputDisplayerLayer* echo, engine::Ref* sender, int event);
} // namespace ui

/// Registered with the layout loader as "InputDisplayerLayerReader".
using InputDisplayerLayerReader = ui::Reader<InputDisplayerLayer>;
