/*
 * Edits value_ and lets Text draw what shown_text returns: the hint, the value or dots. Edits pass
 * through set_string, which lays out again and picks the hint or input colour, and then fire their
 * event. The director holds the text focus, so attached asks it rather than a flag kept here.
 */
#include "engine/ui/text_field.h"

#include "engine/scene/director.h"

namespace engine {

RefPtr<TextField> TextField::create(const std::string& hint, float size) {
    auto f = RefPtr<TextField>::adopt(new TextField);
    f->set_font_size(size);
    f->set_hint(hint);
    return f;
}

TextField::TextField() {
    set_anchor({0.5f, 0.5f});
    set_touch_enabled(true);
    set_align(TextAlign::Left);
}

void TextField::set_hint(const std::string& hint) {
    hint_ = hint;
    relayout();
    Text::set_text_color(value_.empty() ? hint_color_ : input_color_);
}

void TextField::set_hint_color(Color4B c) {
    hint_color_ = c;
    // The hint colour is applied only while the hint is showing; otherwise it waits for the value
    // to become empty.
    if (value_.empty()) Text::set_text_color(c);
}

void TextField::set_input_color(Color4B c) {
    input_color_ = c;
    if (!value_.empty()) Text::set_text_color(c);
}

void TextField::set_password(bool on) {
    password_ = on;
    relayout();
}

void TextField::set_string(const std::string& value) {
    value_ = value;
    relayout();
    Text::set_text_color(value_.empty() ? hint_color_ : input_color_);
}

std::string TextField::shown_text() const {
    if (value_.empty()) return hint_;
    if (!password_) return value_;
    std::string dots;
    for (size_t i = 0, n = utf8_length(value_); i < n; ++i) dots += "•";
    return dots;
}

// An empty field reports no text, so the hint can't be mistaken for input.
std::string TextField::display_text() const { return value_.empty() ? std::string{} : shown_text(); }

bool TextField::attached() const { return Director::instance().text_focus() == this; }

void TextField::attach_with_ime() {
    if (attached()) return;
    Director::instance().set_text_focus(this);
    fire_event(AttachWithIme);
}

void TextField::detach_with_ime() {
    if (!attached()) return;
    // The detach event comes from text_focus_lost, not from here.
    Director::instance().set_text_focus(nullptr);
}

void TextField::text_focus_lost() { fire_event(DetachWithIme); }

void TextField::touch_ended(Vec2 world) {
    // The click callback may release this field, so it is kept alive until the focus check. The
    // hit test runs before callbacks can move the field.
    RefPtr<Node> keep(this);
    bool inside = hit_test(world);
    Widget::touch_ended(world);
    if (inside && running()) attach_with_ime();
}

void TextField::text_insert(const std::string& utf8) {
    std::string add;
    for (auto& ch : utf8_characters(utf8)) {
        if (ch == "\n" || ch == "\r") continue;
        // The limit counts characters, not bytes, and 0 means none. With a limit of 5 and "abc"
        // typed, inserting "déf" adds "dé" and drops the rest. set_string doesn't apply this
        // limit.
        if (max_length_ > 0 && static_cast<int>(utf8_length(value_ + add)) >= max_length_) break;
        add += ch;
    }
    if (add.empty()) return;
    set_string(value_ + add);
    fire_event(InsertText);
}

void TextField::text_erase() {
    if (value_.empty()) return;
    // Erases a whole character, so "né" loses both bytes of the "é".
    auto chars = utf8_characters(value_);
    chars.pop_back();
    std::string v;
    for (auto& c : chars) v += c;
    set_string(v);
    fire_event(DeleteBackward);
}

void TextField::text_enter() { detach_with_ime(); }

} // namespace engine
