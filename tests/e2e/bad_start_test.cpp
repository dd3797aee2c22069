// The client refuses to start on a bad deployment file or bad flags, with an exit code and no crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "temp_folder.h"

using testing_support::ChildProcess;

namespace {

// The program path goes first as argv[0], followed by the given flags. An empty result means that
// the client had not stopped within 20 seconds, so callers check has_value before reading the
// code.
std::optional<int> run_client(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {WLQP_CLIENT};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess p(argv);
    return p.wait(std::chrono::seconds(20));
}

} // namespace

TEST(BadStart, DeploymentFileMissingMalformedOrIncompleteStopsTheClient) {
    testing_support::TempFolder folder("wlqp-bad-start-");
    ASSERT_TRUE(folder.made());
    const std::filesystem::path& dir = folder.path();
    auto write = [&](const std::string& name, const std::string& body) {
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before its path is returned and a client opens it.
        std::ofstream(dir / name) << body;
        return (dir / name).string();
    };
    // The first path is never written, while the last file is well-formed JSON that has only the
    // logon server entry.
    const std::vector<std::string> files = {
        (dir / "absent.json").string(),
        write("garbage.json", "\x7f\x45\x4c\x46 not json"),
        write("empty.json", ""),
        write("partial.json", R"({"logon_server": {"host": "127.0.0.1", "port": 9002}})"),
    };
    for (const auto& f : files) {
        auto code = run_client({"--deployment", f, "--data-dir", (dir / "data").string(), "--drive"});
        ASSERT_TRUE(code.has_value()) << f << ": the client did not stop";
        EXPECT_EQ(*code, 1) << f;
    }
}

TEST(BadStart, BadFlagsAreRefusedWithUsage) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"--deployment", "x.json"},
             {"--deployment", "x.json", "--data-dir", "/tmp", "--size", "huge"},
             {"--deployment", "x.json", "--data-dir", "/tmp", "--size", "10x10"},
             {"--deployment", "x.json", "--data-dir", "/tmp", "--speed", "-3"},
         }) {
        auto code = run_client(args);
        ASSERT_TRUE(code.has_value());
        EXPECT_NE(*code, 0);
        // Codes from 128 up are read as death by a signal, as shells report it: 128 + 11 = 139 for
        // a segmentation fault.
        EXPECT_LT(*code, 128) << "the client crashed";
    }
}
