/*
 * Turns a user id into an avatar file through a chain of asynchronous steps. GetUserFace queues an
 * unknown id, update sends one queued id at a time, and the socket answer leads to DownloadFace,
 * which marks the user as pending and starts a worker. The worker's finish callback checks and
 * renames the file, then on_face_file records the name and announces it. m_mapFace ties the steps
 * together: an entry with an empty name blocks further requests and downloads for that user.
 */
#include "core/channel/face_manager.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/channel/face_file_name.h"
#include "core/channel/web_socket.h"
#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/global_data.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

class_face_manager g_the_face_manager;

namespace {

constexpr float kTimerSlack = 1e-3f; // ticks of 0.01 s may add up to a little less
constexpr const char* kPartSuffix = ".part";

bool is_file(const std::string& path) {
    // The error_code overload does not throw; a missing path simply counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

/// Whether the file starts like a picture the engine can show (JPEG, PNG, GIF, BMP or WebP): a completed
/// transfer may also have brought an error page.
bool looks_like_picture(const std::string& path) {
    // Twelve bytes are enough for the longest check, WebP's four letters at offset 8.
    std::array<unsigned char, 12> head{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A short or unopened file leaves zeros in head, so got limits what the checks may look at.
    const std::streamsize got = in.gcount();
    auto starts = [&](std::initializer_list<unsigned char> bytes, std::size_t at = 0) {
        if (static_cast<std::size_t>(got) < at + bytes.size()) return false;
        std::size_t i = at;
        for (unsigned char b : bytes)
            if (head[i++] != b) return false;
        return true;
    };
    // RIFF is a container shared with other formats such as WAV, so it counts only with "WEBP" in
    // bytes 8 to 11.
    return starts({0xFF, 0xD8, 0xFF}) || starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) ||
           starts({'G', 'I', 'F', '8'}) || starts({'B', 'M'}) ||
           (starts({'R', 'I', 'F', 'F'}) && starts({'W', 'E', 'B', 'P'}, 8));
}

} // namespace

int class_face_file::user_id() const { return face_user_id(file_name).value_or(0); }

std::string class_face_manager::face_folder_path() {
    return engine::Director::instance().files().writable_path() + g_the_global_data.face_folder;
}

void class_face_manager::init() {
    // Downloads already running are not cancelled; one that finishes afterwards still enters its
    // name in the emptied map.
    m_dequeRequest.clear();
    m_mapFace.clear();
    m_strOwnFaceToSync.clear();
    g_the_web_socket.AddCallback(kWsCmdFaceUrl, this);
}

std::string class_face_manager::GetUserFace(int user_id) {
    auto it = m_mapFace.find(user_id);
    // Pending and failed users have an entry with an empty name, so they return here and are not
    // queued.
    if (it != m_mapFace.end()) return it->second;
    m_dequeRequest.push_back(user_id);
    return {};
}

void class_face_manager::update(float dt) {
    m_fRequestTime += dt;
    if (m_fRequestTime + kTimerSlack < kRequestSeconds) return;
    // Set to 0 instead of reduced by the interval: a frame of 1 s sends one request, not five.
    m_fRequestTime = 0;
    if (m_dequeRequest.empty()) return;
    const int user_id = m_dequeRequest.front();
    m_dequeRequest.pop_front();
    // An id dropped for lack of a connection has no map entry yet, so the next GetUserFace queues
    // it again.
    if (g_the_web_socket.ws_connected()) g_the_web_socket.ws_send_text(write_ws_face_request(user_id));
}

void class_face_manager::OnWSMessage(std::string cmd, rapidjson::Document& doc, rapidjson::Value& /*value*/) {
    if (cmd != kWsCmdFaceUrl) return;
    const struct_ws_face_url answer = read_ws_face_url(doc);
    // Mistyped fields are only logged; the address is still used if it could be read.
    if (!answer.mistyped.empty())
        engine::log("class_face_manager::OnWSMessage %s: %s", cmd.c_str(), ws_mistyped_text(answer.mistyped).c_str());
    // Without an address the user stays out of m_mapFace, so a later GetUserFace may ask again.
    if (!answer.address) return; // the service knows no picture of that user
    DownloadFace(answer.user_id, *answer.address);
}

void class_face_manager::DownloadFace(int user_id, std::string url) {
    std::optional<std::string> name = face_file_name(url);
    if (!name) {
        engine::log("class_face_manager::DownloadFace no file name in %s", url.c_str());
        return;
    }
    class_global_data& global = g_the_global_data;
    // An id of 0 does not count as the own user, even if the global id is 0 too.
    const bool own = user_id != 0 && user_id == global.user_data.user_id;
    // A name without a leading number compares unequal to any id and stops here too. For user
    // 10001, "10002_1.jpg" is refused.
    if (face_user_id(*name) != user_id) {
        if (own) global.update_user_face();
        return;
    }
    if (!is_safe_face_file_name(*name)) {
        engine::log("class_face_manager::DownloadFace refused file name %s", name->c_str());
        return;
    }
    // An empty name means pending or failed, and the same name means already present; both end
    // here. With "10001_2.jpg" recorded, an address ending in "10001_3.jpg" goes on and replaces
    // it.
    auto it = m_mapFace.find(user_id);
    if (it != m_mapFace.end()) {
        if (it->second.empty()) {
            engine::log("already down");
            return;
        }
        if (it->second == *name) {
            engine::log("already down 2");
            return;
        }
    }
    // Marks the user as pending before the worker starts, so a second answer for the same user
    // does not start a second download.
    m_mapFace[user_id].clear();
    if (own) {
        // Has to run before the stored address is overwritten below, or a new address would never
        // differ from it.
        if (url != global.get_version_value("face_url", "")) m_strOwnFaceToSync = *name;
        global.user_data.face_url = url;
        global.set_version_value("face_url", url);
    }
    transfer_callbacks callbacks{{this, &class_face_manager::on_download_process},
                                 {this, &class_face_manager::on_download_finish}};
    // The folder path is built here because it reads global data. The name is a separate copy, so
    // moving url away does not disturb it.
    std::thread(&class_face_manager::DoDownload, std::move(url), face_folder_path() + *name, std::move(callbacks))
        .detach();
}

void class_face_manager::DoDownload(std::string url, std::string local_path, transfer_callbacks callbacks) {
    if (is_file(local_path)) {
        // Posted so that finish runs through the director and not on this worker. The lambda owns
        // url, which keeps the pointer given to finish valid during the call.
        engine::Director::instance().post(
            [finish = std::move(callbacks.finish), url = std::move(url)]() mutable { finish(0, url.data()); });
        return;
    }
    // Under the suffix, a transfer that breaks off is not mistaken for a finished picture by the
    // check above.
    class_tools::download_file(url, local_path + kPartSuffix, std::move(callbacks));
}

void class_face_manager::on_download_process(int /*percent*/, void* /*data*/) {}

void class_face_manager::on_download_finish(int error, void* url) {
    const char* text = static_cast<const char*>(url);
    // On an error the argument is only logged as text. The user's empty map entry stays, which is
    // the failed state.
    if (error != 0) {
        engine::log("class_face_manager::on_download_finish err %s", text ? text : "");
        return;
    }
    // The file name is derived from the address again, by the same rule as in DownloadFace, so
    // both arrive at the same path.
    std::optional<std::string> name = face_file_name(text ? text : "");
    if (!name || !is_safe_face_file_name(*name)) {
        engine::log("class_face_manager::on_download_finish no file name in %s", text ? text : "");
        return;
    }
    const engine::FileUtils& files = engine::Director::instance().files();
    const std::string local_path = face_folder_path() + *name;
    const std::string part_path = local_path + kPartSuffix;
    // A part file means a transfer took place and must be checked. Without one, the picture has to
    // be there already under its final name.
    if (is_file(part_path)) {
        if (!looks_like_picture(part_path)) {
            files.remove(part_path);
            engine::log("class_face_manager::on_download_finish err %s", "not a picture");
            return;
        }
        if (!files.rename(part_path, local_path)) {
            engine::log("class_face_manager::on_download_finish err %s", "cannot rename");
            return;
        }
    } else if (!is_file(local_path)) {
        engine::log("class_face_manager::on_download_finish err %s", "no file");
        return;
    }
    on_face_file(*name);
}

void class_face_manager::on_face_file(const std::string& file_name) {
    std::optional<int> user_id = face_user_id(file_name);
    if (!user_id) {
        engine::log("class_face_manager no user id in %s", file_name.c_str());
        return;
    }
    // Recorded before the announcement, so a receiver that calls GetUserFace already gets the
    // name.
    m_mapFace[*user_id] = file_name;
    class_global_data& global = g_the_global_data;
    if (*user_id == global.user_data.user_id) {
        global.user_data.face_path = face_folder_path() + file_name;
        // file_name begins with a digit here, so it cannot match an empty m_strOwnFaceToSync.
        // Clearing the field makes the API call happen once for each new address.
        if (file_name == m_strOwnFaceToSync) {
            m_strOwnFaceToSync.clear();
            global.update_user_face();
        }
    }
    class_face_file announced(file_name);
    engine::Director::instance().notifications().post(kMsgUpdateFaceUrl, &announced);
}

// Emptying the map lets failed users be asked for again; files stay on the device, so DoDownload
// finds them without a new transfer.
void class_face_manager::on_btn_relogin(int /*tag*/, void* /*data*/) { init(); }
