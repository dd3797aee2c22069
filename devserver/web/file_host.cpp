/*
 * Serves files from one directory as the routes' fallback. A path is first checked as text,
 * segment by segment, and then resolved on disk, so that both its spelling and the place it really
 * leads to must lie within the root. Each request reads its file anew and whole into memory.
 */
#include "devserver/web/file_host.h"

#include "devserver/common/log.h"
#include "devserver/common/query_string.h"
#include "devserver/web/json_envelope.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace devserver {
namespace {

// The leading dot test covers ".", ".." and hidden names at once; an empty segment comes from a
// double or a trailing slash.
bool is_plain_segment(std::string_view segment) {
    return !segment.empty() && segment.front() != '.' && segment.find('\\') == std::string_view::npos &&
           segment.find('\0') == std::string_view::npos;
}

// Compares whole path components: "/srv/files2/a" is not below "/srv/files", though the text
// begins alike. The root itself is not below the root.
bool lies_below(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    const auto [root_end, candidate_end] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return root_end == root.end() && candidate_end != candidate.end();
}

std::string content_type_of(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // Lowers ASCII letters whatever the locale, so ".JPG" is served as ".jpg" is.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".apk") {
        return "application/vnd.android.package-archive";
    }
    return "application/octet-stream";
}

} // namespace

std::optional<std::filesystem::path> resolve_hosted_file(const std::filesystem::path& root, std::string_view path) {
    const std::optional<std::string> decoded = percent_decode(path);
    // Fewer than two characters means "/" or nothing, which names no file.
    if (!decoded || decoded->size() < 2 || decoded->front() != '/') {
        return std::nullopt;
    }
    std::filesystem::path relative;
    std::string_view rest = std::string_view(*decoded).substr(1);
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (!is_plain_segment(segment)) {
            return std::nullopt;
        }
        relative /= std::string(segment);
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    std::error_code error;
    // Both paths are made canonical, with symbolic links resolved, because lies_below compares
    // them component by component. A missing file fails here through the error code, without an
    // exception.
    const std::filesystem::path real_root = std::filesystem::canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path real_file = std::filesystem::canonical(real_root / relative, error);
    if (error || !lies_below(real_root, real_file) || !std::filesystem::is_regular_file(real_file, error)) {
        return std::nullopt;
    }
    return real_file;
}

HttpResponse answer_file_request(const std::filesystem::path& root, const HttpRequest& request) {
    const std::string_view path = split_target(request.target).path;
    // The file is looked up before the method is judged: a POST to a missing path gets 404, to an
    // existing file 405.
    const std::optional<std::filesystem::path> file = resolve_hosted_file(root, path);
    if (!file) {
        return no_such_path(path);
    }
    if (request.method != "GET") {
        return envelope_response(405, 405, "只接受 GET：" + std::string(path));
    }
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open is neither good nor at its end, so it gets the 404 answer.
    if (!in.good() && !in.eof()) {
        log_line("file host: cannot read %s", file->c_str());
        return no_such_path(path);
    }
    log_line("file host: %s (%zu bytes)", std::string(path).c_str(), bytes.size());
    return HttpResponse{.status = 200, .content_type = content_type_of(*file), .body = std::move(bytes)};
}

void add_file_host(HttpRoutes& routes, std::filesystem::path root) {
    routes.set_fallback(
        [root = std::move(root)](const HttpRequest& request) { return answer_file_request(root, request); });
}

} // namespace devserver
