/*
 * Keeps accounts and friendships in an SQLite file and offers look-ups, creation and balance
 * changes on it. open must succeed first: it sets the connection up, creates or extends the tables
 * and leaves the connection in db_. The public operations take mutex_, obtain a cached statement
 * through prepare, bind, step and read; some call others while they hold the lock, so mutex_ has
 * to be recursive. Changes that belong together run in one SQL statement or one transaction.
 * Failures come back as an error text, an empty result or false, not as exceptions of the store's
 * own.
 */
#include "devserver/data/account_store.h"

#include "devserver/common/md5.h"
#include "devserver/data/wal_checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {
namespace {

// SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because callers pass
// temporaries, such as the MD5 string in seed. The length is passed because a string_view need not
// end in a zero byte.
void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A NULL column becomes an empty string. The text is copied because SQLite's pointer is valid only
// until the statement is stepped or reset, and its length is asked for after the text, since
// fetching the text may convert the value.
std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string{}
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// IF NOT EXISTS leaves an existing table as it is, so a column added here reaches older databases
// only if it is listed in kAddedColumns as well.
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
    phone        TEXT NOT NULL DEFAULT '',
    bank_gold    INTEGER NOT NULL DEFAULT 0,
    device_serial TEXT NOT NULL DEFAULT '',
    wechat_id    TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS friends (
    user_id   INTEGER NOT NULL,
    friend_id INTEGER NOT NULL,
    PRIMARY KEY (user_id, friend_id)
);
)sql";

// SQLite's own threshold for copying the log back, which it would otherwise do inside a commit.
constexpr int kCheckpointPages = 1000;

// Every guest logon looks its device up; after the added columns, one of which it indexes. (Phone and WeChat
// look-ups are rare: an index each would cost every new account a page write more than they save.)
constexpr const char* kIndexes = "CREATE INDEX IF NOT EXISTS accounts_by_device ON accounts (device_serial);";

// Columns that later versions added; a database written before them gains them on open.
constexpr struct {
    const char* name;
    // SQLite accepts a NOT NULL column in ALTER TABLE only with a default that is not NULL;
    // existing rows take that default.
    const char* definition;
} kAddedColumns[] = {
    {"bank_gold", "INTEGER NOT NULL DEFAULT 0"},
    {"device_serial", "TEXT NOT NULL DEFAULT ''"},
    {"wechat_id", "TEXT NOT NULL DEFAULT ''"},
};

// The order is a contract with read_account, which reads by position: user_id is column 0,
// bank_gold 15 and wechat_id 17. A new column belongs at the end of both.
constexpr const char* kAccountColumns =
    "user_id, account, password_md5, nickname, gender, face_id, user_right, gold, score, charm, diamonds, gift, "
    "ticket, experience, phone, bank_gold, device_serial, wechat_id";

StoredAccount read_account(sqlite3_stmt* s) {
    StoredAccount stored;
    stored.id = sqlite3_column_int(s, 0);
    stored.account = column_text(s, 1);
    stored.password_md5 = column_text(s, 2);
    stored.nickname = column_text(s, 3);
    stored.gender = sqlite3_column_int(s, 4);
    stored.face_id = sqlite3_column_int(s, 5);
    // The rights are an unsigned 32-bit mask. They are written and read as 64-bit integers, so a
    // set top bit does not turn the stored value negative.
    stored.user_right = static_cast<std::uint32_t>(sqlite3_column_int64(s, 6));
    stored.gold = sqlite3_column_int64(s, 7);
    stored.score = sqlite3_column_int64(s, 8);
    stored.charm = sqlite3_column_int64(s, 9);
    stored.diamonds = sqlite3_column_int(s, 10);
    stored.gift = sqlite3_column_int(s, 11);
    stored.ticket = sqlite3_column_int(s, 12);
    stored.experience = sqlite3_column_int(s, 13);
    stored.phone = column_text(s, 14);
    stored.bank_gold = sqlite3_column_int64(s, 15);
    stored.device_serial = column_text(s, 16);
    stored.wechat_id = column_text(s, 17);
    return stored;
}

} // namespace

