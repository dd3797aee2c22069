// Query values typed by the player, and encoded text from outside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/tools/url_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string text = in.c_str(); // both coders read up to the first NUL

    std::vector<char> decoded(text.size() + 1); // exactly what the contract asks for
    int n = UrlDecode(text.c_str(), decoded.data());
    if (n < 0 || static_cast<std::size_t>(n) > text.size() || decoded[static_cast<std::size_t>(n)] != '\0') {
        std::abort();
    }

    const std::string encoded = UrlEncodeString(text);
    if (encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()+%") !=
        std::string::npos) {
        std::abort();
    }
    if (UrlDecodeString(encoded) != text) std::abort();

    // A buffer of any size is never overrun.
    std::size_t cap = size == 0 ? 0 : data[0] % 16;
    std::vector<char> small(cap + 1, '#');
    UrlEncode(text.c_str(), small.data(), static_cast<unsigned>(cap));
    if (small[cap] != '#') std::abort();
    return 0;
}
