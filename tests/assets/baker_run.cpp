/*
 * Runs the baker as a child process through the shell, collects its output and exit code, and
 * offers small readers for the files it made.
 */
#include "baker_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace baker_test {

namespace fs = std::filesystem;

namespace {

// Within single quotes the shell takes every character literally except the quote itself, which is
// written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

BakerRun run_baker(const std::vector<std::string>& args) {
    std::string command = shell_quoted(WLQP_BAKER);
    for (const auto& a : args) command += " " + shell_quoted(a);
    // popen gives back only standard output, so the error messages are led into it.
    command += " 2>&1";
    BakerRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // The exit code has a meaning only after a normal end. Otherwise, as when popen fails, the
    // result is -1.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path fixture(const std::string& name) { return fs::path(WLQP_BAKER_FIXTURES) / name; }

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::pair<int, int> png_size(const fs::path& file) {
    const std::string bytes = read_text(file);
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of "IHDR",
    // then width at 16 and height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        // Without the step through unsigned char, a byte from 0x80 up could become negative and
        // fill the higher bits.
        return (static_cast<int>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<int>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<int>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<int>(static_cast<unsigned char>(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

} // namespace baker_test