// Runs when a Statement handle goes out of scope; the statement itself stays in the cache. The
// reset matters for a SELECT left after its first row, as in find_where, which would otherwise
// keep its read transaction open. Clearing the bindings keeps one call's values out of the next.
void AccountStore::StatementReset::operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

AccountStore::~AccountStore() { close(); }

// The order matters: sqlite3_close refuses a connection that still has statements, so they are
// finalized first, and the checkpointer is detached while db_ is still valid and destroyed only
// after the connection is closed. It can be called on a store that was never opened, as open does,
// because closing a null connection does nothing.
void AccountStore::close() {
    for (const auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    statements_.clear();
    if (checkpointer_) {
        checkpointer_->detach(db_);
    }
    sqlite3_close(db_);
    db_ = nullptr;
    checkpointer_.reset();
}

// Compiles each SQL text once and returns the cached statement afterwards. Two live handles for
// the same text would share one statement and disturb each other's bindings and position, so a
// method must let go of its handle before it calls something that uses the same text. The result
// is null when the store is closed or the SQL does not compile.
AccountStore::Statement AccountStore::prepare(std::string_view sql) const {
    if (db_ == nullptr) {
        return nullptr;
    }
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        found = statements_.emplace(std::string(sql), statement).first;
    }
    return Statement(found->second);
}

// Runs one or more statements separated by semicolons, outside the statement cache. The message is
// allocated by SQLite, so it is copied and then released with sqlite3_free.
std::optional<std::string> AccountStore::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return error;
    }
    return std::nullopt;
}

std::optional<std::string> AccountStore::open(const std::filesystem::path& file) {
    const std::lock_guard lock(mutex_);
    // Opening again replaces the previous connection, together with the statements that were
    // compiled for it.
    close();
    if (sqlite3_open_v2(
            file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It carries the error text
        // and still has to be closed, so the text is copied first.
        std::string error = file.string() + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "cannot be opened");
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    }
    // Another program (a test, a look with sqlite3) may hold the file for a moment: wait rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    // The write-ahead log keeps commits off the disk's sync path; a crash may lose the last commits, never the file.
    if (auto error = execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) {
        return file.string() + ": " + *error;
    }
    checkpointer_ = std::make_unique<WalCheckpointer>(file, kCheckpointPages);
    checkpointer_->attach(db_);
    if (auto error = execute(kSchema)) {
        return file.string() + ": " + *error;
    }
    // Has to follow the schema, which guarantees that the table exists, and precede the indexes.
    if (auto error = add_missing_columns()) {
        return file.string() + ": " + *error;
    }
    if (auto error = execute(kIndexes)) {
        return file.string() + ": " + *error;
    }
    return std::nullopt;
}

// Compares the table's real columns with kAddedColumns and adds those that are absent, so running
// it again on an up-to-date file changes nothing.
std::optional<std::string> AccountStore::add_missing_columns() {
    std::vector<std::string> present;
    {
        // The inner block releases this handle, and with it the read on the table, before ALTER
        // TABLE runs. Column 1 of table_info is the column name.
        Statement s = prepare("PRAGMA table_info(accounts)");
        if (!s) {
            return std::string(sqlite3_errmsg(db_));
        }
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            present.push_back(column_text(s.get(), 1));
        }
    }
    for (const auto& column : kAddedColumns) {
        if (std::find(present.begin(), present.end(), column.name) != present.end()) {
            continue;
        }
        const std::string sql = std::string("ALTER TABLE accounts ADD COLUMN ") + column.name + " " + column.definition;
        if (auto error = execute(sql.c_str())) {
            return error;
        }
    }
    return std::nullopt;
}

