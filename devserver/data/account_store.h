#pragma once

#include "devserver/data/scenario.h"
#include "devserver/data/wal_checkpointer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

/// Right bits of a user record.
enum UserRight : std::uint32_t {
    kRightHasUploadedFace = 0x01000000,
    kRightRegistered = 0x10000000,
    kRightPhoneBound = 0x20000000,
};

struct StoredAccount {
    std::int32_t id = 0;
    std::string account;
    std::string password_md5; ///< 32 lowercase hex
    std::string nickname;     ///< UTF-8
    int gender = 0;
    int face_id = 0;
    std::uint32_t user_right = 0;
    std::int64_t gold = 0;
    std::int64_t score = 0;
    std::int64_t charm = 0;
    std::int32_t diamonds = 0;
    std::int32_t gift = 0;
    std::int32_t ticket = 0;
    std::int32_t experience = 0;
    std::string phone;
    std::int64_t bank_gold = 0;
    std::string device_serial; ///< of the device whose guest this is (guests only)
    std::string wechat_id;     ///< the outside WeChat user id bound to it, if any
};

/// What a new account starts with; the store draws its id.
struct NewAccount {
    std::string account;
    std::string password_md5;
    std::string nickname; ///< UTF-8
    std::uint32_t user_right = 0;
    std::int64_t gold = 0;
    std::string phone;
    std::string device_serial;
    std::string wechat_id;
};

/// Balances after a move between purse and bank.
struct GoldBalances {
    std::int64_t carried = 0;
    std::int64_t bank = 0;
};

enum class TransferRefusal { no_account, not_enough };

/// The accounts of the devserver, kept in SQLite in its data directory so that they survive a restart.
/// Thread-safe: each call is one step of the store as a whole.
class AccountStore {
public:
    AccountStore() = default;
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    /// Opens (or creates) the database file and its tables; the error otherwise.
    std::optional<std::string> open(const std::filesystem::path& file);

    /// Adds each scenario account whose id and account name are both new, with its friendships. An account that
    /// is already stored keeps what play made of it. Returns the error, if any; `added` counts the new ones.
    std::optional<std::string> seed(const std::vector<ScenarioAccount>& accounts, int* added = nullptr);

    std::optional<StoredAccount> find(std::string_view account) const;
    std::optional<StoredAccount> find_by_id(std::int32_t id) const;
    std::optional<StoredAccount> find_by_phone(std::string_view phone) const;
    std::optional<StoredAccount> find_by_wechat(std::string_view wechat_id) const;
    /// The unregistered guest of that device, if it has one.
    std::optional<StoredAccount> find_guest(std::string_view device_serial) const;

    /// The id the next created account gets.
    std::int32_t next_id() const;
    /// Adds the account with the next free id (never below kFirstNewId); nothing when its name or phone is taken.
    std::optional<StoredAccount> create(const NewAccount& account);
    bool set_password_md5(std::int32_t id, std::string_view password_md5);
    /// Moves `amount` (above 0) from the purse to the bank (`to_bank`) or back, in one transaction.
    std::variant<GoldBalances, TransferRefusal> transfer_gold(std::int32_t id, std::int64_t amount, bool to_bank);
    /// Adds gold to the purse and diamonds (both 0 or above) in one statement; the account after, or nothing when
    /// there is no such account or an amount is negative.
    std::optional<StoredAccount> credit(std::int32_t id, std::int64_t gold, std::int32_t diamonds);
    /// A hand's result: adds `gold` (never below 0 gold after) and `score`, either of any sign; the account after.
    std::optional<StoredAccount> settle(std::int32_t id, std::int64_t gold, std::int64_t score);

    static constexpr std::int32_t kFirstNewId = 100001;
    std::vector<std::int32_t> friends_of(std::int32_t id) const;
    int count() const;

private:
    /// Resets and unbinds a statement of the cache when its user is done with it.
    struct StatementReset {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementReset>;

    /// The statement of that text, prepared once and kept; nothing when it does not prepare. Call under the lock.
    Statement prepare(std::string_view sql) const;
    void close();
    /// Runs a statement of the cache that returns no rows; false when it fails.
    bool step_once(std::string_view sql);
    /// The body of `create`, inside its transaction.
    std::optional<StoredAccount> insert_account(const NewAccount& account);
    std::optional<std::string> execute(const char* sql);
    std::optional<std::string> add_missing_columns();
    std::optional<StoredAccount> find_where(const char* condition, std::string_view text, std::int64_t number) const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    mutable std::recursive_mutex mutex_;
    mutable std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

} // namespace devserver
