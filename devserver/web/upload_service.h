#pragma once

#include "devserver/web/http_message.h"

#include <string>
#include <string_view>

namespace devserver {

class AccountStore;
class FaceStore;

inline constexpr std::string_view kUploadPath = "/upload";
/// The largest picture the upload service takes.
inline constexpr std::size_t kMaxUploadBytes = 2 * 1024 * 1024;

/// A multipart POST with the text parts "userid" (a stored account) and "dir" ("FACE/207/") and the file part
/// "fileData" (a JPEG or PNG picture). The reply body is one word, as the client reads it: the picture's
/// address on the file host ("http://…/FACE/207/<userid>_<n>.jpg"), or "<code>:<reason>" with HTTP 400:
/// 1 not a multipart form, 2 no such user, 3 another folder, 4 no file part, 5 not a picture, 6 too large,
/// 7 not stored.
HttpResponse answer_upload(const HttpRequest& request, const AccountStore& accounts, FaceStore& faces,
                           const std::string& file_host);

} // namespace devserver
