#pragma once
// The records of the bank server: the client asks for a balance or moves gold between its purse and the bank.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/wire_records.h"

inline constexpr std::uint16_t MDM_GB_BANK = 4;       // requests
inline constexpr std::uint16_t MDM_GB_BANK_REPLY = 7; // answers
inline constexpr std::uint16_t SUB_GB_QUERY_GOLD = 116;
inline constexpr std::uint16_t SUB_GB_TRANSFER_GOLD = 117;
inline constexpr std::uint16_t SUB_GB_GOLD_INFO = 116;
inline constexpr std::uint16_t SUB_GB_TRANSFER_DONE = 117;
inline constexpr std::uint16_t SUB_GB_FAILURE = 103;

/// Which balance a query or an answer names.
enum bank_gold_kind : std::uint16_t {
    BANK_GOLD_BANK = 0,
    BANK_GOLD_CARRIED = 1,
};

/// The direction of a finished transfer. A deposit answers (carried, bank), a withdrawal (bank, carried).
enum bank_transfer_direction : std::uint32_t {
    BANK_TRANSFER_DEPOSIT = 1,
    BANK_TRANSFER_WITHDRAW = 0x10000,
};

/// Codes of a refused bank request.
enum bank_error_code : std::uint32_t {
    BANK_ERROR_NO_ACCOUNT = 1,
    BANK_ERROR_PASSWORD = 2,
    BANK_ERROR_AMOUNT = 3,
    BANK_ERROR_NOT_ENOUGH = 4,
    BANK_ERROR_AT_TABLE = 5,
    BANK_ERROR_BAD_RECORD = 6,
};

#pragma pack(push, 1)

/// (4, 116) ask for a balance, 16 bytes.
struct CMD_GB_QueryGold {
    std::uint32_t user_id{};
    std::uint16_t gold_kind{}; // bank_gold_kind
    std::uint8_t reserved[10]{};
};

/// (4, 117) deposit or withdraw, 112 bytes; exactly one of the two flags is 1.
struct CMD_GB_TransferGold {
    std::uint32_t user_id{};
    std::uint16_t deposit{};
    std::uint16_t withdraw{};
    std::int64_t amount{};
    char password_md5[33]{};
    char password_md5_again[63]{};
};

/// (7, 116) a balance, 16 bytes.
struct CMD_GB_GoldInfo {
    std::uint32_t user_id{};
    std::uint16_t gold_kind{};
    std::uint16_t reserved{};
    std::int64_t value{};
};

/// (7, 117) a finished transfer, 24 bytes.
struct CMD_GB_TransferDone {
    std::uint32_t direction{};
    std::uint32_t reserved{};
    std::int64_t first_value{};
    std::int64_t second_value{};
};

/// (7, 103) a refusal: the code, then the text; the payload's last byte is taken as the text's terminator.
struct CMD_GB_Failure {
    std::uint32_t error_code{};
};

#pragma pack(pop)

static_assert(sizeof(CMD_GB_QueryGold) == 16);
static_assert(offsetof(CMD_GB_QueryGold, gold_kind) == 4);
static_assert(sizeof(CMD_GB_TransferGold) == 112);
static_assert(offsetof(CMD_GB_TransferGold, deposit) == 4);
static_assert(offsetof(CMD_GB_TransferGold, withdraw) == 6);
static_assert(offsetof(CMD_GB_TransferGold, amount) == 8);
static_assert(offsetof(CMD_GB_TransferGold, password_md5) == 16);
static_assert(offsetof(CMD_GB_TransferGold, password_md5_again) == 49);
static_assert(sizeof(CMD_GB_GoldInfo) == 16);
static_assert(offsetof(CMD_GB_GoldInfo, gold_kind) == 4);
static_assert(offsetof(CMD_GB_GoldInfo, value) == 8);
static_assert(sizeof(CMD_GB_TransferDone) == 24);
static_assert(offsetof(CMD_GB_TransferDone, first_value) == 8);
static_assert(offsetof(CMD_GB_TransferDone, second_value) == 16);
static_assert(sizeof(CMD_GB_Failure) == 4);

struct bank_failure {
    std::uint32_t code = 0;
    std::string text; // GBK
};

// Readers of what the client sends: exact sizes, both digests with their NUL.
std::optional<CMD_GB_QueryGold> read_query_gold(wire_bytes payload);
std::optional<CMD_GB_TransferGold> read_transfer_gold(wire_bytes payload);

// Readers of what the bank server sends (docs/reading-rule.md); bytes behind a record are not read.
std::optional<CMD_GB_GoldInfo> read_gold_info(wire_bytes payload);         // at least 16 bytes
std::optional<CMD_GB_TransferDone> read_transfer_done(wire_bytes payload); // at least 24 bytes
/// At least 5 bytes; the text runs from offset 4 to the last byte, which is taken as its terminator.
std::optional<bank_failure> read_bank_failure(wire_bytes payload);

// Writers.
CMD_GB_TransferGold write_transfer_gold(std::uint32_t user_id, bool deposit, std::int64_t amount,
                                        std::string_view password_md5);
/// Nothing when the text holds a NUL or does not fit a packet.
std::optional<wire_payload> write_bank_failure(std::uint32_t code, std::string_view text);
