// The launch link handed to the app from outside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app_helper_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string link(reinterpret_cast<const char*>(data), size);
    const desktop::LaunchLink l = desktop::read_launch_link(link);
    if (l.host.size() > link.size() || l.param.size() > link.size()) std::abort();
    return 0;
}
