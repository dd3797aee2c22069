#pragma once

// What the WebSocket service, the upload service and the file host share: the uploaded avatars, kept as files
// of the file host below "<data dir>/files".

#include "devserver/data/face_store.h"
#include "devserver/web/http_routes.h"
#include "devserver/ws/ws_service.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace devserver {

class AccountStore;
class RoomDirectory;

class ChannelServices {
public:
    /// `http_port` gives the port of the HTTP server that is the file host, once it listens.
    ChannelServices(const std::filesystem::path& data_dir, AccountStore& accounts, const RoomDirectory& rooms,
                    double speed, std::function<std::uint16_t()> http_port);

    /// The folder whose files the file host serves.
    const std::filesystem::path& files_root() const { return faces_.root(); }
    FaceStore& faces() { return faces_; }
    const std::shared_ptr<WsService>& websocket() const { return websocket_; }
    /// "http://127.0.0.1:<port>/".
    std::string file_host() const;

    /// The upload service's routes ("/upload").
    HttpRoutes upload_routes();
    /// Serves the files root for every path of `routes` that no API handler takes.
    void add_file_host(HttpRoutes& routes) const;

private:
    AccountStore& accounts_;
    FaceStore faces_;
    std::function<std::uint16_t()> http_port_;
    std::shared_ptr<WsService> websocket_;
};

} // namespace devserver
