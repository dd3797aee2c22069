/*
 * Reads facts about the machine from small files and system calls: a lasting device id, the host
 * name, the network state and the battery level. Each function has a fallback, so callers get a
 * usable value and no error to handle.
 */
#include "app_helper_device.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace desktop {
namespace {

constexpr std::size_t kDeviceIdLength = 32;

// A file that is missing or cannot be read gives an empty string, which the callers treat as no
// match.
std::string first_line(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool is_device_id(const std::string& s) {
    if (s.size() != kDeviceIdLength) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

} // namespace

std::string device_id(const std::string& data_dir) {
    std::filesystem::path file = std::filesystem::path(data_dir) / "device_id";
    std::string id = first_line(file);
    // An id of the wrong length or with other characters, capitals included, is replaced by a new
    // one, which overwrites the file.
    if (is_device_id(id)) return id;
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    id.clear();
    for (std::size_t i = 0; i < kDeviceIdLength; ++i) id += "0123456789abcdef"[digit(random)];
    std::ofstream(file) << id << '\n';
    return id;
}

std::string device_name() {
    // Zeroed and passed one byte short, so a long name still ends in a zero.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "desktop";
    return name;
}

bool network_link_up() {
    std::error_code ec;
    std::filesystem::directory_iterator it("/sys/class/net", ec);
    // If the interfaces cannot be listed, the link counts as up.
    if (ec) return true;
    for (const auto& entry : it) {
        // Loopback says nothing about a connection.
        if (entry.path().filename() == "lo") continue;
        if (first_line(entry.path() / "operstate") == "up") return true;
    }
    return false;
}

float battery_level() {
    std::error_code ec;
    std::filesystem::directory_iterator it("/sys/class/power_supply", ec);
    if (ec) return 1.0f;
    for (const auto& entry : it) {
        if (first_line(entry.path() / "type") != "Battery") continue;
        std::string capacity = first_line(entry.path() / "capacity");
        char* end = nullptr;
        long percent = std::strtol(capacity.c_str(), &end, 10);
        // Rejects text without digits and values outside 0 to 100; "87" gives 0.87. Without a
        // usable battery the result is 1, a full one.
        if (end != capacity.c_str() && percent >= 0 && percent <= 100) return static_cast<float>(percent) / 100.0f;
    }
    return 1.0f;
}

} // namespace desktop
