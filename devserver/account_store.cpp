/*
 * Keeps accounts and friendships in one SQLite database, which open must prepare before the other
 * calls can find anything. Seeding runs in a single transaction: new accounts go in first, then
 * their friendships, and a failed step rolls everything back. The lookups prepare a statement for
 * each call and release it on return. Calls that change the database return an error text, or
 * nothing on success, while the lookups answer a failure with an empty result or zero.
 */
#include "devserver/account_store.h"

#include "devserver/md5.h"

#include <sqlite3.h>

#include <memory>

namespace devserver {
namespace {

// Lets unique_ptr own a statement, so every early return below finalizes it.
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Returns null when the database is not open or the SQL is refused, for instance because a table
// is missing. Finalizing a null statement does nothing, so the failure path needs no test.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Seeding needs this, because it
// binds temporaries such as the password hash, which are gone before the statement is stepped.
void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its length, since sqlite3_column_bytes then counts the bytes of that
// same UTF-8 form. Using the length keeps zero bytes inside the text, and a NULL column becomes an
// empty string.
std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string{} : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Run on every open; IF NOT EXISTS leaves existing tables and their rows as they are. A friendship
// takes two rows, one for each direction, and the primary key rules out repeated pairs.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id      INTEGER PRIMARY KEY,
    account      TEXT NOT NULL UNIQUE,
    password_md5 TEXT NOT NULL,
    nickname     TEXT NOT NULL,
    gender       INTEGER NOT NULL DEFAULT 0,
    face_id      INTEGER NOT NULL DEFAULT 0,
    user_right   INTEGER NOT NULL DEFAULT 0,
    gold         INTEGER NOT NULL DEFAULT 0,
    score        INTEGER NOT NULL DEFAULT 0,
    charm        INTEGER NOT NULL DEFAULT 0,
    diamonds     INTEGER NOT NULL DEFAULT 0,
    gift         INTEGER NOT NULL DEFAULT 0,
    ticket       INTEGER NOT NULL DEFAULT 0,
    experience   INTEGER NOT NULL DEFAULT 0,
    phone        TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS friends (
    user_id   INTEGER NOT NULL,
    friend_id INTEGER NOT NULL,
    PRIMARY KEY (user_id, friend_id)
);
)sql";

}  // namespace

AccountStore::~AccountStore() { sqlite3_close(db_); }

std::optional<std::string> AccountStore::execute(const char* sql) {
    char* message = nullptr;
    // SQLite allocates the message, so it is copied into the string and then released with
    // sqlite3_free. Where no message was allocated, the connection's last error serves instead.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return error;
    }
    return std::nullopt;
}

std::optional<std::string> AccountStore::open(const std::filesystem::path& file) {
    // Closing a null handle does nothing, so this works for a first open as well as for a change
    // to another file.
    sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the error text, so
        // it is read first, and it still has to be closed.
        std::string error = file.string() + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "cannot be opened");
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    }
    if (auto error = execute(kSchema)) {
        return file.string() + ": " + *error;
    }
    return std::nullopt;
}

