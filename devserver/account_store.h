#pragma once

#include "devserver/scenario.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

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
    std::string password_md5;  ///< 32 lowercase hex
    std::string nickname;      ///< UTF-8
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
};

/// The accounts of the devserver, kept in SQLite in its data directory so that they survive a restart.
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
    std::vector<std::int32_t> friends_of(std::int32_t id) const;
    int count() const;

private:
    std::optional<std::string> execute(const char* sql);

    sqlite3* db_ = nullptr;
};

}  // namespace devserver
