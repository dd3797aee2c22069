#include "devserver/common/gbk_text.h"

#include "devserver/common/log.h"

#include <iconv.h>

#include <cerrno>

namespace devserver {

namespace {

/// Opening a converter costs more than a whole name's conversion: each thread keeps one.
class Utf8ToGbk {
public:
    Utf8ToGbk() : converter_(iconv_open("GBK", "UTF-8")) {}
    ~Utf8ToGbk() {
        if (usable()) {
            iconv_close(converter_);
        }
    }
    Utf8ToGbk(const Utf8ToGbk&) = delete;
    Utf8ToGbk& operator=(const Utf8ToGbk&) = delete;

    bool usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }
    /// Starts from the initial state, whatever an earlier failed conversion left.
    std::size_t convert(char** in, std::size_t* in_left, char** out, std::size_t* out_left) {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        return iconv(converter_, in, in_left, out, out_left);
    }

private:
    iconv_t converter_;
};

} // namespace

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
    thread_local Utf8ToGbk converter;
    if (!converter.usable()) {
        return std::nullopt;
    }
    std::string gbk(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* out = gbk.data();
    std::size_t out_left = gbk.size();
    const std::size_t result = converter.convert(&in, &in_left, &out, &out_left);
    if (result != 0 || in_left != 0) { // a count above 0 means a lossy conversion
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

} // namespace devserver