// Passwords are stored only as their MD5 in lowercase hex. On an error `added` stays 0, since it
// is set to the real number only after the commit.
std::optional<std::string> AccountStore::seed(const std::vector<ScenarioAccount>& accounts, int* added) {
    if (added != nullptr) {
        *added = 0;
    }
    if (auto error = execute("BEGIN")) {
        return error;
    }
    // A match on either the id or the name is enough to skip an account. Rows inserted earlier in
    // the same call are seen too, so of two scenario entries with id 7 only the first is stored.
    Statement exists = prepare(db_, "SELECT 1 FROM accounts WHERE user_id = ?1 OR account = ?2");
    Statement insert = prepare(db_,
                               "INSERT INTO accounts (user_id, account, password_md5, nickname, gender, face_id, "
                               "user_right, gold, score, charm, diamonds, gift, ticket, experience, phone) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    // Writes both directions at once: for ?1 = 3 and ?2 = 8 the rows are (3, 8) and (8, 3).
    // Nothing is written if 8 has no account. OR IGNORE covers pairs already present, as when both
    // accounts list each other.
    Statement befriend = prepare(db_, "INSERT OR IGNORE INTO friends (user_id, friend_id) "
                                      "SELECT a, b FROM (SELECT ?1 AS a, ?2 AS b UNION ALL SELECT ?2, ?1) "
                                      "WHERE EXISTS (SELECT 1 FROM accounts WHERE user_id = ?2)");
    if (!exists || !insert || !befriend) {
        std::string error = sqlite3_errmsg(db_);
        execute("ROLLBACK");
        return error;
    }
    // Holds pointers into `accounts`, which does not change during the call. Friendships wait for
    // a second pass because a friend may come later in the list and must be stored before befriend
    // can find it.
    std::vector<const ScenarioAccount*> fresh;
    for (const ScenarioAccount& account : accounts) {
        // A statement that has been stepped must be reset before new values can be bound; the same
        // is done for the insert and the friendships.
        sqlite3_reset(exists.get());
        sqlite3_bind_int(exists.get(), 1, account.id);
        bind_text(exists.get(), 2, account.account);
        if (sqlite3_step(exists.get()) == SQLITE_ROW) {
            continue;
        }
        // An account with a phone gets 0x10000000 | 0x20000000 = 0x30000000; one without gets
        // 0x10000000 alone.
        const std::uint32_t right = kRightRegistered | (account.phone ? kRightPhoneBound : 0u);
        sqlite3_stmt* s = insert.get();
        sqlite3_reset(s);
        sqlite3_bind_int(s, 1, account.id);
        bind_text(s, 2, account.account);
        bind_text(s, 3, md5_hex_lower(account.password));
        bind_text(s, 4, account.nickname);
        sqlite3_bind_int(s, 5, account.gender);
        sqlite3_bind_int(s, 6, account.face_id);
        sqlite3_bind_int64(s, 7, right);
        sqlite3_bind_int64(s, 8, account.gold);
        sqlite3_bind_int64(s, 9, account.score);
        sqlite3_bind_int64(s, 10, account.charm);
        sqlite3_bind_int(s, 11, account.diamonds);
        sqlite3_bind_int(s, 12, account.gift);
        sqlite3_bind_int(s, 13, account.ticket);
        sqlite3_bind_int(s, 14, account.experience);
        bind_text(s, 15, account.phone.value_or(std::string{}));
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::string error = sqlite3_errmsg(db_);
            execute("ROLLBACK");
            return error;
        }
        fresh.push_back(&account);
    }
    // A friendship is seeded with the account that brings it, so a friend removed in play stays removed.
    for (const ScenarioAccount* account : fresh) {
        for (std::int32_t friend_id : account->friends) {
            sqlite3_reset(befriend.get());
            sqlite3_bind_int(befriend.get(), 1, account->id);
            sqlite3_bind_int(befriend.get(), 2, friend_id);
            // A friend without an account also ends in SQLITE_DONE, with no row written, so an
            // unknown id in a scenario is passed over and does not undo the seeding.
            if (sqlite3_step(befriend.get()) != SQLITE_DONE) {
                std::string error = sqlite3_errmsg(db_);
                execute("ROLLBACK");
                return error;
            }
        }
    }
    // A commit can fail and leave the transaction open, for example while another connection holds
    // a lock. The rollback ends it, so a later BEGIN is not refused.
    if (auto error = execute("COMMIT")) {
        execute("ROLLBACK");
        return error;
    }
    if (added != nullptr) {
        *added = static_cast<int>(fresh.size());
    }
    return std::nullopt;
}

// The name must match exactly, including case, and its UNIQUE constraint allows at most one row.
// An unknown name and a failed query both give an empty result.
std::optional<StoredAccount> AccountStore::find(std::string_view account) const {
    Statement s = prepare(db_,
                          "SELECT user_id, account, password_md5, nickname, gender, face_id, user_right, gold, score, "
                          "charm, diamonds, gift, ticket, experience, phone FROM accounts WHERE account = ?1");
    if (!s) {
        return std::nullopt;
    }
    bind_text(s.get(), 1, account);
    if (sqlite3_step(s.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    StoredAccount stored;
    // Result columns count from 0, in the order of the SELECT above, while bound parameters count
    // from 1. A column added to the query in the middle shifts all the numbers after it.
    stored.id = sqlite3_column_int(s.get(), 0);
    stored.account = column_text(s.get(), 1);
    stored.password_md5 = column_text(s.get(), 2);
    stored.nickname = column_text(s.get(), 3);
    stored.gender = sqlite3_column_int(s.get(), 4);
    stored.face_id = sqlite3_column_int(s.get(), 5);
    // Read as 64 bits and then narrowed, so a value with the top bit set keeps its bits; the
    // insert binds it as 64 bits too.
    stored.user_right = static_cast<std::uint32_t>(sqlite3_column_int64(s.get(), 6));
    stored.gold = sqlite3_column_int64(s.get(), 7);
    stored.score = sqlite3_column_int64(s.get(), 8);
    stored.charm = sqlite3_column_int64(s.get(), 9);
    stored.diamonds = sqlite3_column_int(s.get(), 10);
    stored.gift = sqlite3_column_int(s.get(), 11);
    stored.ticket = sqlite3_column_int(s.get(), 12);
    stored.experience = sqlite3_column_int(s.get(), 13);
    stored.phone = column_text(s.get(), 14);
    return stored;
}

// Ids come back in ascending order. The list is empty for an account without friends, for an
// unknown id and when the query cannot be prepared.
std::vector<std::int32_t> AccountStore::friends_of(std::int32_t id) const {
    std::vector<std::int32_t> friends;
    Statement s = prepare(db_, "SELECT friend_id FROM friends WHERE user_id = ?1 ORDER BY friend_id");
    if (!s) {
        return friends;
    }
    sqlite3_bind_int(s.get(), 1, id);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        friends.push_back(sqlite3_column_int(s.get(), 0));
    }
    return friends;
}

// A failure also counts as 0, so this result alone does not tell an empty table from an unopened
// database.
int AccountStore::count() const {
    Statement s = prepare(db_, "SELECT COUNT(*) FROM accounts");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

}  // namespace devserver
