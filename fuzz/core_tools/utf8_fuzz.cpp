// Chat text with emoji, as either platform writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/tools/class_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The code-point reader on a buffer that ends in its NUL and nothing more.
    auto bytes = std::make_unique<unsigned char[]>(size + 1);
    std::memcpy(bytes.get(), data, size);
    bytes[size] = 0;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned code = 0;
        int n = UTF8_To_UCS4(bytes.get() + i, code);
        if (n < 0 || n > 6) std::abort();
        if (n > 0) {
            unsigned char out[6];
            int m = UCS4_To_UTF8(code, out);
            if (m < 1 || m > n) std::abort();
        }
    }

    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string android = class_tools::check_emoji_android(in);
    const std::string ios = class_tools::check_emoji_ios(in);
    if (ios.size() > in.size() || android.size() < in.size()) std::abort();
    class_tools::check_emoji_ios(android);
    return 0;
}
