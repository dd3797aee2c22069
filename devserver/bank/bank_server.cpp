/*
 * Answers bank packets in two kinds: a query reads one balance, a transfer moves gold between
 * purse and bank. Each handler checks the record first, then the account, and ends at the first
 * refusal, so nothing moves until every check has passed. The account store holds the balances,
 * and the room directory both blocks transfers for seated players and hears of the new purse
 * afterwards.
 */
#include "devserver/bank/bank_server.h"

#include "devserver/common/client_checks.h"
#include "devserver/common/gbk_text.h"
#include "devserver/common/log.h"

namespace devserver {

void BankService::on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) {
    if (command.main == MDM_GB_BANK && command.sub == SUB_GB_QUERY_GOLD) {
        on_query(*connection, payload);
    } else if (command.main == MDM_GB_BANK && command.sub == SUB_GB_TRANSFER_GOLD) {
        on_transfer(*connection, payload);
    } else {
        // An unexpected command ends the connection, while a refused request only gets a failure
        // record and leaves it open.
        log_line("bank: connection %u sent (%u, %u), which no client sends here",
                 connection->id(),
                 command.main,
                 command.sub);
        connection->close();
    }
}

void BankService::refuse(PacketConnection& connection, std::uint32_t code, std::string_view text) {
    log_line("bank: connection %u refused (%u)", connection.id(), code);
    // The text is converted to GBK before it is written. If no payload can be built, the refusal
    // is logged but nothing is sent.
    if (auto payload = write_bank_failure(code, gbk_of(text))) {
        connection.send(MDM_GB_BANK_REPLY, SUB_GB_FAILURE, payload->bytes());
    }
}

void BankService::on_query(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GB_QueryGold> query = read_query_gold(payload);
    // Reserved bytes must be zero and the kind must be one of the two known ones, so the choice of
    // value below can treat anything but carried as bank.
    if (!query || !all_zero(query->reserved) ||
        (query->gold_kind != BANK_GOLD_BANK && query->gold_kind != BANK_GOLD_CARRIED)) {
        refuse(connection, BANK_ERROR_BAD_RECORD, "请求数据错误");
        return;
    }
    const std::optional<StoredAccount> account = accounts_.find_by_id(static_cast<std::int32_t>(query->user_id));
    if (!account) {
        refuse(connection, BANK_ERROR_NO_ACCOUNT, "用户不存在");
        return;
    }
    const CMD_GB_GoldInfo info{.user_id = query->user_id,
                               .gold_kind = query->gold_kind,
                               .value = query->gold_kind == BANK_GOLD_CARRIED ? account->gold : account->bank_gold};
    connection.send_record(MDM_GB_BANK_REPLY, SUB_GB_GOLD_INFO, info);
}

void BankService::on_transfer(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GB_TransferGold> transfer = read_transfer_gold(payload);
    // Exactly one flag must be 1: (1, 0) deposits and (0, 1) withdraws, while (0, 0) and (1, 1)
    // fail on the sum. The separate limits refuse larger values whose sum would still come to 1.
    if (!transfer || transfer->deposit + transfer->withdraw != 1 || transfer->deposit > 1 || transfer->withdraw > 1) {
        refuse(connection, BANK_ERROR_BAD_RECORD, "请求数据错误");
        return;
    }
    const auto user_id = static_cast<std::int32_t>(transfer->user_id);
    const std::optional<StoredAccount> account = accounts_.find_by_id(user_id);
    if (!account) {
        refuse(connection, BANK_ERROR_NO_ACCOUNT, "用户不存在");
        return;
    }
    // The record carries the digest twice and both copies must equal the stored one. This comes
    // before the amount and table checks, so their answers go only to a sender who knows the
    // digest.
    if (wire::text_of(transfer->password_md5) != account->password_md5 ||
        wire::text_of(transfer->password_md5_again) != account->password_md5) {
        refuse(connection, BANK_ERROR_PASSWORD, "密码错误");
        return;
    }
    // A negative amount would turn a deposit into a withdrawal, so the direction comes from the
    // flags alone.
    if (transfer->amount <= 0) {
        refuse(connection, BANK_ERROR_AMOUNT, "请输入正确的金额");
        return;
    }
    if (rooms_.seated_anywhere(user_id)) {
        refuse(connection, BANK_ERROR_AT_TABLE, "请先离开游戏桌再使用银行");
        return;
    }
    const bool deposit = transfer->deposit == 1;
    const auto moved = accounts_.transfer_gold(user_id, transfer->amount, deposit);
    // The store has the last word on the balances: it returns either a refusal or both new
    // balances. Any refusal other than a missing account is reported as too little gold on the
    // side being drawn from.
    if (const TransferRefusal* refusal = std::get_if<TransferRefusal>(&moved)) {
        if (*refusal == TransferRefusal::no_account) {
            refuse(connection, BANK_ERROR_NO_ACCOUNT, "用户不存在");
        } else {
            refuse(connection, BANK_ERROR_NOT_ENOUGH, deposit ? "携带的金币不足" : "银行存款不足");
        }
        return;
    }
    const GoldBalances& balances = std::get<GoldBalances>(moved);
    log_line("bank: user %d %s %lld: carries %lld, bank %lld",
             user_id,
             deposit ? "deposits" : "draws",
             static_cast<long long>(transfer->amount),
             static_cast<long long>(balances.carried),
             static_cast<long long>(balances.bank));
    // A deposit answers (carried, bank), a withdrawal (bank, carried).
    const CMD_GB_TransferDone done{.direction = deposit ? BANK_TRANSFER_DEPOSIT : BANK_TRANSFER_WITHDRAW,
                                   .first_value = deposit ? balances.carried : balances.bank,
                                   .second_value = deposit ? balances.bank : balances.carried};
    connection.send_record(MDM_GB_BANK_REPLY, SUB_GB_TRANSFER_DONE, done);
    // Told only after a successful move, with the purse balance the store returned, so the rooms
    // do not keep an outdated figure.
    rooms_.gold_changed(user_id, balances.carried);
}

} // namespace devserver
