#pragma once
// The addresses of the HTTP API: a path template whose placeholders ({KINDID}, {USERID}, …) become query
// pairs, the caller's own parameters, and a signature over the path, the method, the signing key and every
// signed parameter. The signing key never leaves this computation.
#include <map>
#include <string>

/// What the placeholders stand for.
struct struct_url_values {
    int kind_id = 0;
    int area_id = 0;
    int channel_id = 0;
    std::string keyword;
    int version = 0;
    int user_id = 0;
    std::string account;
    std::string nickname_gbk;
    std::string password;
    std::string password_md5;
};

/// Where signed requests go and what they are signed with (the deployment's values).
struct struct_url_signing {
    std::string signing_key;
    std::string app_key;
    std::string base_v1; ///< ends in '/'
    std::string base_v2; ///< ends in '/'
};

/// `text` with {KINDID} … {PASSWORDMD5} replaced by their query pairs, and {GETCNF} too when `signed_map` is
/// given, which then receives the key and value of each placeholder met (a later placeholder of the table
/// overriding an earlier one of the same key). One pass: a value is never expanded again.
std::string expand_url_placeholders(const std::string& text, const struct_url_values& values,
                                    std::map<std::string, std::string>* signed_map = nullptr);

/// The signed address of an API request: base of `version` + version + expanded template + "&key=value" of
/// each of `params` in key order + "&app_key=" + "&_signature=". `method` only enters the signature.
std::string build_signed_url(const std::string& path_template, const std::map<std::string, std::string>& params,
                             const std::string& method, const std::string& version, const struct_url_values& values,
                             const struct_url_signing& signing);

/// The signature alone: MD5 in upper-case hex of version&path&method&key followed by each key and value.
std::string url_signature(const std::string& version, const std::string& path, const std::string& method,
                          const std::string& signing_key, const std::map<std::string, std::string>& signed_map);
