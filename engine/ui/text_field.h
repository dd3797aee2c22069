#pragma once
// A one-line text input. A tap gives it the text focus and opens the platform's text input (IME); typed text
// arrives as UTF-8. A password field shows one dot per character, also to the drive protocol.
#include "engine/ui/text.h"

namespace engine {

class TextField : public Text {
public:
    enum Event { AttachWithIme = 0, DetachWithIme = 1, InsertText = 2, DeleteBackward = 3 };
    static RefPtr<TextField> create(const std::string& hint = {}, float size = 30);
    void set_hint(const std::string& hint);
    const std::string& hint() const { return hint_; }
    void set_hint_color(Color4B c);
    void set_password(bool on);
    bool password() const { return password_; }
    void set_max_length(int characters) { max_length_ = characters; }
    int max_length() const { return max_length_; }
    void set_input_color(Color4B c);
    /// Opens or closes the keyboard from code.
    void attach_with_ime();
    void detach_with_ime();
    bool attached() const;
    /// The typed text (a password in the clear: for the code only).
    const std::string& string_value() const { return value_; }
    void set_string(const std::string& value);

    std::string display_text() const override;

    void text_insert(const std::string& utf8) override;
    void text_erase() override;
    void text_enter() override;
    void text_focus_lost() override;

protected:
    TextField();
    void touch_ended(Vec2 world) override;
    std::string shown_text() const override;

private:
    std::string value_, hint_;
    Color4B input_color_{255, 255, 255, 255}, hint_color_{160, 160, 160, 255};
    bool password_ = false;
    int max_length_ = 0;
};

} // namespace engine
