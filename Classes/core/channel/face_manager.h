#pragma once
// Knows, for each user id, the file name of that user's uploaded avatar in the avatar folder ("face/" of the
// writable path). A user not known yet is queued; one address is asked of the WebSocket service every 0.2 s,
// the picture is downloaded on a worker thread, and the new file is announced with "MSG_UPDATE_FACE_URL".
//
// Contract:
//  - Engine thread only, except `DoDownload`, the worker's body, which touches nothing of the manager: its
//    results come back through callbacks that hold the manager weakly.
//  - Per user: absent → pending (empty name) → known (file name), or failed (empty name until `init`).
//  - A picture is only ever announced whole: the download goes to "<name>.part" and takes its name once it
//    has arrived and reads as a picture.
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "core/channel/ws_callback.h"
#include "core/tools/class_tools.h"
#include "engine/base/ref.h"

/// Posted with a `class_face_file` when a picture lies in the avatar folder.
inline constexpr const char* kMsgUpdateFaceUrl = "MSG_UPDATE_FACE_URL";

/// The object of "MSG_UPDATE_FACE_URL": the file name in the avatar folder, whose leading number is the user
/// id. Built on the poster's stack, so receivers copy what they keep.
class class_face_file : public engine::Ref {
public:
    explicit class_face_file(std::string name) : file_name(std::move(name)) {}
    /// The leading number of the file name, 0 when there is none.
    int user_id() const;

    std::string file_name;
};

class class_face_manager : public engine::Ref, public IWSCallBack {
public:
    static constexpr float kRequestSeconds = 0.2f;

    class_face_manager() = default;
    class_face_manager(const class_face_manager&) = delete;
    class_face_manager& operator=(const class_face_manager&) = delete;

    /// Forgets every user and request, and listens to "req_faceurl" on the WebSocket channel.
    void init();
    /// The user's file name (empty while pending or failed); an unknown user is queued and gets "".
    std::string GetUserFace(int user_id);
    /// Every 0.2 s asks the service for the address of the first queued user (dropped without a connection).
    void update(float dt);
    /// "req_faceurl" answers: downloads the address given.
    void OnWSMessage(std::string cmd, rapidjson::Document& doc, rapidjson::Value& value) override;
    /// Downloads `url` into the avatar folder, unless its file name does not start with `user_id` or the user
    /// already has (or waits for) that picture. The own user's address is remembered.
    void DownloadFace(int user_id, std::string url);
    /// The worker's body: a picture already on the device is announced at once, else it is downloaded.
    static void DoDownload(std::string url, std::string local_path, transfer_callbacks callbacks);
    void on_download_process(int percent, void* data);
    void on_download_finish(int error, void* url);
    void on_btn_relogin(int tag, void* data);

    /// Writable path + "face/".
    static std::string face_folder_path();
    std::size_t queued_requests() const { return m_dequeRequest.size(); }

private:
    void on_face_file(const std::string& file_name);

    std::deque<int> m_dequeRequest;
    std::map<int, std::string> m_mapFace;
    float m_fRequestTime = 0;
    /// The own picture whose arrival the API is told of (a new own address).
    std::string m_strOwnFaceToSync;
};

extern class_face_manager g_the_face_manager;
