/*
 * Converts UTF-8 text to GBK through iconv; utf8_to_gbk() reports a failure, while gbk_of() logs
 * it and returns an empty string.
 */
#include "devserver/gbk_text.h"

#include "devserver/log.h"

#include <iconv.h>

#include <cerrno>

namespace devserver {

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    iconv_t converter = iconv_open("GBK", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // A GBK character takes at most two bytes and its UTF-8 form at least one, so twice the input
    // length is enough.
    std::string gbk(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* out = gbk.data();
    std::size_t out_left = gbk.size();
    const std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
    iconv_close(converter);
    // iconv's error value, (size_t)-1, fails the same test.
    if (result != 0 || in_left != 0) {  // a count above 0 means a lossy conversion
        return std::nullopt;
    }
    gbk.resize(gbk.size() - out_left);
    return gbk;
}

std::string gbk_of(std::string_view utf8) {
    if (std::optional<std::string> gbk = utf8_to_gbk(utf8)) {
        return std::move(*gbk);
    }
    log_line("a text has no GBK form: %.*s", static_cast<int>(utf8.size()), utf8.data());
    return {};
}

}  // namespace devserver
