#include "devserver/web/url_signature.h"

#include "devserver/common/md5.h"
#include "devserver/common/product_constants.h"
#include "devserver/common/query_string.h"

#include <array>
#include <vector>

namespace devserver {
namespace {

struct Placeholder {
    std::string_view name;
    std::string_view key;
};

// In the order the client expands them: a later one wins in the signed map ({PASSWORDMD5} over {PASSWORD}).
constexpr std::array<Placeholder, 11> kPlaceholders = {{
    {"{KINDID}", "kindid"},
    {"{AREAID}", "areaid"},
    {"{CHANNELID}", "channel"},
    {"{KEYWORD}", "keyword"},
    {"{VERSION}", "version"},
    {"{USERID}", "numid"},
    {"{ACCOUNTS}", "userid"},
    {"{NICKNAME}", "nickname"},
    {"{PASSWORD}", "password"},
    {"{PASSWORDMD5}", "password"},
    {"{GETCNF}", "getCnf"},
}};

int placeholder_index(std::string_view item) {
    for (std::size_t i = 0; i < kPlaceholders.size(); ++i) {
        if (kPlaceholders[i].name == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string_view> template_items(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        if (end != 0) {
            items.push_back(text.substr(0, end));
        }
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return items;
}

} // namespace

std::string url_signature(std::string_view version, std::string_view path, std::string_view method,
                          std::string_view signing_key, const std::map<std::string, std::string>& signed_params) {
    std::string text;
    text.append(version).append("&").append(path).append("&").append(method).append("&").append(signing_key);
    for (const auto& [key, value] : signed_params) {
        text.append(key).append(value);
    }
    return md5_hex_upper(text);
}

const char* verdict_text(SignatureVerdict verdict) {
    switch (verdict) {
        case SignatureVerdict::valid:
            return "valid";
        case SignatureVerdict::malformed:
            return "malformed signed URL";
        case SignatureVerdict::wrong_app_key:
            return "wrong app_key";
        case SignatureVerdict::unsigned_request:
            return "no _signature";
        case SignatureVerdict::wrong_signature:
            return "wrong _signature";
    }
    return "?";
}

SignatureCheck check_signed_target(std::string_view target, std::string_view method, std::string_view template_query,
                                   std::string_view signing_key) {
    SignatureCheck check;
    // A template without '?' has its parameters appended with '&' straight after the path.
    std::string_view full_path = target;
    std::string_view query;
    if (const std::size_t question = target.find('?'); question != std::string_view::npos) {
        full_path = target.substr(0, question);
        query = target.substr(question + 1);
    } else if (const std::size_t amp = target.find('&'); amp != std::string_view::npos) {
        full_path = target.substr(0, amp);
        query = target.substr(amp + 1);
    }
    if (full_path.size() < 2 || full_path[0] != '/') {
        return check;
    }
    const std::size_t slash = full_path.find('/', 1);
    if (slash == std::string_view::npos) {
        return check;
    }
    check.version = std::string(full_path.substr(1, slash - 1));
    check.path = std::string(full_path.substr(slash));
    if (check.version != "v1" && check.version != "v2") {
        return check;
    }

    const std::vector<QueryParam> params = split_query(query);
    if (params.empty() || params.back().key != "_signature") {
        check.verdict = SignatureVerdict::unsigned_request;
        return check;
    }
    if (params.size() < 2 || params[params.size() - 2].key != "app_key" || params[params.size() - 2].value != kAppKey) {
        check.verdict = SignatureVerdict::wrong_app_key;
        return check;
    }
    const std::size_t signed_count = params.size() - 2;

    const std::vector<std::string_view> items = template_items(template_query);
    if (items.size() > signed_count) {
        return check;
    }
    std::vector<int> placeholder_of_item(items.size(), -1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int index = placeholder_index(items[i]);
        if (index >= 0) {
            if (params[i].key != kPlaceholders[index].key) {
                return check;
            }
            placeholder_of_item[i] = index;
        } else if (split_query(items[i]) != std::vector<QueryParam>{params[i]}) {
            return check; // a literal item of the template travels as it is written, unsigned
        }
    }
    std::map<std::string, std::string> signed_params;
    for (std::size_t i = items.size(); i < signed_count; ++i) {
        if (i > items.size() && !(params[i - 1].key < params[i].key)) {
            return check; // the client appends its own parameters once each, in key order
        }
        signed_params[params[i].key] = params[i].value;
    }
    for (std::size_t p = 0; p < kPlaceholders.size(); ++p) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (placeholder_of_item[i] == static_cast<int>(p)) {
                signed_params[params[i].key] = params[i].value;
            }
        }
    }
    const std::string expected = url_signature(check.version, check.path, method, signing_key, signed_params);
    check.verdict = expected == params.back().value ? SignatureVerdict::valid : SignatureVerdict::wrong_signature;
    check.params = std::move(signed_params);
    return check;
}

} // namespace devserver
