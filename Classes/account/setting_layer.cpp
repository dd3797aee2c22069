#include "account/setting_layer.h"

#include <cstdio>

#include "account/bind_mobile_layer.h"
#include "account/panel_support.h"
#include "account/switch_user_layer.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"

namespace {
constexpr const char* kBindPath = "/login/binding?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kWeChatSdk = "7";
constexpr int kWaitSeconds = 10;
// The WeChat user belongs to another player: the reply's message asks whether to switch to that account.
constexpr int kDubMandarin = 0;
constexpr int kDubLocal = 1;
} // namespace

const ui::Handlers<SettingLayer> SettingLayer::kHandlers{
    {"OnClickSpace", &SettingLayer::OnClickSpace},
    {"OnBtnSwitchUser", &SettingLayer::OnBtnSwitchUser},
    {"OnBtnClear", &SettingLayer::OnBtnClear},
    {"OnBtnEditInfo", &SettingLayer::OnBtnEditInfo},
    {"OnBtnBindWeixin", &SettingLayer::OnBtnBindWeixin},
    {"OnBtnBindMobile", &SettingLayer::OnBtnBindMobile},
    {"OnEventMusic", &SettingLayer::OnEventMusic},
    {"OnEventEffect", &SettingLayer::OnEventEffect},
    {"OnEventNormal", &SettingLayer::OnEventNormal},
    {"OnEventLocal", &SettingLayer::OnEventLocal},
};

engine::RefPtr<SettingLayer> SettingLayer::CreateSelf() {
    auto layer = create_from_file(kLayout);
    if (layer) layer->set_anchor({0, 0});
    return layer;
}

void SettingLayer::on_enter() {
    Panel::on_enter();
    engine::Size visible = engine::Director::instance().visible_size();
    back_ = widget<engine::Node>("ImageBack");
    if (back_) back_->set_content_size(visible);
    setting_back_ = widget<engine::Node>("ImageSettingBack");
    if (setting_back_) setting_back_->set_position_x(visible.width + setting_back_->content_size().width);
    slider_music_ = widget<engine::Slider>("Slider_Music");
    slider_sound_ = widget<engine::Slider>("Slider_Sound");
    box_normal_ = widget<engine::CheckBox>("CheckBox_Normal");
    box_local_ = widget<engine::CheckBox>("CheckBox_Local");
    button_switch_account_ = widget<engine::Button>("Button_SwitchAccount");
    text_version_ = widget<engine::Text>("Text_Version");
    text_local_ = widget<engine::Text>("TextLocal");
    button_bind_weixin_ = widget<engine::Button>("Button_BindWeixin");
    button_bind_mobile_ = widget<engine::Button>("Button_BindMobile");
    text_bind_weixin_ = widget<engine::Text>("Text_BindWeixin");
    text_bind_mobile_ = widget<engine::Text>("Text_BindMobile");
    image_award_ = widget<engine::Node>("Image_Award");
    if (text_local_) text_local_->set_text(local_label_);

    const struct_global_user_data& user = g_the_global_data.user_data;
    if (text_bind_weixin_) text_bind_weixin_->set_text(user.logon_extra != 0 ? "已绑定" : "绑定微信");
    if (button_bind_weixin_ && user.logon_extra != 0) button_bind_weixin_->set_enabled(false);
    bool phone_bound = (user.user_right & kUserRightPhoneBound) != 0;
    if (text_bind_mobile_) text_bind_mobile_->set_text(phone_bound ? "已绑定" : "绑定手机");
    if (image_award_) image_award_->set_visible(!phone_bound);
    if (button_bind_mobile_ && phone_bound) button_bind_mobile_->set_enabled(false);

    if (g_the_global_data.get_business_version() < class_global_data::get_version()) {
        if (button_bind_weixin_) button_bind_weixin_->set_visible(false);
        if (button_bind_mobile_) button_bind_mobile_->set_visible(false);
    }
    // The own-information editor belongs to the profile screens, which are not built yet.
    if (engine::Node* edit = widget<engine::Node>("Button_EditInfo")) edit->set_visible(false);
    build_children();
    Update();
}

void SettingLayer::build_children() {
    ui::add_hidden_once(*this, switch_user_, [] { return SwitchUserLayer::CreateSelfFromFile(); });
    ui::add_hidden_once(*this, bind_mobile_, [] { return BindMobileLayer::CreateSelf(); });
}

void SettingLayer::Update() {
    auto& audio = engine::Director::instance().audio();
    audio.set_music_volume(g_the_global_data.get_music_volume());
    audio.set_effects_volume(g_the_global_data.get_effects_volume());
    if (slider_music_) slider_music_->set_percent(g_the_global_data.get_music_volume() * 100);
    if (slider_sound_) slider_sound_->set_percent(g_the_global_data.get_effects_volume() * 100);
    bool mandarin = g_the_global_data.get_dub() == kDubMandarin;
    if (box_normal_) box_normal_->set_selected(mandarin);
    if (box_local_) box_local_->set_selected(!mandarin);
    if (text_version_) text_version_->set_text("版本:" + std::to_string(class_global_data::get_version()));
}

