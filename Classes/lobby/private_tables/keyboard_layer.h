#pragma once
// The room-number keypad of the diamond plaza: six places for the digits of a private table's number, ten digit
// keys, re-enter and delete. It slides in from the right edge, always empty, and posts
// "MSG_UPDATE_KEYBOARD_FINISH" with itself when the sixth digit is typed; it stays open afterwards.
#include <array>
#include <string>

#include "lobby/private_tables/keyboard_layer_names.h"
#include "ui/panel.h"

namespace engine {
class Text;
} // namespace engine

class KeyboardLayer final : public ui::Panel<KeyboardLayer> {
public:
    static constexpr const char* kClassName = "KeyboardLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kKeyboardLayerNames;
    static constexpr const char* kLayout = "RoomScene/KeyboardLayer.csb";
    static constexpr int kDigits = 6;
    static const ui::Handlers<KeyboardLayer> kHandlers;

    static engine::RefPtr<KeyboardLayer> CreateSelf();

    /// Slides the pad in (emptied first) or out; the widget itself stays visible.
    void ShowLayer(bool show);
    /// Types one digit; ignored once six are typed, until a delete or a clear.
    void Update(int digit);
    /// Drops the last typed digit.
    void Delete();
    /// Drops every typed digit.
    void Clear();
    /// Whether the pad stands on screen or slides in (the back key closes it then).
    bool is_open() const;

    void on_enter() override;

    /// Digits typed, 0 to 6.
    int digit_count = 0;
    /// The six digits, set when the sixth is typed; a delete or a clear leaves it until the next sixth digit.
    std::string room_number;

private:
    friend class ui::Panel<KeyboardLayer>;
    KeyboardLayer() = default;

    void OnBtnClose(Ref*);
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void OnBtnDel(Ref*) { Delete(); }
    void OnBtnReinput(Ref*) { Clear(); }
    template <int Digit>
    void OnBtn(Ref*) {
        Update(Digit);
    }

    engine::Node* cover_ = nullptr;
    engine::Node* body_ = nullptr;
    std::array<engine::Text*, kDigits> labels_{};
    bool open_ = false;
};

using KeyboardLayerReader = ui::Reader<KeyboardLayer>;
