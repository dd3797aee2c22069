// GBK text from the servers and UTF-8 text from the player: both conversions take any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/tools/class_tools.h"

namespace {

bool valid_utf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.c_str());
    for (std::size_t i = 0; i < s.size();) {
        unsigned code = 0;
        int n = UTF8_To_UCS4(p + i, code);
        if (n == 0 || n > 4) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = class_tools::gbk2utf(in, true);
    if (!valid_utf8(utf8) || utf8.find('\0') != std::string::npos) std::abort();
    // What came out of GBK goes back to GBK as a prefix of the input.
    const std::string gbk = class_tools::utf2gbk(utf8);
    if (in.compare(0, gbk.size(), gbk) != 0) std::abort();
    if (class_tools::gbk2utf(in, false) != in) std::abort();
    class_tools::utf2gbk(in);
    return 0;
}