// Adds the accounts whose id and name are both unused and leaves the others untouched, so balances
// changed in play survive a restart with the same scenario. All of it is one transaction: after an
// error nothing is added, and the count stays 0 because it is set only after the commit.
std::optional<std::string> AccountStore::seed(const std::vector<ScenarioAccount>& accounts, int* added) {
    const std::lock_guard lock(mutex_);
    if (added != nullptr) {
        *added = 0;
    }
    if (auto error = execute("BEGIN")) {
        return error;
    }
    Statement exists = prepare("SELECT 1 FROM accounts WHERE user_id = ?1 OR account = ?2");
    Statement insert = prepare(
        "INSERT INTO accounts (user_id, account, password_md5, nickname, gender, face_id, "
        "user_right, gold, score, charm, diamonds, gift, ticket, experience, phone) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
    // Writes both directions, for 1 and 2 the rows (1, 2) and (2, 1), but only when the friend's
    // account exists. OR IGNORE covers two accounts that list each other.
    Statement befriend = prepare(
        "INSERT OR IGNORE INTO friends (user_id, friend_id) "
        "SELECT a, b FROM (SELECT ?1 AS a, ?2 AS b UNION ALL SELECT ?2, ?1) "
        "WHERE EXISTS (SELECT 1 FROM accounts WHERE user_id = ?2)");
    if (!exists || !insert || !befriend) {
        // The text is copied before the rollback, which would replace the connection's last error.
        std::string error = sqlite3_errmsg(db_);
        execute("ROLLBACK");
        return error;
    }
    std::vector<const ScenarioAccount*> fresh;
    for (const ScenarioAccount& account : accounts) {
        // The handle lives for the whole loop, so each round has to reset the statement itself
        // before binding again.
        sqlite3_reset(exists.get());
        sqlite3_bind_int(exists.get(), 1, account.id);
        bind_text(exists.get(), 2, account.account);
        // Rows inserted earlier in this transaction are visible here, so a second entry with the
        // same id or name in the list is skipped too.
        if (sqlite3_step(exists.get()) == SQLITE_ROW) {
            continue;
        }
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
        // This runs after all inserts, so an account can name a friend who comes later in the
        // list.
        for (std::int32_t friend_id : account->friends) {
            sqlite3_reset(befriend.get());
            sqlite3_bind_int(befriend.get(), 1, account->id);
            sqlite3_bind_int(befriend.get(), 2, friend_id);
            if (sqlite3_step(befriend.get()) != SQLITE_DONE) {
                std::string error = sqlite3_errmsg(db_);
                execute("ROLLBACK");
                return error;
            }
        }
    }
    if (auto error = execute("COMMIT")) {
        // A failed commit can leave the transaction open, and the next BEGIN would then fail.
        execute("ROLLBACK");
        return error;
    }
    if (added != nullptr) {
        *added = static_cast<int>(fresh.size());
    }
    return std::nullopt;
}

// The condition becomes part of the SQL, so it must be a fixed text from this file, with values
// passed only through the bindings. That also keeps the cache at one statement per condition.
std::optional<StoredAccount> AccountStore::find_where(const char* condition, std::string_view text,
                                                      std::int64_t number) const {
    const std::lock_guard lock(mutex_);
    const std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + condition;
    Statement s = prepare(sql.c_str());
    if (!s) {
        return std::nullopt;
    }
    // A condition names ?1 for a text, ?2 for a number, or both.
    bind_text(s.get(), 1, text);
    // A condition that names only ?1 has no second parameter; SQLite then rejects this binding,
    // and the result is ignored on purpose.
    sqlite3_bind_int64(s.get(), 2, number);
    if (sqlite3_step(s.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return read_account(s.get());
}

std::optional<StoredAccount> AccountStore::find(std::string_view account) const {
    return find_where("account = ?1", account, 0);
}

std::optional<StoredAccount> AccountStore::find_by_id(std::int32_t id) const {
    return find_where("user_id = ?2", {}, id);
}

std::optional<StoredAccount> AccountStore::find_by_phone(std::string_view phone) const {
    // seed stores an empty phone for an account without one, so searching for an empty phone would
    // find some unrelated account.
    return phone.empty() ? std::nullopt : find_where("phone = ?1", phone, 0);
}

std::optional<StoredAccount> AccountStore::find_by_wechat(std::string_view wechat_id) const {
    return wechat_id.empty() ? std::nullopt : find_where("wechat_id = ?1", wechat_id, 0);
}

// Finds the account of a device that lacks the registered right. Registered accounts with the same
// serial are passed over, and among several guests the lowest id wins, so repeated calls agree.
std::optional<StoredAccount> AccountStore::find_guest(std::string_view device_serial) const {
    if (device_serial.empty()) {
        return std::nullopt;
    }
    return find_where(
        "device_serial = ?1 AND (user_right & ?2) = 0 ORDER BY user_id LIMIT 1", device_serial, kRightRegistered);
}

// One above the highest stored id, but never below kFirstNewId. The id is not reserved: it holds
// only while no one else inserts, which is why create calls this inside its transaction.
std::int32_t AccountStore::next_id() const {
    const std::lock_guard lock(mutex_);
    std::int64_t id = kFirstNewId;
    Statement s = prepare("SELECT MAX(user_id) FROM accounts");
    // MAX over an empty table still returns one row, holding NULL, so a row alone does not prove
    // that there is an id.
    if (s && sqlite3_step(s.get()) == SQLITE_ROW && sqlite3_column_type(s.get(), 0) != SQLITE_NULL) {
        id = std::max<std::int64_t>(id, sqlite3_column_int64(s.get(), 0) + 1);
    }
    return static_cast<std::int32_t>(id);
}

// For statements that return no rows, since a row would count as failure. The handle is released
// on return, so the statement is already reset when the next one runs.
bool AccountStore::step_once(std::string_view sql) {
    Statement s = prepare(sql);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

// IMMEDIATE takes the write lock at the start, so no other connection can insert between the
// checks and the new row. An empty result covers both a taken name, phone or WeChat id and a
// database failure.
std::optional<StoredAccount> AccountStore::create(const NewAccount& account) {
    const std::lock_guard lock(mutex_);
    // One transaction: the checks, the id and the row stand together, and it costs one round of file locks.
    if (!step_once("BEGIN IMMEDIATE")) {
        return std::nullopt;
    }
    std::optional<StoredAccount> created = insert_account(account);
    if (!created || !step_once("COMMIT")) {
        step_once("ROLLBACK");
        return std::nullopt;
    }
    return created;
}

// Must run inside the transaction that create opens. An empty phone or WeChat id never counts as
// taken, because those look-ups return nothing for it.
std::optional<StoredAccount> AccountStore::insert_account(const NewAccount& account) {
    if (find(account.account) || find_by_phone(account.phone) || find_by_wechat(account.wechat_id)) {
        return std::nullopt;
    }
    const std::int32_t id = next_id();
    Statement s = prepare(
        "INSERT INTO accounts (user_id, account, password_md5, nickname, user_right, gold, phone, "
        "device_serial, wechat_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!s) {
        return std::nullopt;
    }
    sqlite3_bind_int(s.get(), 1, id);
    bind_text(s.get(), 2, account.account);
    bind_text(s.get(), 3, account.password_md5);
    bind_text(s.get(), 4, account.nickname);
    sqlite3_bind_int64(s.get(), 5, account.user_right);
    sqlite3_bind_int64(s.get(), 6, account.gold);
    bind_text(s.get(), 7, account.phone);
    bind_text(s.get(), 8, account.device_serial);
    bind_text(s.get(), 9, account.wechat_id);
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        return std::nullopt;
    }
    // Reads the row back on the same connection, which sees it before the commit, so the result
    // includes the defaults of the columns not set above.
    return find_by_id(id);
}

bool AccountStore::set_password_md5(std::int32_t id, std::string_view password_md5) {
    const std::lock_guard lock(mutex_);
    Statement s = prepare("UPDATE accounts SET password_md5 = ?1 WHERE user_id = ?2");
    if (!s) {
        return false;
    }
    bind_text(s.get(), 1, password_md5);
    sqlite3_bind_int(s.get(), 2, id);
    // SQLite counts matched rows even when the value stays the same, so setting the same password
    // again succeeds, and 0 changes means that the id is unknown.
    return sqlite3_step(s.get()) == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// Moves gold between hand and bank. With 500 in hand and 200 in the bank, moving 300 to the bank
// gives 200 and 500; moving 600 matches no row and is refused. Both assignments use the values
// from before the update, so the sum stays the same.
std::variant<GoldBalances, TransferRefusal> AccountStore::transfer_gold(std::int32_t id, std::int64_t amount,
                                                                        bool to_bank) {
    const std::lock_guard lock(mutex_);
    // One statement checks and moves, so that two transfers at once cannot both spend the same gold.
    Statement s = prepare(to_bank ? "UPDATE accounts SET gold = gold - ?1, bank_gold = bank_gold + ?1 "
                                    "WHERE user_id = ?2 AND gold >= ?1"
                                  : "UPDATE accounts SET gold = gold + ?1, bank_gold = bank_gold - ?1 "
                                    "WHERE user_id = ?2 AND bank_gold >= ?1");
    // A negative amount would pass the balance condition and move gold the other way, so it is
    // refused before anything is bound.
    if (!s || amount <= 0) {
        return TransferRefusal::not_enough;
    }
    sqlite3_bind_int64(s.get(), 1, amount);
    sqlite3_bind_int(s.get(), 2, id);
    const bool moved = sqlite3_step(s.get()) == SQLITE_DONE && sqlite3_changes(db_) == 1;
    // Read after the update for two reasons: it supplies the new balances, and it tells a missing
    // account from one with too little gold, since both leave 0 rows changed.
    const std::optional<StoredAccount> after = find_by_id(id);
    if (!after) {
        return TransferRefusal::no_account;
    }
    if (!moved) {
        return TransferRefusal::not_enough;
    }
    return GoldBalances{after->gold, after->bank_gold};
}

// Only adds: a negative amount of either kind is refused, while zero is allowed and returns the
// account as it stands.
std::optional<StoredAccount> AccountStore::credit(std::int32_t id, std::int64_t gold, std::int32_t diamonds) {
    const std::lock_guard lock(mutex_);
    Statement s = prepare("UPDATE accounts SET gold = gold + ?1, diamonds = diamonds + ?2 WHERE user_id = ?3");
    if (!s || gold < 0 || diamonds < 0) {
        return std::nullopt;
    }
    sqlite3_bind_int64(s.get(), 1, gold);
    sqlite3_bind_int(s.get(), 2, diamonds);
    sqlite3_bind_int(s.get(), 3, id);
    if (sqlite3_step(s.get()) != SQLITE_DONE || sqlite3_changes(db_) != 1) {
        return std::nullopt;
    }
    return find_by_id(id);
}

std::optional<StoredAccount> AccountStore::settle(std::int32_t id, std::int64_t gold, std::int64_t score) {
    const std::lock_guard lock(mutex_);
    // Gold stops at 0 while the score takes the full change: with 300 gold and a result of -500
    // for both, gold becomes 0 and the score falls by 500.
    Statement s = prepare("UPDATE accounts SET gold = MAX(0, gold + ?1), score = score + ?2 WHERE user_id = ?3");
    if (!s) {
        return std::nullopt;
    }
    sqlite3_bind_int64(s.get(), 1, gold);
    sqlite3_bind_int64(s.get(), 2, score);
    sqlite3_bind_int(s.get(), 3, id);
    if (sqlite3_step(s.get()) != SQLITE_DONE || sqlite3_changes(db_) != 1) {
        return std::nullopt;
    }
    return find_by_id(id);
}

// One direction is enough, because seed stores each friendship under both ids. An unknown id and a
// failed query both give an empty list.
std::vector<std::int32_t> AccountStore::friends_of(std::int32_t id) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::int32_t> friends;
    Statement s = prepare("SELECT friend_id FROM friends WHERE user_id = ?1 ORDER BY friend_id");
    if (!s) {
        return friends;
    }
    sqlite3_bind_int(s.get(), 1, id);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        friends.push_back(sqlite3_column_int(s.get(), 0));
    }
    return friends;
}

// A failed query gives 0, the same as an empty table.
int AccountStore::count() const {
    const std::lock_guard lock(mutex_);
    Statement s = prepare("SELECT COUNT(*) FROM accounts");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

} // namespace devserver
