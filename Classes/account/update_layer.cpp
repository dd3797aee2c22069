/*
 * Runs the whole-package update from the announcement to the installer. Opening the panel requests
 * the update text, and confirming either opens an outside address or starts a detached worker
 * whose callbacks drive the progress widgets. The finish callback checks the file's size before
 * opening it, and a file that fails leads to a dialog that loops back into the confirm or the
 * direct-download path. The widget pointers are filled on entering the scene, so the panel has to
 * be entered before it is opened.
 */
#include "account/update_layer.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "account/panel_support.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "ui/dialog_layer.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"

namespace {
constexpr const char* kMessagePath = "/game/message?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr int kWaitSeconds = 10;
// Only this area downloads the package itself; the others go to the app market.
constexpr int kDownloadingArea = 1;
} // namespace

const ui::Handlers<UpdateLayer> UpdateLayer::kHandlers{
    {"OnOKButtonClick", &UpdateLayer::OnOKButtonClick},
    {"OnClickClose", &UpdateLayer::OnClickClose},
    {"OnClickDownload", &UpdateLayer::OnClickDownload},
};

engine::RefPtr<UpdateLayer> UpdateLayer::CreateSelf() { return create_from_file(kLayout); }

void UpdateLayer::on_enter() {
    // The base class goes first, then the lookups. Until this has run the pointers are null, and
    // the null checks elsewhere skip the widget without an error.
    Panel::on_enter();
    scroll_ = widget<engine::Node>("ScrollViewUpdate");
    text_msg_ = widget<engine::Text>("TextUpdateMsg");
    text_title_ = widget<engine::Text>("TextTitle");
    bar_ = widget<engine::LoadingBar>("LoadingBarDownload");
    text_download_ = widget<engine::Text>("TextDownload");
    image_download_ = widget<engine::Node>("ImageDownload");
    button_confirm_ = widget<engine::Node>("Button_Confirm");
    button_close_ = widget<engine::Node>("ButtonClose");
    ui::add_hidden_once(
        *this, loading_, [] { return LoadingLayer::CreateAsTinyMode(); }, 1);
}

std::string UpdateLayer::package_address() {
    return g_the_global_data.file_host + g_the_global_data.apk_path + "_V" + g_the_global_data.latest_version_text +
           ".apk";
}

// Serves both as the download target and, computed anew, as the file checked in
// on_download_finish, so apk_file must keep its value while a download runs.
std::string UpdateLayer::package_local_path() {
    return engine::Director::instance().files().writable_path() + g_the_global_data.apk_file;
}

void UpdateLayer::ShowLayer(int mode) {
    engine::log("ShowLayer %d", mode);
    set_visible(true);
    // The wait display goes up before the request, since the answer handler is what takes it down
    // again.
    if (loading_) loading_->ShowLoading(true, "", kWaitSeconds);
    if (text_msg_) text_msg_->set_text("获取更新内容中...");
    HttpUpdateMsg();
    // Mode 1 hides the close button and changes the title; mode 0 leaves both as they are.
    if (mode == kModeMust) {
        if (button_close_) button_close_->set_visible(false);
        if (text_title_) text_title_->set_text("您的版本太老啦！");
    }
}

void UpdateLayer::HttpUpdateMsg() {
    send_signed_get(this, kMessagePath, {{"type", "1"}}, &UpdateLayer::on_http_updatemsg);
}

void UpdateLayer::on_http_updatemsg(engine::HttpResponse* response) {
    // The answer arrives later, when the player may have moved on; outside the lobby scene it is
    // dropped and no widget is touched.
    if (g_the_global_data.get_curr_scene() != kSceneLobby) return;
    // Taken down before the reply is read, so that a failed reply ends the wait as well.
    if (loading_) loading_->ShowLoading(false, "", kWaitSeconds);
    std::string content;
    // The reader lambda only fills content; the text widget changes after the outcome is known, so
    // a failure leaves the placeholder text in place.
    struct_reply_outcome outcome =
        read_api_reply(response, reply_texts_for("获取更新信息"), [&](class_json_reader& data, class_json_reader&) {
            content = data.text("content");
        });
    if (!outcome.ok()) {
        show_reply_failure(outcome);
        return;
    }
    if (text_msg_) text_msg_->set_text(content);
}

