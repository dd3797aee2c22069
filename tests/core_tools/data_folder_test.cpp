// The client's data folder: made for its owner only, narrowed when others may enter it, refused when it is no folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "data_folder.h"
#include "engine/base/log.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives the permission bits, or 0xffffffff when stat fails. The 07777 mask cannot yield that
// value, so a missing path never matches an expected mode.
unsigned mode_of(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xffffffffu;
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_mask_ = ::umask(0); // modes show what the code chose, whatever the shell's mask
        // The sink holds `this`, so TearDown must take it away before the fixture is destroyed.
        engine::set_log_sink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::set_log_sink(nullptr);
        ::umask(previous_mask_);
    }

    testing_support::TempFolder temp{"wlqp-data-folder-"};
    std::vector<std::string> log;
    std::string error;

private:
    // The mask belongs to the whole process, so it is put back for the tests that follow.
    mode_t previous_mask_ = 0;
};

TEST_F(DataFolder, AMissingFolderIsMadeForItsOwnerOnly) {
    // None of the three levels exists yet, so the call has to make the parents too.
    const fs::path folder = temp.path() / "share" / "wlqp" / "client";
    ASSERT_TRUE(desktop::make_data_folder(folder.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(DataFolder, AnExistingFolderOpenToOthersIsNarrowedAndSaysSo) {
    const fs::path folder = temp.folder("client");
    std::ofstream(folder / "database.db") << "kept";
    // This is mode 0755: others may list and enter the folder but not write to it.
    fs::permissions(folder,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec);
    ASSERT_TRUE(desktop::make_data_folder(folder.string(), error)) << error;
    EXPECT_EQ(mode_of(folder), 0700u);
    // An assertion, not an expectation, because the next line reads log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "data folder " + folder.string() + " was open to others: now its owner's only");
    EXPECT_TRUE(fs::exists(folder / "database.db"));

    // Emptied so that a line from the second call, on a folder already at 0700, would show.
    log.clear();
    ASSERT_TRUE(desktop::make_data_folder(folder.string(), error)) << error;
    EXPECT_TRUE(log.empty()) << "a private folder stays as it is";
}

TEST_F(DataFolder, AFileInThePlaceOfTheFolderIsRefused) {
    const fs::path file = temp.path() / "client";
    std::ofstream(file) << "not a folder";
    EXPECT_FALSE(desktop::make_data_folder(file.string(), error));
    EXPECT_EQ(error, "cannot create the directory");
    // Here a parent in the path is a regular file, so the folder below it cannot be made either.
    EXPECT_FALSE(desktop::make_data_folder((file / "below").string(), error));
}

} // namespace