void SettingLayer::ShowLayer(bool show) {
    engine::log("ShowLayer");
    if (show && g_the_global_data.get_curr_scene() == kSceneGame) {
        if (button_bind_mobile_) button_bind_mobile_->set_visible(false);
        if (button_bind_weixin_) button_bind_weixin_->set_visible(false);
    }
    slide(setting_back_, back_, show);
}

void SettingLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    ShowLayer(false);
    g_the_global_data.save();
}

void SettingLayer::OnEventMusic(Ref* sender, int event) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (event != engine::Slider::PercentChanged || !slider) return;
    float volume = slider->percent() / 100;
    engine::Director::instance().audio().set_music_volume(volume);
    g_the_global_data.set_music_volume(volume);
}

void SettingLayer::OnEventEffect(Ref* sender, int event) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (event != engine::Slider::PercentChanged || !slider) return;
    float volume = slider->percent() / 100;
    engine::Director::instance().audio().set_effects_volume(volume);
    g_the_global_data.set_effects_volume(volume);
}

void SettingLayer::OnEventNormal(Ref*, int event) {
    engine::log("OnEventNormal");
    if (box_normal_) box_normal_->set_selected(true);
    if (event == engine::CheckBox::Selected) {
        if (box_local_) box_local_->set_selected(false);
        g_the_global_data.set_dub(kDubMandarin);
    }
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::OnEventLocal(Ref*, int event) {
    engine::log("OnEventLocal");
    if (box_local_) box_local_->set_selected(true);
    if (event == engine::CheckBox::Selected) {
        if (box_normal_) box_normal_->set_selected(false);
        g_the_global_data.set_dub(kDubLocal);
    }
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::OnBtnSwitchUser(Ref*) {
    engine::log("OnBtnSwitchUser");
    if (switch_user_) switch_user_->set_visible(true);
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::OnBtnBindMobile(Ref*) {
    engine::log("OnBtnBindMobile");
    ui::play_effect(ui::kSoundClick);
    if (bind_mobile_) bind_mobile_->set_visible(true);
}

void SettingLayer::OnBtnEditInfo(Ref*) {
    engine::log("OnBtnEditInfo");
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::OnBtnClear(Ref*) {
    engine::log("OnBtnClear");
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::show_loading(bool show, const std::string& text) {
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(show, text, kWaitSeconds);
}

void SettingLayer::OnBtnBindWeixin(Ref*) {
    engine::log("OnBtnBindWeixin");
    show_loading(true, "正在微信绑定...");
    g_the_global_data.need_tick = 0;
    class_tools::login_3rd("weixin", "", "", this, &SettingLayer::on_login_callback);
    ui::play_effect(ui::kSoundClick);
}

void SettingLayer::on_login_callback(std::string answer) {
    engine::log("on_login_callback %s", answer.c_str());
    if (answer == "ok") return;
    if (answer == "cancel") {
        // Nothing more will come: the overlay would otherwise run on into its time-out message.
        show_loading(false, "");
        account::show_message("登录失败或者取消");
        return;
    }
    weixin_code_ = answer;
    HttpWeiXinBind(weixin_code_);
}

void SettingLayer::HttpWeiXinBind(std::string& code) {
    send_signed_get(this, kBindPath, {{"token", code}, {"sdkid", kWeChatSdk}}, &SettingLayer::on_http_wx_bind);
}

void SettingLayer::HttpWeiXinBindForce(std::string& code) {
    send_signed_get(this,
                    kBindPath,
                    {{"token", code}, {"sdkid", kWeChatSdk}, {"change", "1"}},
                    &SettingLayer::on_http_wx_bind_force);
}

void SettingLayer::offer_forced_binding(const std::string& message) {
    class_tools::show_messagebox(message, "提示", 1, this, &SettingLayer::on_switch_user);
}

void SettingLayer::on_http_wx_bind(engine::HttpResponse* response) {
    show_loading(false, "");
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取微信绑定回馈"), nullptr);
    if (outcome.ok()) {
        class_tools::show_messagebox("微信绑定成功，点击确定重新登录", "提示", 0, this, &SettingLayer::on_success_ok);
        return;
    }
    if (outcome.failure == reply_failure::refused && outcome.rescode == account::kBoundElsewhere) {
        offer_forced_binding(outcome.resmsg);
        return;
    }
    show_reply_failure(outcome);
}

void SettingLayer::on_switch_user(int, void*) {
    HttpWeiXinBindForce(weixin_code_);
    show_loading(true, "");
}

void SettingLayer::on_http_wx_bind_force(engine::HttpResponse* response) {
    show_loading(false, "");
    account::finish_forced_binding(
        response, "获取微信强制绑定回馈", "微信绑定成功，请重新登录", [this](const std::string& message) {
            offer_forced_binding(message);
        });
}

void SettingLayer::on_success_ok(int, void*) { ui::open_logon_scene(); }
