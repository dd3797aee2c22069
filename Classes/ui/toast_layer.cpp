/*
 * Shows a message by running the same fade on the text and on its background, then hides the
 * layer. ShowMsg() does nothing until on_enter() has found both widgets.
 */
#include "ui/toast_layer.h"

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

const ui::Handlers<ToastLayer> ToastLayer::kHandlers{};

void ToastLayer::on_enter() {
    Panel::on_enter();
    text_ = widget<engine::Text>("TextToast");
    back_ = widget<engine::ImageView>("ImageToastBack");
}

void ToastLayer::ShowMsg(const std::string& text, int seconds, engine::Color3B colour) {
    if (!text_ || !back_) return;
    set_visible(true);
    text_->set_text_color({colour.r, colour.g, colour.b, 255});
    text_->set_text(text);
    // Called twice, so that each widget runs action objects of its own. With `seconds` 3 the run
    // lasts 0.5 + 3 + 0.5 = 4 seconds.
    auto fade = [seconds] {
        return std::vector<engine::RefPtr<engine::Action>>{engine::FadeIn::create(0.5f),
                                                           engine::DelayTime::create(static_cast<float>(seconds)),
                                                           engine::FadeOut::create(0.5f)};
    };
    text_->stop_all_actions();
    text_->set_opacity(0);
    text_->run_action(engine::Sequence::create(fade()));
    // Measured after the new text is set, so that the background fits this message.
    engine::Size s = text_->text_size();
    back_->set_content_size({s.width + 20, s.height + 10});
    // This also drops the previous message's closing callback, which would otherwise hide the
    // layer partway through the new one.
    back_->stop_all_actions();
    back_->set_opacity(0);
    auto steps = fade();
    engine::WeakPtr<ToastLayer> self(this);
    steps.push_back(engine::CallFunc::create([self] {
        if (auto* t = self.get()) t->OnTimeout();
    }));
    back_->run_action(engine::Sequence::create(std::move(steps)));
}

void ToastLayer::OnTimeout() { set_visible(false); }
