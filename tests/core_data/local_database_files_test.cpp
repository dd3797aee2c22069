// The local database's files tried with bad ones: files that are no database are kept aside and a fresh one
// stores the account again; failed writes inside a savepoint; the files are their owner's only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include <sys/stat.h>

#include "core/data/global_data.h"
#include "core/data/local_database_file.h"
#include "core/data/sqlite_database.h"
#include "data_test_support.h"
#include "engine/scene/director.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned mode_of(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0xffffffffu;
}

/// The names in the folder, sorted.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The only name in the folder that starts with `prefix`, or "" when there is not exactly one.
std::string only_name_starting(const std::string& folder, const std::string& prefix) {
    std::string found;
    int count = 0;
    for (const std::string& name : names_in(folder))
        if (name.rfind(prefix, 0) == 0) found = name, ++count;
    return count == 1 ? found : "";
}

/// A name the account swap gives to a user's parked file.
bool user_file_name(const std::string& name) { return std::regex_match(name, std::regex("-?[0-9]+\\.db")); }

/// Sets the process's umask for the life of the object, so that modes show what the code chose.
class scoped_umask {
public:
    explicit scoped_umask(mode_t mask) : previous_(::umask(mask)) {}
    ~scoped_umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

class LocalDatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override { use_test_deployment(); }
    std::string db() const { return dir.file("database.db"); }

    /// A real database of several pages with an account and bills, made in the writable path of the moment: the
    /// bytes a cut one starts with.
    static std::string healthy_bytes() {
        const std::string file = engine::Director::instance().files().writable_path() + "healthy.db";
        {
            class_global_data data;
            data.db_file_name = "healthy.db";
            data.init();
            data.set_local_accout("old_player", "123456");
            for (int t = 1; t <= 40; ++t) {
                struct_bill_data bill;
                bill.gametime = t;
                bill.nick0 = std::string(200, 'n');
                data.add_game_his(bill);
            }
        }
        const std::string bytes = read_bytes(file);
        fs::remove(file);
        return bytes;
    }

    /// The account is stored again once the file healed, and read back by the next start.
    void expect_account_stored_again() {
        {
            class_global_data data;
            data.init();
            ASSERT_TRUE(data.database.is_open());
            data.set_local_accout("guest_01", "123456");
        }
        captured_log log;
        class_global_data next;
        next.init();
        std::string account, password;
        next.get_local_accout(account, password);
        EXPECT_EQ(account, "guest_01");
        EXPECT_EQ(password, "e10adc3949ba59abbe56e057f20f883e");
        EXPECT_FALSE(log.contains("sql fail")) << testing::PrintToString(log.lines());
        EXPECT_FALSE(log.contains("kept as")) << "healed once, sound since";
    }

    temp_writable_path dir;
};

struct bad_file_case {
    const char* what;
    /// Puts the bad thing at database.db; `healthy` gives the bytes of a good database.
    std::function<void(const std::string& path, const std::function<std::string()>& healthy)> make;
    const char* why; ///< as the log line says it
};

const bad_file_case kBadFiles[] = {
    {"a text file",
     [](const std::string& path, auto&) { write_bytes(path, std::string(3000, 'x') + " not a database"); },
     "not a database or damaged"},
    {"a database cut in half",
     [](const std::string& path, auto& healthy) {
         const std::string bytes = healthy();
         write_bytes(path, bytes.substr(0, bytes.size() / 2));
     },
     "not a database or damaged"},
    {"a database cut inside its header",
     [](const std::string& path, auto& healthy) { write_bytes(path, healthy().substr(0, 60)); },
     "not a database or damaged"},
    {"a database whose first page is all there is",
     [](const std::string& path, auto& healthy) { write_bytes(path, healthy().substr(0, 4096)); },
     "not a database or damaged"},
    {"a folder",
     [](const std::string& path, auto&) {
         fs::create_directory(path);
         write_bytes(path + "/inside.txt", "kept");
     },
     "not a file"},
};

