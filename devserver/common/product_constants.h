#pragma once

#include <string_view>

namespace devserver {

// What the client compiles in and sends in every request; a request with other values comes from a wrong client.
inline constexpr int kMahjongKind = 207;
inline constexpr int kBullKind = 103;
inline constexpr int kClientKindId = kMahjongKind;
inline constexpr int kAreaId = 1;
inline constexpr int kChannelId = 1;
inline constexpr std::string_view kKeyword = "WLQP";
inline constexpr std::string_view kAppKey = "7-839";

} // namespace devserver
