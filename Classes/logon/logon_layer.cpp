#include "logon/logon_layer.h"

#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/text.h"
#include "logon/logon_type_layer.h"

const ui::Handlers<LogonLayer> LogonLayer::kHandlers{
    {"OnClickMobile", &LogonLayer::OnClickMobile},   {"OnClickPasswd", &LogonLayer::OnClickPasswd},
    {"OnClickVisitor", &LogonLayer::OnClickVisitor}, {"OnClickWeixin", &LogonLayer::OnClickWeixin},
    {"OnClickJump", &LogonLayer::OnClickJump},
};

bool LogonLayer::init() {
    LogonTypeLayer::RegSelf();
    return true;
}

void LogonLayer::on_enter() {
    Panel::on_enter();
    image_back_ = find_as<engine::ImageView>("ImageBack");
    if (image_back_) image_back_->set_content_size(engine::Director::instance().visible_size());
    loading_bar_ = find_as<engine::LoadingBar>("LoadingBarLoad");
    if (loading_bar_) {
        loading_bar_->set_percent(0);
        loading_bar_->set_visible(false);
    }
    image_load_ = find("ImageLoad");
    if (image_load_) image_load_->set_visible(false);
    image_clock_ = find("ImageClock");
    if (image_clock_) {
        text_clock_ = image_clock_->find_as<engine::Text>("TextClock");
        auto timer = engine::ProgressTimer::create("res/sprite_public/login/clock_circle.png");
        timer->set_reverse(true);
        timer->set_percentage(100);
        engine::Size s = image_clock_->content_size();
        timer->set_position(s.width / 2, s.height / 2);
        image_clock_->add_child(timer.get());
        clock_timer_ = timer.get();
        image_clock_->set_visible(false);
    }
    type_layer_ = find_as<LogonTypeLayer>("LogonTypeLayer");
}

void LogonLayer::OnClickButtonStart(Ref*) {
    if (type_layer_) type_layer_->ShowLayer(true);
}

void LogonLayer::OnClickMobile(Ref*) { ui::play_effect(ui::kSoundButton); }
void LogonLayer::OnClickPasswd(Ref*) { ui::play_effect(ui::kSoundButton); }
void LogonLayer::OnClickVisitor(Ref*) { ui::play_effect(ui::kSoundButton); }
void LogonLayer::OnClickWeixin(Ref*) { ui::play_effect(ui::kSoundButton); }
void LogonLayer::OnClickJump(Ref*) {}
