#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "core/tools/class_tools.h"

namespace {

/// One conversion descriptor per direction and thread, opened on first use (iconv_t may not be shared).
class converter {
public:
    converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    /// Converts up to the first invalid or incomplete sequence. The text ends at its first NUL: no trail byte of
    /// either encoding is 0, so that is where the converted text would end too.
    std::string run(const std::string& text) {
        std::string out;
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = std::strlen(text.c_str());
        char chunk[4096];
        while (in_left > 0) {
            char* put = chunk;
            std::size_t room = sizeof chunk;
            std::size_t r = iconv(m_cd, &in, &in_left, &put, &room);
            out.append(chunk, static_cast<std::size_t>(put - chunk));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        return out;
    }

private:
    iconv_t m_cd;
};

} // namespace

std::string class_tools::gbk2utf(const std::string& text, bool convert) {
    if (!convert) return text;
    thread_local converter from_gbk("UTF-8", "GBK");
    return from_gbk.run(text);
}

std::string class_tools::utf2gbk(const std::string& text) {
    thread_local converter to_gbk("GBK", "UTF-8");
    return to_gbk.run(text);
}
