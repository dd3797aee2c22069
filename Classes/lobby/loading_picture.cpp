/*
 * Downloads a versioned picture on a detached thread and records its version once the saved file
 * has proved to decode. download_loading_picture puts the version on the single receiver before
 * the thread starts, and on_finish reads it back from there. The version is stored last, so a
 * failed transfer or an undecodable file leaves the recorded one unchanged.
 */
#include "lobby/loading_picture.h"

#include <thread>

#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace lobby {

namespace {

/// Receives the result on the engine thread; lives for the whole run, since no scene may be left to take it.
class loading_picture_receiver final : public engine::Ref {
public:
    static loading_picture_receiver* instance() {
        static loading_picture_receiver* receiver = new loading_picture_receiver;
        return receiver;
    }
    void on_progress(int, void*) {}
    void on_finish(int code, void* text) {
        // Any code but 0 counts as failure; a null text becomes an empty message.
        if (code != 0) {
            class_tools::show_messagebox(text ? static_cast<const char*>(text) : "", "提示", 0);
            return;
        }
        const std::string local =
            engine::Director::instance().files().writable_path() + g_the_global_data.loading_pic_file;
        engine::Pixels picture;
        // Decoding serves only as a test here; the pixels are dropped on return.
        if (!engine::decode_image_file(local, picture)) {
            engine::log("loading pic %s is no picture", version_.c_str());
            engine::Director::instance().files().remove(local);
            return;
        }
        g_the_global_data.loading_version = version_;
        g_the_global_data.set_version_value("loading_version", version_);
    }
    std::string version_;
};

} // namespace

// No separator is added: host "h/", path "p" and version "3" give "h/p_V3.jpg".
std::string loading_picture_address(const std::string& file_host, const std::string& path, const std::string& version) {
    return file_host + path + "_V" + version + ".jpg";
}

void download_loading_picture(const std::string& version) {
    loading_picture_receiver* receiver = loading_picture_receiver::instance();
    receiver->version_ = version;
    const std::string address =
        loading_picture_address(g_the_global_data.file_host, g_the_global_data.loading_pic_path, version);
    const std::string local = engine::Director::instance().files().writable_path() + g_the_global_data.loading_pic_file;
    transfer_callbacks callbacks{{receiver, &loading_picture_receiver::on_progress},
                                 {receiver, &loading_picture_receiver::on_finish}};
    // The thread outlives this call, so the lambda owns copies of both strings and takes over the
    // callbacks; mutable lets it move them on.
    std::thread([address, local, callbacks = std::move(callbacks)]() mutable {
        class_tools::download_file(address, local, std::move(callbacks));
    }).detach();
}

} // namespace lobby
