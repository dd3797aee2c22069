#pragma once

#include "devserver/common/packet_service.h"
#include "devserver/data/account_store.h"
#include "devserver/room/room_directory.h"

#include "core/net/bank_records.h"

namespace devserver {

/// The bank server: balances on request, and moves between purse and bank for a player who gives the right
/// password digest and sits at no table. The client opens one connection per request; several are served alike.
class BankService final : public PacketService {
public:
    BankService(AccountStore& accounts, const RoomDirectory& rooms) : accounts_(accounts), rooms_(rooms) {}

    void on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) override;
    void on_closed(const ConnectionPtr&) override {}

private:
    void on_query(PacketConnection& connection, wire_bytes payload);
    void on_transfer(PacketConnection& connection, wire_bytes payload);
    void refuse(PacketConnection& connection, std::uint32_t code, std::string_view text);

    AccountStore& accounts_;
    const RoomDirectory& rooms_;
};

} // namespace devserver
