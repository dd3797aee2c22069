#include "devserver/web/upload_service.h"

#include "devserver/common/log.h"
#include "devserver/data/account_store.h"
#include "devserver/data/face_store.h"
#include "devserver/web/multipart_form.h"

#include <charconv>
#include <optional>
#include <vector>

namespace devserver {
namespace {

HttpResponse refusal(int code, std::string_view reason) {
    log_line("upload: refused (%d:%.*s)", code, static_cast<int>(reason.size()), reason.data());
    return HttpResponse{.status = 400,
                        .content_type = "text/plain; charset=utf-8",
                        .body = std::to_string(code) + ":" + std::string(reason)};
}

const FormPart* find_part(const std::vector<FormPart>& parts, std::string_view name) {
    for (const FormPart& part : parts) {
        if (part.name == name) {
            return &part;
        }
    }
    return nullptr;
}

std::optional<std::int32_t> user_id_of(const FormPart* part) {
    if (part == nullptr || part->filename || part->data.empty()) {
        return std::nullopt;
    }
    std::int32_t id = 0;
    const char* end = part->data.data() + part->data.size();
    const auto [stop, error] = std::from_chars(part->data.data(), end, id);
    if (error != std::errc() || stop != end || id <= 0) {
        return std::nullopt;
    }
    return id;
}

/// "jpg" or "png" by the picture's first bytes.
std::optional<std::string_view> picture_extension(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        return "jpg";
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        return "png";
    }
    return std::nullopt;
}

} // namespace

HttpResponse answer_upload(const HttpRequest& request, const AccountStore& accounts, FaceStore& faces,
                           const std::string& file_host) {
    const std::optional<std::string> boundary = form_boundary(request.content_type);
    const std::optional<std::vector<FormPart>> parts =
        request.method == "POST" && boundary ? parse_multipart_form(request.body, *boundary) : std::nullopt;
    if (!parts) {
        return refusal(1, "not-a-multipart-form");
    }
    const std::optional<std::int32_t> user_id = user_id_of(find_part(*parts, "userid"));
    if (!user_id || !accounts.find_by_id(*user_id)) {
        return refusal(2, "no-such-user");
    }
    const FormPart* dir = find_part(*parts, "dir");
    if (dir == nullptr || dir->data != FaceStore::kFaceDir) {
        return refusal(3, "another-folder");
    }
    const FormPart* file = find_part(*parts, "fileData");
    if (file == nullptr || !file->filename) {
        return refusal(4, "no-file");
    }
    if (file->data.size() > kMaxUploadBytes) {
        return refusal(6, "too-large");
    }
    const std::optional<std::string_view> extension = picture_extension(file->data);
    if (!extension) {
        return refusal(5, "not-a-picture");
    }
    const std::optional<std::string> stored = faces.store(*user_id, *extension, file->data);
    if (!stored) {
        return refusal(7, "not-stored");
    }
    log_line("upload: user %d: %s (%zu bytes)", *user_id, stored->c_str(), file->data.size());
    return HttpResponse{.status = 200, .content_type = "text/plain; charset=utf-8", .body = file_host + *stored};
}

} // namespace devserver
