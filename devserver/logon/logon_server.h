#pragma once

#include "devserver/common/packet_service.h"
#include "devserver/data/account_store.h"
#include "devserver/data/provider_tokens.h"
#include "devserver/data/scenario.h"
#include "devserver/data/sms_outbox.h"
#include "devserver/room/room_directory.h"

#include "core/net/logon_records.h"

#include <cstdint>
#include <mutex>
#include <set>

namespace devserver {

/// What a new account gets.
inline constexpr std::int64_t kNewAccountGold = 2000;

/// The logon server: one logon record per connection (guest, account, registration, WeChat or phone code),
/// answered by the user's record, the version check and the server list, or by a failure. The client closes
/// the connection after either; a second logon record on it closes it here. Its connections may be served on
/// several threads at once.
class LogonService final : public PacketService {
public:
    /// With `unpadded_records` every record whose size the protocol leaves open ends after its last text's NUL.
    LogonService(const Scenario& scenario, AccountStore& accounts, SmsOutbox& sms, ProviderTokens& tokens,
                 const RoomDirectory& rooms, bool unpadded_records = false);

    void on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) override;
    void on_closed(const ConnectionPtr& connection) override;

private:
    /// The account the record names, or a failure already sent.
    std::optional<StoredAccount> guest(PacketConnection& connection, wire_bytes payload);
    std::optional<StoredAccount> account(PacketConnection& connection, wire_bytes payload);
    std::optional<StoredAccount> registration(PacketConnection& connection, wire_bytes payload);
    std::optional<StoredAccount> provider(PacketConnection& connection, wire_bytes payload);

    void refuse(PacketConnection& connection, std::uint32_t code, std::string_view text);
    void send_success(PacketConnection& connection, const StoredAccount& account);
    void send_server_list(PacketConnection& connection);

    const Scenario& scenario_;
    AccountStore& accounts_;
    SmsOutbox& sms_;
    ProviderTokens& tokens_;
    const RoomDirectory& rooms_;
    bool unpadded_records_;
    bool answered(std::uint32_t connection_id) const;

    mutable std::mutex mutex_;         // guards answered_
    std::set<std::uint32_t> answered_; // connections that had their logon
    std::mutex guests_mutex_;
};

} // namespace devserver
