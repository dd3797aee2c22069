/*
 * Wires the avatar store, the WebSocket service and the HTTP upload and file routes together
 * around one files folder. The file host's address is built at each call, since the port may not
 * be known at construction.
 */
#include "devserver/channel_services.h"

#include "devserver/web/file_host.h"
#include "devserver/web/upload_service.h"

#include <chrono>

namespace devserver {
namespace {

// The heartbeat at speed 1.
constexpr std::chrono::milliseconds kHeartInterval{5000};

// Divides an interval by the speed, which must be above 0: at speed 10 the 5000 ms heartbeat
// becomes 500 ms.
std::chrono::steady_clock::duration scaled(std::chrono::milliseconds interval, double speed) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(static_cast<double>(interval.count()) / speed));
}

} // namespace

ChannelServices::ChannelServices(const std::filesystem::path& data_dir, AccountStore& accounts,
                                 const RoomDirectory& rooms, double speed, std::function<std::uint16_t()> http_port)
    : accounts_(accounts),
      faces_(data_dir / "files"),
      http_port_(std::move(http_port)),
      websocket_(std::make_shared<WsService>(
          accounts, rooms, faces_, [this] { return file_host(); },
          WsServiceSettings{.heart_interval = scaled(kHeartInterval, speed)})) {}

std::string ChannelServices::file_host() const { return "http://127.0.0.1:" + std::to_string(http_port_()) + "/"; }

HttpRoutes ChannelServices::upload_routes() {
    HttpRoutes routes;
    // The handler captures this, so the routes must not be used after this object is gone.
    routes.add(std::string(kUploadPath),
               [this](const HttpRequest& request) { return answer_upload(request, accounts_, faces_, file_host()); });
    return routes;
}

// The qualified name is needed: a plain add_file_host would find this member instead of the free
// function.
void ChannelServices::add_file_host(HttpRoutes& routes) const { devserver::add_file_host(routes, files_root()); }

} // namespace devserver
