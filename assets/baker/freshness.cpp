/*
 * Decides by modification times whether an output can be kept, and reads and writes whole files,
 * with file-system failures returned as false rather than thrown.
 */
#include "baker/freshness.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace baker {

namespace fs = std::filesystem;

bool is_fresh(const fs::path& output, const std::vector<fs::path>& inputs) {
    std::error_code ec;
    const auto out_time = fs::last_write_time(output, ec);
    if (ec) return false;
    for (const auto& input : inputs) {
        const auto in_time = fs::last_write_time(input, ec);
        // Equal times count as stale, since a coarse clock can give an input changed just after
        // the bake the same time as the output.
        if (ec || in_time >= out_time) return false;
    }
    return true;
}

bool write_file_atomically(const fs::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    fs::path temp = path;
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system; the process id keeps two bakers from sharing it.
    temp += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool read_file(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

} // namespace baker
