/*
 * Shortens large amounts for display; values up to 99999, negative ones included, are printed in
 * full.
 */
#include <cstdio>

#include "core/tools/class_tools.h"

namespace {

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

} // namespace

std::string class_tools::convert_gold_tostring(long long v) {
    // Integer division cuts the rest off: 199999 becomes "19W".
    if (v > 99999) return format("%lldW", v / 10000);
    return format("%lld", v);
}

std::string class_tools::convert_gold_tostring2(long long v) {
    if (v <= 99999) return format("%lld", v);
    // The amounts are shown as single-precision quotients: the value becomes a 32-bit float first.
    const float amount = static_cast<float>(v);
    // Here the printed digit is rounded, not cut: 129600 is 12.96 and shows as "13.0万".
    if (v < 1000000) return format("%.1f万", static_cast<double>(amount / 10000.0f));
    if (v < 100000000) return format("%.0f万", static_cast<double>(amount / 10000.0f));
    return format("%.1f亿", static_cast<double>(amount / 100000000.0f));
}