TEST_F(LocalDatabaseFiles, ABadFileIsKeptAsideAndAFreshOneStoresTheAccountAgain) {
    for (const bad_file_case& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        temp_writable_path each; // a folder of its own for each case
        const std::string path = each.file("database.db");
        c.make(path, [&] { return healthy_bytes(); });
        const bool was_folder = fs::is_directory(path);
        const std::string bad_bytes = was_folder ? "" : read_bytes(path);

        captured_log log;
        {
            class_global_data data;
            data.init();
            EXPECT_TRUE(data.database.is_open());
            EXPECT_EQ(data.music_volume, 1.0f);
        }
        const std::string aside = only_name_starting(each.path(), "database.db.broken-");
        ASSERT_NE(aside, "") << testing::PrintToString(names_in(each.path()));
        EXPECT_TRUE(
            log.contains("db " + path + " is " + c.why + ": kept as " + each.file(aside) + ", a fresh one started"))
            << testing::PrintToString(log.lines());
        if (was_folder) {
            EXPECT_EQ(read_bytes(each.file(aside) + "/inside.txt"), "kept");
        } else {
            EXPECT_EQ(read_bytes(each.file(aside)), bad_bytes) << "kept as it was";
        }
        EXPECT_FALSE(user_file_name(aside)) << aside;
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(rows_of(path, "select count(*) from sqlite_master where type = 'table';"),
                  (std::vector<std::string>{"10"}));
        expect_account_stored_again();
    }
}

TEST_F(LocalDatabaseFiles, AnEmptyFileIsAFreshDatabaseAndNothingIsKeptAside) {
    write_bytes(db(), "");
    captured_log log;
    expect_account_stored_again();
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"database.db"}));
}

TEST_F(LocalDatabaseFiles, ASoundDatabaseIsNeverKeptAside) {
    {
        class_global_data data;
        data.init();
        data.set_local_accout("old_player", "123456");
    }
    captured_log log;
    class_global_data data;
    data.init();
    std::string account, password;
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "old_player");
    EXPECT_FALSE(log.contains("kept as"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"database.db"}));
}

TEST_F(LocalDatabaseFiles, AsideNamesNeverTakeATakenNameNorAUsersOne) {
    const std::string first = broken_file_name(db());
    EXPECT_EQ(first.rfind(db() + ".broken-", 0), 0u) << first;
    write_bytes(first, "an earlier bad file");
    const std::string second = broken_file_name(db());
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(second));
    write_bytes(second + "-journal", "the journal of one");
    EXPECT_FALSE(fs::exists(broken_file_name(db()) + "-journal"));

    // A bad file found now goes beside the earlier ones and overwrites none of them.
    write_bytes(db(), std::string(4096, 'z'));
    class_global_data data;
    data.init();
    EXPECT_EQ(read_bytes(first), "an earlier bad file");
    EXPECT_EQ(read_bytes(second + "-journal"), "the journal of one");
    for (const std::string& name : names_in(dir.path())) EXPECT_FALSE(user_file_name(name)) << name;
}

class SwapWithBadFiles : public LocalDatabaseFiles {};

TEST_F(SwapWithBadFiles, ABadFileOfTheNextUserIsKeptAsideAndTheLastUsersFileIsParkedWhole) {
    write_bytes(dir.file("9.db"), std::string(2048, 'q'));
    class_global_data data;
    data.init();
    data.user_data.user_id = 5;
    data.set_room_default(3);
    captured_log log;
    EXPECT_EQ(data.switch_db(9), 1);
    EXPECT_TRUE(log.contains("not a database or damaged: kept as " + dir.file("database.db.broken-")));
    EXPECT_FALSE(fs::exists(dir.file("9.db")));
    EXPECT_EQ(rows_of(dir.file("5.db"), "select value from config where key = 'room_default';"),
              (std::vector<std::string>{"3"}));
    const std::string aside = only_name_starting(dir.path(), "database.db.broken-");
    ASSERT_NE(aside, "");
    EXPECT_EQ(read_bytes(dir.file(aside)), std::string(2048, 'q'));
    EXPECT_EQ(data.get_room_default(), 1);
    data.set_local_accout("player_9", "123456");
    std::string account, password;
    data.get_local_accout(account, password);
    EXPECT_EQ(account, "player_9");

    // Back to user 5: user 9's fresh file is parked under its id, user 5's comes back.
    data.user_data.user_id = 9;
    EXPECT_EQ(data.switch_db(5), 1);
    EXPECT_EQ(data.get_room_default(), 3);
    EXPECT_EQ(rows_of(dir.file("9.db"), "select username from accouts;"), (std::vector<std::string>{"player_9"}));
}

