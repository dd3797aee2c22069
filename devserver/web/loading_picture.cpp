#include "devserver/web/loading_picture.h"

#include "devserver/common/log.h"
#include "devserver/web/file_host.h"
#include "devserver/web/json_envelope.h"

#include <cstddef>

namespace devserver {

// Made by the build from pictures/loading_picture.svg.
extern const unsigned char kLoadingPictureJpeg[];
extern const std::size_t kLoadingPictureJpeg_size;

std::string loading_picture_path(std::string_view version) {
    return "/LOADING/207/startup_V" + std::string(version) + ".jpg";
}

std::string_view built_in_loading_picture() {
    return {reinterpret_cast<const char*>(kLoadingPictureJpeg), kLoadingPictureJpeg_size};
}

void add_loading_picture(HttpRoutes& routes, const std::filesystem::path& files_root, const std::string& version) {
    const std::string path = loading_picture_path(version);
    routes.add(path, [files_root, path](const HttpRequest& request) {
        if (resolve_hosted_file(files_root, path)) {
            return answer_file_request(files_root, request);
        }
        if (request.method != "GET") {
            return envelope_response(405, 405, "只接受 GET：" + path);
        }
        log_line("file host: %s (the devserver's own picture)", path.c_str());
        return HttpResponse{
            .status = 200, .content_type = "image/jpeg", .body = std::string(built_in_loading_picture())};
    });
}

} // namespace devserver
