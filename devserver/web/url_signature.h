#pragma once

#include <map>
#include <string>
#include <string_view>

namespace devserver {

/// The "_signature" of a signed API URL: MD5, upper-case hex, of version&path&method&key followed by every key
/// and value of the signed map in byte-wise key order, without separators.
std::string url_signature(std::string_view version, std::string_view path, std::string_view method,
                          std::string_view signing_key, const std::map<std::string, std::string>& signed_params);

enum class SignatureVerdict {
    valid,
    malformed, ///< not laid out as the client lays out a signed URL
    wrong_app_key,
    unsigned_request, ///< no "_signature" at the end
    wrong_signature,
};

const char* verdict_text(SignatureVerdict verdict);

struct SignatureCheck {
    SignatureVerdict verdict = SignatureVerdict::malformed;
    std::string version; ///< "v1" or "v2"
    std::string path;    ///< without the version, such as "/game/notice"
    /// The parameters that were signed, still percent-encoded; a placeholder's value wins over a caller's
    /// parameter of the same key, as it did when the client signed.
    std::map<std::string, std::string> params;
};

/// Checks the raw request target of a signed API request. `template_query` is what the route's URL template
/// holds after its '?' (such as "{AREAID}&{KINDID}&{USERID}"; empty for a template without '?'): its
/// placeholders must come first, in that order, then the caller's parameters in key order, then "app_key" and
/// "_signature".
SignatureCheck check_signed_target(std::string_view target, std::string_view method, std::string_view template_query,
                                   std::string_view signing_key);

} // namespace devserver