// Savepoints: whatever made a write fail, nothing is rolled back to a savepoint that is gone, the body's earlier
// changes are undone, and no transaction stays open (a second connection sees the next write).
struct failing_write_case {
    const char* what;
    const char* failing_statement;
};

const failing_write_case kFailingWrites[] = {
    {"a statement that SQLite refuses", "insert into missing_table values(1);"},
    {"a full disk, which rolls the whole transaction back", "insert into t values(zeroblob(200000));"},
};

TEST_F(LocalDatabaseFiles, AFailedWriteInsideASavepointUndoesTheBodyAndLeavesNoTransactionOpen) {
    for (const failing_write_case& c : kFailingWrites) {
        SCOPED_TRACE(c.what);
        temp_writable_path each;
        const std::string path = each.file("savepoint.db");
        class_sqlite_database database;
        ASSERT_EQ(database.open(path), 0);
        ASSERT_TRUE(database.run("create table t(x);"));
        ASSERT_TRUE(database.run("insert into t values('kept');"));
        std::string pages;
        database.query("pragma page_count;", {}, [&](const class_sqlite_row& row) {
            pages = row.text(0);
            return false;
        });
        ASSERT_TRUE(database.run_verbatim("pragma max_page_count = " + pages + ";"));

        captured_log log;
        EXPECT_FALSE(
            database.atomically([&] { return database.run("delete from t;") && database.run(c.failing_statement); }));
        EXPECT_TRUE(log.contains("sql fail")) << "the failing statement is logged";
        EXPECT_FALSE(log.contains("no such savepoint")) << testing::PrintToString(log.lines());
        EXPECT_EQ(rows_of(path, "select x from t;"), (std::vector<std::string>{"kept"}));

        ASSERT_TRUE(database.run_verbatim("pragma max_page_count = 100000;"));
        EXPECT_TRUE(database.atomically([&] { return database.run("insert into t values('next');"); }));
        EXPECT_EQ(rows_of(path, "select x from t order by rowid;"), (std::vector<std::string>{"kept", "next"}));
    }
}

TEST_F(LocalDatabaseFiles, TheDatabaseAndItsJournalsAreTheOwnersOnly) {
    scoped_umask open_to_all(0);
    class_global_data data;
    data.init();
    EXPECT_EQ(mode_of(db()), 0600u);

    // A write in progress keeps a rollback journal beside the file.
    ASSERT_TRUE(data.database.run("SAVEPOINT held;"));
    ASSERT_TRUE(data.database.run("insert into config(key, value) values('k', 'v');"));
    ASSERT_TRUE(fs::exists(db() + "-journal"));
    EXPECT_EQ(mode_of(db() + "-journal"), 0600u);
    ASSERT_TRUE(data.database.run("RELEASE held;"));

    ASSERT_TRUE(data.database.run_verbatim("pragma journal_mode = wal;"));
    data.set_config_value("k", "w");
    ASSERT_TRUE(fs::exists(db() + "-wal"));
    EXPECT_EQ(mode_of(db() + "-wal"), 0600u);
    EXPECT_EQ(mode_of(db() + "-shm"), 0600u);
}

TEST_F(LocalDatabaseFiles, AnOlderFileOpenToOthersIsNarrowedAndSwappedFilesStayTheOwners) {
    scoped_umask open_to_all(0);
    {
        class_global_data first;
        first.init();
    }
    fs::permissions(db(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    {
        class_global_data again;
        again.init();
        EXPECT_EQ(mode_of(db()), 0600u);
    }

    class_global_data data;
    data.init();
    data.user_data.user_id = 5;
    EXPECT_EQ(data.switch_db(6), 1);
    EXPECT_EQ(mode_of(dir.file("5.db")), 0600u);
    EXPECT_EQ(mode_of(db()), 0600u);
    data.user_data.user_id = 6;
    EXPECT_EQ(data.switch_db(5), 1);
    EXPECT_EQ(mode_of(dir.file("6.db")), 0600u);
    EXPECT_EQ(mode_of(db()), 0600u);
}

} // namespace
