/*
 * Plain text checks that take an avatar address apart and judge its file name, without touching
 * the disk.
 */
#include "core/channel/face_file_name.h"

#include <charconv>

namespace {
constexpr std::size_t kMaxFileName = 128;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::optional<std::string> face_file_name(std::string_view address) {
    std::size_t slash = address.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // An address ending in '/' gives an empty string, not nullopt.
    return std::string(address.substr(slash + 1));
}

std::optional<int> face_user_id(std::string_view file_name) {
    // Counting digits first rules out a sign, which from_chars would accept: "-5.jpg" has no id.
    std::size_t digits = 0;
    while (digits < file_name.size() && is_digit(file_name[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    int id = 0;
    auto [end, error] = std::from_chars(file_name.data(), file_name.data() + digits, id);
    // "99999999999.jpg" overflows int and gives nothing.
    if (error != std::errc() || end != file_name.data() + digits) return std::nullopt;
    return id;
}

bool is_safe_face_file_name(std::string_view file_name) {
    // The empty test must precede front(). Refusing a leading '.' also rules out "." and "..".
    if (file_name.empty() || file_name.size() > kMaxFileName || file_name.front() == '.') return false;
    for (char c : file_name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !is_digit(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}
