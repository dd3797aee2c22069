#include "core/data/signed_url.h"

#include <array>
#include <cctype>
#include <string_view>

#include "core/tools/class_tools.h"

namespace {

enum class url_value {
    kind,
    area,
    channel,
    keyword,
    version,
    user_id,
    account,
    nickname,
    password,
    password_md5,
    getcnf
};

struct placeholder {
    std::string_view name;
    std::string_view key; ///< the query key, also the key in the signed map
    url_value value;
    bool signed_only;
};

// In the order of expansion into the signed map: {PASSWORDMD5} wins over {PASSWORD}.
constexpr std::array<placeholder, 11> kPlaceholders = {{
    {"{KINDID}", "kindid", url_value::kind, false},
    {"{AREAID}", "areaid", url_value::area, false},
    {"{CHANNELID}", "channel", url_value::channel, false},
    {"{KEYWORD}", "keyword", url_value::keyword, false},
    {"{VERSION}", "version", url_value::version, false},
    {"{USERID}", "numid", url_value::user_id, false},
    {"{ACCOUNTS}", "userid", url_value::account, false},
    {"{NICKNAME}", "nickname", url_value::nickname, false},
    {"{PASSWORD}", "password", url_value::password, false},
    {"{PASSWORDMD5}", "password", url_value::password_md5, false},
    {"{GETCNF}", "getCnf", url_value::getcnf, true},
}};

std::string value_of(url_value which, const struct_url_values& v) {
    switch (which) {
        case url_value::kind:
            return std::to_string(v.kind_id);
        case url_value::area:
            return std::to_string(v.area_id);
        case url_value::channel:
            return std::to_string(v.channel_id);
        case url_value::keyword:
            return v.keyword;
        case url_value::version:
            return std::to_string(v.version);
        case url_value::user_id:
            return std::to_string(v.user_id);
        case url_value::account:
            return class_tools::UrlEncodeString(v.account);
        case url_value::nickname:
            return class_tools::UrlEncodeString(v.nickname_gbk);
        case url_value::password:
            return v.password;
        case url_value::password_md5:
            return v.password_md5;
        case url_value::getcnf:
            return "1";
    }
    return {};
}

const placeholder* placeholder_at(std::string_view text, bool with_signed_only) {
    for (const placeholder& p : kPlaceholders)
        if ((with_signed_only || !p.signed_only) && text.starts_with(p.name)) return &p;
    return nullptr;
}

} // namespace

std::string expand_url_placeholders(const std::string& text, const struct_url_values& values,
                                    std::map<std::string, std::string>* signed_map) {
    std::array<bool, kPlaceholders.size()> met{};
    std::string out;
    out.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size();) {
        const placeholder* p = text[i] == '{' ? placeholder_at(std::string_view(text).substr(i), signed_map) : nullptr;
        if (!p) {
            out += text[i++];
            continue;
        }
        out.append(p->key).append("=").append(value_of(p->value, values));
        met[static_cast<size_t>(p - kPlaceholders.data())] = true;
        i += p->name.size();
    }
    if (signed_map) {
        for (size_t k = 0; k < kPlaceholders.size(); ++k)
            if (met[k]) (*signed_map)[std::string(kPlaceholders[k].key)] = value_of(kPlaceholders[k].value, values);
    }
    return out;
}

std::string url_signature(const std::string& version, const std::string& path, const std::string& method,
                          const std::string& signing_key, const std::map<std::string, std::string>& signed_map) {
    std::string text = version + "&" + path + "&" + method + "&" + signing_key;
    for (const auto& [key, value] : signed_map) text.append(key).append(value);
    std::string digest = class_tools::md5(text);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

std::string build_signed_url(const std::string& path_template, const std::map<std::string, std::string>& params,
                             const std::string& method, const std::string& version, const struct_url_values& values,
                             const struct_url_signing& signing) {
    std::string path = path_template.substr(0, path_template.find('?'));
    std::map<std::string, std::string> signed_map = params;
    std::string url = expand_url_placeholders(path_template, values, &signed_map);
    for (const auto& [key, value] : params) url.append("&").append(key).append("=").append(value);
    url.append("&app_key=").append(signing.app_key);
    url.append("&_signature=").append(url_signature(version, path, method, signing.signing_key, signed_map));
    const std::string& base = version == "v1" ? signing.base_v1 : version == "v2" ? signing.base_v2 : std::string();
    return base + version + url;
}
