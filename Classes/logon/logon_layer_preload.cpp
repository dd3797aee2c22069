// The preload after the logon: textures, then sprite sheets, then layout files on a worker thread, with the
// bar in three stretches (0-40, 40-80, 80-100); then the loading picture's countdown and the lobby.
#include <chrono>

#include "core/data/global_data.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/text.h"
#include "logon/layout_preload.h"
#include "logon/logon_layer.h"
#include "logon/logon_type_layer.h"
#include "logon/preload_lists.h"
#include "ui/scene_router.h"

namespace {
constexpr float kPictureSeconds = 3.0f;
} // namespace

void LogonLayer::set_load_percent(float percent) {
    if (loading_bar_) loading_bar_->set_percent(percent);
    if (text_load_) text_load_->set_text("正在加载资源 " + std::to_string(static_cast<int>(percent)) + "%");
}

void LogonLayer::PreloadRes() {
    if (preload_started_) return;
    preload_started_ = true;
    if (type_layer_) type_layer_->ShowLayer(false);
    if (loading_bar_) loading_bar_->set_visible(true);
    if (image_load_) image_load_->set_visible(true);
    set_load_percent(0);
    preload_count_ = 0;
    engine::WeakPtr<LogonLayer> self(this);
    for (const char* path : g_listPreloadRes) {
        engine::Director::instance().textures().add_image_async(path, [self](engine::Texture* texture) {
            if (LogonLayer* layer = self.get()) layer->loadingCallBack(texture);
        });
    }
}

void LogonLayer::loadingCallBack(engine::Texture*) {
    ++preload_count_;
    set_load_percent(static_cast<float>(preload_count_ * 100 / g_listPreloadCount) / 2.5f);
    if (preload_count_ == g_listPreloadCount) PreloadPlist();
}

void LogonLayer::PreloadPlist() {
    set_load_percent(0);
    preload_count_ = 0;
    engine::WeakPtr<LogonLayer> self(this);
    for (const char* name : g_listPreloadPlist) {
        engine::Director::instance().textures().add_image_async(std::string(name) + ".png", [self](engine::Texture* t) {
            if (LogonLayer* layer = self.get()) layer->plistCallBack(t);
        });
    }
}

void LogonLayer::plistCallBack(engine::Texture* texture) {
    // Completions arrive in request order: the n-th belongs to the n-th sheet.
    if (preload_count_ >= g_listPlistCount) return;
    const std::string name = g_listPreloadPlist[preload_count_];
    if (texture) engine::Director::instance().textures().add_sprite_frames(name + ".plist", name + ".png");
    ++preload_count_;
    set_load_percent(static_cast<float>(preload_count_ * 100 / g_listPlistCount) / 2.5f + 40);
    if (preload_count_ == g_listPlistCount)
        csb_worker_ = std::thread(&LogonLayer::PreloadCSB, engine::WeakPtr<LogonLayer>(this));
}

void LogonLayer::PreloadCSB(engine::WeakPtr<LogonLayer> self) {
    auto& director = engine::Director::instance();
    const auto start = std::chrono::steady_clock::now();
    logon::read_preload_layouts(
        g_the_global_data.layout_cache, director.files(), [&director, self](int percent, const std::string& missing) {
            // Posted in order: a file's report reaches the engine thread before its step.
            if (!missing.empty())
                director.post([missing] { engine::Director::instance().report_missing_asset(missing); });
            director.post([self, percent] {
                if (LogonLayer* layer = self.get()) layer->csbCallBack(percent);
            });
        });
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    director.post([ms] { engine::log("layout preload %.1f ms", ms); });
}

void LogonLayer::csbCallBack(int percent) {
    set_load_percent(static_cast<float>(percent / 5 + 80));
    if (percent < 100) return;
    countdown_armed_ = 1;
    if (has_loading_picture_ && image_clock_) {
        image_clock_->set_visible(true);
    } else {
        OnClickJump(nullptr);
    }
}

void LogonLayer::update_countdown(float dt) {
    if (!countdown_armed_ || !image_clock_ || !image_clock_->visible()) return;
    countdown_ += dt;
    if (clock_timer_) clock_timer_->set_percentage((kPictureSeconds - countdown_) * 100 / kPictureSeconds);
    if (countdown_ >= kPictureSeconds) {
        image_clock_->set_visible(false);
        countdown_armed_ = 0;
        countdown_ = 0;
        OnClickJump(nullptr);
    }
}

void LogonLayer::OnClickJump(Ref*) {
    if (image_clock_) image_clock_->set_visible(false);
    // A tap on the clock and the end of its countdown in the same moment leave once.
    if (left_for_lobby_) return;
    left_for_lobby_ = true;
    engine::log("leave for the lobby");
    ui::open_lobby_scene(ui::kSlideOn);
}
