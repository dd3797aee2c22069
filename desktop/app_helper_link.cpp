/*
 * Cuts a launch link apart by position: the fragment is dropped, the host is taken from between
 * "://" and the next '/' or '?', then the query is searched pair by pair. Decoding comes after the
 * cutting, so an escaped '&' or '?' inside a value is not taken for a separator.
 */
#include "app_helper_link.h"

#include "core/tools/url_codec.h"

namespace desktop {

LaunchLink read_launch_link(const std::string& link) {
    LaunchLink out;
    std::string rest = link.substr(0, link.find('#'));
    std::size_t scheme_end = rest.find("://");
    std::size_t query_at = rest.find('?');
    if (scheme_end != std::string::npos && (query_at == std::string::npos || scheme_end < query_at)) {
        std::size_t host_at = scheme_end + 3;
        std::size_t host_end = rest.find_first_of("/?", host_at);
        std::string authority =
            rest.substr(host_at, host_end == std::string::npos ? std::string::npos : host_end - host_at);
        std::size_t at_sign = authority.rfind('@');
        if (at_sign != std::string::npos) authority.erase(0, at_sign + 1);
        std::size_t colon = authority.rfind(':');
        // The port is cut off, but a colon with a ']' after it lies inside an IPv6 address:
        // "[::1]:80" and "[::1]" both give "[::1]".
        if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) authority.erase(colon);
        out.host = UrlDecodeString(authority);
    }
    if (query_at == std::string::npos) return out;
    std::string query = rest.substr(query_at + 1);
    for (std::size_t from = 0; from <= query.size();) {
        std::size_t end = query.find('&', from);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(from, end - from);
        if (pair.rfind("param=", 0) == 0) {
            out.param = UrlDecodeString(pair.substr(6));
            return out;
        }
        from = end + 1;
    }
    out.param = UrlDecodeString(query);
    return out;
}

} // namespace desktop
