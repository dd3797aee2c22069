/*
 * Decodes the input as base64 text, which must never grow it, then encodes the same raw bytes and
 * demands that decoding gives them back exactly, NUL bytes included.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/tools/class_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string decoded = class_tools::base64_decode(in);
    if (decoded.size() > in.size()) std::abort();
    const std::string encoded = class_tools::base64_encode(in.data(), static_cast<unsigned>(in.size()));
    if (class_tools::base64_decode(encoded) != in) std::abort();
    return 0;
}