void UpdateLayer::OnOKButtonClick(Ref*) {
    engine::log("OnOKButtonClick");
    ui::play_effect(ui::kSoundButton);
    if (class_global_data::get_area_id() != kDownloadingArea) {
        class_tools::open_url(g_the_global_data.get_comment_address());
        return;
    }
    // Address and path are worked out here because they read global data; the worker then owns its
    // own strings and callbacks and needs nothing from the panel's fields.
    struct_apk_download download{package_address(),
                                 package_local_path(),
                                 {{this, &UpdateLayer::on_download_process}, {this, &UpdateLayer::on_download_finish}}};
    // The lambda is mutable because the captured download is moved on into DownloadApk. Being
    // detached, the thread is joined by nobody and does not hold up the interface.
    std::thread([download = std::move(download)]() mutable { DownloadApk(std::move(download)); }).detach();
    // With the confirm button hidden, a second tap cannot start another worker writing to the same
    // file.
    if (button_confirm_) button_confirm_->set_visible(false);
    if (bar_) {
        bar_->set_percent(0);
        bar_->set_visible(true);
    }
    if (text_download_) {
        text_download_->set_text("准备下载中");
        text_download_->set_visible(true);
    }
    if (image_download_) image_download_->set_visible(true);
}

void UpdateLayer::DownloadApk(struct_apk_download download) {
    engine::log("download %s to %s", download.address.c_str(), download.local_path.c_str());
    class_tools::download_file(download.address, download.local_path, std::move(download.callbacks));
}

void UpdateLayer::on_download_process(int percent, void*) {
    if (text_download_) text_download_->set_text(std::to_string(percent) + "%");
    if (bar_) bar_->set_percent(static_cast<float>(percent));
}

void UpdateLayer::on_download_finish(int code, void* text) {
    engine::log("on_download_finish %d", code);
    if (code != 0) {
        // For a nonzero code the second argument is read as a C string; null becomes an empty
        // message.
        account::show_message(text ? static_cast<const char*>(text) : "");
        return;
    }
    std::string local = package_local_path();
    std::error_code error;
    // The error_code overload reports a missing file through error instead of throwing, so error
    // has to be tested before size means anything.
    auto size = std::filesystem::file_size(local, error);
    // The limit 0xA00000 is 10485760 bytes: a file of exactly that size is opened, one byte less
    // brings up the dialog.
    if (!error && static_cast<long long>(size) >= kMinPackageBytes) {
        class_tools::open_url(local);
        return;
    }
    // The dialog's buttons are pressed later, when the panel may be gone; the weak pointer then
    // yields null and the press does nothing.
    engine::WeakPtr<UpdateLayer> self(this);
    DialogLayer::ShowDialogLayer(
        this,
        "貌似更新失败了，是否重试或者直接下载最新apk安装包？",
        "立即重试",
        "直接下载",
        [self](int tag, void* data) {
            if (UpdateLayer* panel = self.get()) panel->on_download_retry(tag, data);
        },
        [self](int tag, void* data) {
            if (UpdateLayer* panel = self.get()) panel->on_download_url(tag, data);
        },
        0,
        nullptr);
}

// Neither target reads its sender, so null will do. A retry repeats the whole confirm step,
// including the area check and the reset of the bar to 0.
void UpdateLayer::on_download_retry(int, void*) { OnOKButtonClick(nullptr); }
void UpdateLayer::on_download_url(int, void*) { OnClickDownload(nullptr); }

void UpdateLayer::OnClickDownload(Ref*) {
    engine::log("OnClickDownload");
    if (class_global_data::get_area_id() != kDownloadingArea) {
        class_tools::open_url(g_the_global_data.get_comment_address());
        return;
    }
    // Hands the package address itself to the platform, with no worker, progress bar or size
    // check.
    class_tools::open_url(package_address());
}

void UpdateLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    set_visible(false);
}
