/*
 * Builds the host's message dialogs from engine widgets and shows them above the game. open makes
 * a shade over the whole visible area, with a paper, title, text and a row of buttons on it, and
 * hangs it in the Director's overlay. stack_ keeps a reference to every open dialog, and its size
 * sets the drawing order, so a dialog opened over another lies on top. A tap closes the dialog
 * first and then runs the button's action.
 */
#include "host_dialogs.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/color_layer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace desktop {
namespace {
constexpr engine::Color4B kInk{0x10, 0x26, 0x2b, 255};
constexpr engine::Color4B kPaper{0xfa, 0xf3, 0xe1, 255};
constexpr engine::Color4B kGoldText{0x5a, 0x2d, 0x0c, 255};
constexpr float kWidth = 1000, kHeight = 560;
constexpr float kTextWidth = kWidth - 120, kTextHeight = 240, kTextSize = 34, kSmallestTextSize = 22;
constexpr float kButtonWidth = 340, kButtonHeight = 110, kButtonGap = 40, kButtonMargin = 50;

/// The width of each of `count` buttons in one row: as wide as they look best, narrower where the row would run
/// past the paper's margins (three buttons).
float button_width(size_t count) {
    const float n = static_cast<float>(count);
    // Two buttons could be (900 - 40) / 2 = 430 wide and stay at 340; three get (900 - 80) / 3,
    // about 273.
    return std::min(kButtonWidth, (kWidth - 2 * kButtonMargin - (n - 1) * kButtonGap) / n);
}
} // namespace

HostDialogs& host_dialogs() {
    static HostDialogs d;
    return d;
}

engine::Node* HostDialogs::overlay() {
    auto& director = engine::Director::instance();
    // Made on first need; an overlay that is already set is shared, not replaced.
    if (!director.overlay()) director.set_overlay(engine::Node::create());
    return director.overlay();
}

void HostDialogs::open(const std::string& title, const std::string& text, std::vector<Button> buttons) {
    using namespace engine;
    Size vis = Director::instance().visible_size();
    auto root = ColorLayer::create({0, 0, 0, 150}, vis);
    root->set_name("HostDialog");
    root->set_touch_enabled(true); // the shade swallows touches meant for the scene below

    auto box = ImageView::create("res/common/paper_panel.png");
    box->set_name("HostDialogPaper");
    box->set_slice({40, 40, 40, 40});
    box->set_content_size({kWidth, kHeight});
    box->set_position(vis.width / 2, vis.height / 2);
    root->add_child(box.get());
    // Without the paper picture a plain sheet takes its place, at order -1 to stay behind the
    // title, text and buttons.
    if (!box->has_picture()) {
        auto plain = ColorLayer::create(kPaper, {kWidth, kHeight});
        box->add_child(plain.get(), -1);
    }
    auto bar = ColorLayer::create(kInk, {kWidth, 100});
    bar->set_position(0, kHeight - 100);
    box->add_child(bar.get());
    auto caption = Text::create(title, 44, "serif");
    caption->set_font("serif", true);
    caption->set_text_color({0xfb, 0xe2, 0x9a, 255});
    caption->set_position(kWidth / 2, kHeight - 50);
    box->add_child(caption.get());

    auto message = Text::create(text, kTextSize);
    message->set_name("HostDialogText");
    // Box and wrapping are set before the text is measured below, as its height depends on where
    // the lines break. The size then falls from 34 one by one until the text fits 240 or the size
    // reaches 22.
    message->set_box({kTextWidth, kTextHeight});
    message->set_wrap(true);
    message->set_align(TextAlign::Center);
    message->set_text_color(kInk);
    // A long text (an address, a path) gets a smaller size rather than run over the buttons.
    for (float size = kTextSize; message->text_size().height > kTextHeight && size > kSmallestTextSize;)
        message->set_font_size(--size);
    message->set_position(kWidth / 2, kHeight / 2 + 10);
    box->add_child(message.get());

    // The callbacks hold a plain pointer: a counted one in a button inside this very tree would be
    // a cycle that keeps the dialog alive for good.
    Node* raw = root.get();
    const float w = button_width(buttons.size()), gap = kButtonGap;
    const float total = static_cast<float>(buttons.size()) * w + static_cast<float>(buttons.size() - 1) * gap;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The first button is the gold one; all others are jade and share the name
        // "HostDialogCancel".
        bool primary = i == 0;
        auto b =
            engine::Button::create(primary ? "res/common/btn_gold.png" : "res/common/btn_jade.png",
                                   primary ? "res/common/btn_gold_pressed.png" : "res/common/btn_jade_pressed.png",
                                   primary ? "res/common/btn_gold_disabled.png" : "res/common/btn_jade_disabled.png");
        b->set_slice({50, 50, 50, 50});
        b->set_content_size({w, kButtonHeight});
        b->set_name(primary ? "HostDialogOk" : "HostDialogCancel");
        b->set_title_font("sans", 40, true);
        b->set_title_color(primary ? kGoldText : engine::Color4B{255, 255, 255, 255});
        b->set_title_text(buttons[i].caption);
        // Centres the row: two buttons take 2 * 340 + 40 = 720, so their middles lie at 140 + 170
        // = 310 and at 690.
        b->set_position((kWidth - total) / 2 + w / 2 + static_cast<float>(i) * (w + gap), 90);
        // Copied, because `buttons` is gone by the time of a tap.
        auto tap = buttons[i].on_tap;
        b->set_click_callback([this, raw, tap](engine::Ref*) {
            // Closing drops the references of the tree and of stack_. Without this one the button,
            // and with it the running callback and its `tap`, could be destroyed before `tap` is
            // called.
            engine::RefPtr<engine::Node> keep(raw);
            close(raw);
            if (tap) tap();
        });
        box->add_child(b.get());
    }
    overlay()->add_child(root.get(), static_cast<int>(stack_.size()));
    stack_.push_back(root);
}

void HostDialogs::close(engine::Node* dialog) {
    // Leaves the tree while stack_ still holds its reference. The search goes by pointer, so a
    // dialog below the top one can close too.
    dialog->remove_from_parent();
    std::erase_if(stack_, [&](const engine::RefPtr<engine::Node>& d) { return d.get() == dialog; });
}

} // namespace desktop
