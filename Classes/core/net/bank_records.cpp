/*
 * Turns the bank server's records into structs and back. Requests must match their record's size
 * exactly, while answers are read from the front and may carry extra bytes. A refusal is the one
 * record here with text behind it, so its reader and writer handle that tail themselves.
 */
#include "core/net/bank_records.h"

std::optional<CMD_GB_QueryGold> read_query_gold(wire_bytes payload) {
    return wire::read_exact<CMD_GB_QueryGold>(payload);
}

std::optional<CMD_GB_TransferGold> read_transfer_gold(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GB_TransferGold>(payload);
    // Each digest needs its NUL so that it can be read as a C string; whether the two are equal is
    // not compared here.
    return r && wire::all_terminated(r->password_md5, r->password_md5_again) ? r : std::nullopt;
}

std::optional<CMD_GB_GoldInfo> read_gold_info(wire_bytes payload) { return wire::read_front<CMD_GB_GoldInfo>(payload); }

std::optional<CMD_GB_TransferDone> read_transfer_done(wire_bytes payload) {
    return wire::read_front<CMD_GB_TransferDone>(payload);
}

std::optional<bank_failure> read_bank_failure(wire_bytes payload) {
    const auto head = wire::read_front<CMD_GB_Failure>(payload);
    // A 9-byte payload leaves 5 bytes behind the code: 4 of text and the terminator.
    if (!head || payload.size() < sizeof(CMD_GB_Failure) + 1) {
        return std::nullopt;
    }
    return bank_failure{
        head->error_code,
        wire::read_counted_text(payload, sizeof(CMD_GB_Failure), payload.size() - sizeof(CMD_GB_Failure))};
}

CMD_GB_TransferGold write_transfer_gold(std::uint32_t user_id, bool deposit, std::int64_t amount,
                                        std::string_view password_md5) {
    CMD_GB_TransferGold r{.user_id = user_id,
                          .deposit = static_cast<std::uint16_t>(deposit ? 1 : 0),
                          .withdraw = static_cast<std::uint16_t>(deposit ? 0 : 1),
                          .amount = amount};
    wire::set_text(r.password_md5, password_md5);
    wire::set_text(r.password_md5_again, password_md5);
    return r;
}

std::optional<wire_payload> write_bank_failure(std::uint32_t code, std::string_view text) {
    wire_payload payload;
    const CMD_GB_Failure head{.error_code = code};
    payload.append_record(head);
    // A text that does not fit may leave the local payload half built, but it is dropped with the
    // return.
    if (text.find('\0') != std::string_view::npos || !payload.append(text.data(), static_cast<int>(text.size())) ||
        !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}
