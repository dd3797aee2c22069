#pragma once
// Offers a newer version of the app as a whole package: shows the update text from the server, downloads the
// package into the writable path with a progress bar and hands it to the platform's installer. In the
// must-update mode nothing on the panel closes it. Shown and hidden at once.
#include <string>

#include "account/update_layer_names.h"
#include "core/tools/class_tools.h"
#include "ui/panel.h"

namespace engine {
struct HttpResponse;
class LoadingBar;
class Text;
} // namespace engine
class LoadingLayer;

class UpdateLayer final : public ui::Panel<UpdateLayer> {
public:
    static constexpr const char* kClassName = "UpdateLayer";
    static constexpr const ui::PanelNames& kNames = account::kUpdateLayerNames;
    static constexpr const char* kLayout = "UpdateLayer.csb";
    static const ui::Handlers<UpdateLayer> kHandlers;
    static constexpr int kModeOptional = 0;
    static constexpr int kModeMust = 1;
    /// A finished download smaller than this is no package: the update counts as failed.
    static constexpr long long kMinPackageBytes = 0xA00000;

    /// One download, prepared on the engine thread and handed to the worker.
    struct struct_apk_download {
        std::string address;
        std::string local_path;
        transfer_callbacks callbacks;
    };

    static engine::RefPtr<UpdateLayer> CreateSelf();
    /// 0 optional update, 1 must update.
    void ShowLayer(int mode);
    void on_enter() override;

    void OnOKButtonClick(Ref*);
    void OnClickDownload(Ref*);
    void OnClickClose(Ref*);
    void on_download_retry(int, void*);
    void on_download_url(int, void*);

    /// The worker thread's whole job: a blocking download whose progress and finish reach the panel.
    static void DownloadApk(struct_apk_download download);
    void on_download_process(int percent, void*);
    void on_download_finish(int code, void* text);
    void HttpUpdateMsg();
    void on_http_updatemsg(engine::HttpResponse* response);

    /// file host + apk path + "_V" + the latest version text as the configuration gave it + ".apk".
    static std::string package_address();
    static std::string package_local_path();
    LoadingLayer* loading() const { return loading_; }

private:
    friend class ui::Panel<UpdateLayer>;
    UpdateLayer() = default;

    engine::Node* scroll_ = nullptr;
    engine::Text* text_msg_ = nullptr;
    engine::Text* text_title_ = nullptr;
    engine::LoadingBar* bar_ = nullptr;
    engine::Text* text_download_ = nullptr;
    engine::Node* image_download_ = nullptr;
    engine::Node* button_confirm_ = nullptr;
    engine::Node* button_close_ = nullptr;
    LoadingLayer* loading_ = nullptr;
};
using UpdateLayerReader = ui::Reader<UpdateLayer>;
