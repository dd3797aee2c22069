/*
 * Asks the bank server for balances and transfers, one request per connection, and passes the
 * answers to an attached panel. A request is first only stored as an action; the connect event
 * turns it into a record, sends it and clears the action, so the action must be set before
 * connecting. Replies arrive through the socket's receive event, are decoded by their sub number
 * and become panel calls. Client and panel point at each other, and set_callback changes both ends
 * together.
 */
#include "core/clients/game_aux.h"

#include "core/tools/class_tools.h"
#include "engine/base/log.h"

class_game_aux_callback::~class_game_aux_callback() {
    if (m_aux != nullptr) {
        m_aux->set_callback(nullptr);
    }
}

class_game_aux::class_game_aux(class_game_aux_host& host) : m_host(host) { m_socket.set_socket_callback(this); }

// Closes the socket and unties the panel, whose own destructor would otherwise call into a
// destroyed client.
class_game_aux::~class_game_aux() {
    m_socket.socket_close();
    set_callback(nullptr);
}

// Keeps the link one to one: the old panel loses its pointer here first, and a panel still tied to
// another client is taken from that client, so neither destructor follows a stale pointer.
void class_game_aux::set_callback(class_game_aux_callback* callback) {
    if (m_callback != nullptr && m_callback->m_aux == this) {
        m_callback->m_aux = nullptr;
    }
    m_callback = callback;
    if (callback != nullptr) {
        if (callback->m_aux != nullptr && callback->m_aux != this) {
            callback->m_aux->set_callback(nullptr);
        }
        callback->m_aux = this;
    }
}

int class_game_aux::init_game_aux(std::string address, int port, class_game_aux_callback* callback) {
    m_address = std::move(address);
    m_port = port;
    set_callback(callback);
    body_gold = -1;
    bank_gold = -1;
    action = AUX_ACTION_NONE;
    return 1;
}

void class_game_aux::ask_body_gold() { request(AUX_ACTION_ASK_BODY_GOLD, 0); }

void class_game_aux::ask_bank_gold() { request(AUX_ACTION_ASK_BANK_GOLD, 0); }

void class_game_aux::save_gold(long long amount) { request(AUX_ACTION_SAVE_GOLD, amount); }

void class_game_aux::get_gold(long long amount) { request(AUX_ACTION_GET_GOLD, amount); }

void class_game_aux::request(int next_action, long long amount) {
    // The old connection goes before the new action is stored, and the action and amount must
    // stand before connect(), because on_socket_connect builds the record from them.
    close();
    set_action(next_action);
    if (next_action == AUX_ACTION_SAVE_GOLD || next_action == AUX_ACTION_GET_GOLD) {
        set_tran_gold(amount);
    }
    connect();
}

void class_game_aux::connect() {
    if (!m_socket.socket_connect(m_address, m_port)) {
        // A connection that never starts would never report: the panel hears of it now.
        engine::log("bank: cannot connect to \"%s\":%d", m_address.c_str(), m_port);
        action = AUX_ACTION_NONE;
        report_error(kBankConnectFailedText);
    }
}

void class_game_aux::report_error(const std::string& text) {
    if (m_callback != nullptr) {
        m_callback->on_notice_error(text);
    }
}

void class_game_aux::on_socket_connect(int code) {
    if (code != 0) {
        report_error(kBankConnectFailedText);
        return;
    }
    const struct_global_user_data& self = m_host.self_user();
    const auto user_id = static_cast<std::uint32_t>(self.user_id);
    switch (action) {
        case AUX_ACTION_ASK_BODY_GOLD:
        case AUX_ACTION_ASK_BANK_GOLD: {
            CMD_GB_QueryGold query{.user_id = user_id,
                                   .gold_kind = static_cast<std::uint16_t>(
                                       action == AUX_ACTION_ASK_BODY_GOLD ? BANK_GOLD_CARRIED : BANK_GOLD_BANK)};
            m_socket.send_data(MDM_GB_BANK, SUB_GB_QUERY_GOLD, reinterpret_cast<unsigned char*>(&query), sizeof query);
            break;
        }
        case AUX_ACTION_SAVE_GOLD:
        case AUX_ACTION_GET_GOLD: {
            // The same record serves both directions; the flag is true for a deposit and false for
            // a withdrawal.
            CMD_GB_TransferGold transfer =
                write_transfer_gold(user_id, action == AUX_ACTION_SAVE_GOLD, transfer_amount, self.password_md5);
            m_socket.send_data(
                MDM_GB_BANK, SUB_GB_TRANSFER_GOLD, reinterpret_cast<unsigned char*>(&transfer), sizeof transfer);
            break;
        }
        default:
            break;
    }
    // Cleared once sent, so another connection without a new request sends nothing.
    action = AUX_ACTION_NONE;
}

void class_game_aux::on_socket_close(int code) { engine::log("网络关闭状态：%d", code); }

void class_game_aux::on_socket_receive(int main, int sub, unsigned char* data, int size) {
    if (main != MDM_GB_BANK_REPLY) {
        return;
    }
    // A reply too short for its fields is dropped; the connection stays for the next request to close.
    if (!on_reply(sub, wire::payload_of(data, size))) {
        engine::log("bank: dropped mainid=%d, subid=%d, size=%d: too short", main, sub, size);
    }
}

// Returns false only for a reply that cannot be read; unknown sub numbers, unknown gold kinds and
// replies without a panel still count as handled.
bool class_game_aux::on_reply(int sub, wire_bytes payload) {
    switch (sub) {
        case SUB_GB_GOLD_INFO: {
            const auto info = read_gold_info(payload);
            if (!info) {
                return false;
            }
            if (info->gold_kind == BANK_GOLD_CARRIED) {
                body_gold = info->value;
                if (m_callback != nullptr) {
                    m_callback->on_notice_gold(info->value);
                }
            } else if (info->gold_kind == BANK_GOLD_BANK) {
                bank_gold = info->value;
                if (m_callback != nullptr) {
                    m_callback->on_notice_bank_gold(info->value);
                }
            }
            return true;
        }
        case SUB_GB_TRANSFER_DONE: {
            const auto done = read_transfer_done(payload);
            if (!done) {
                return false;
            }
            if (m_callback == nullptr) {
                return true;
            }
            // The two values swap meaning with the direction: a deposit reply has the carried gold
            // first, a withdrawal reply the bank balance. A withdrawal with 900 and 150 reaches
            // the panel as 150 carried and 900 in the bank.
            if (done->direction == BANK_TRANSFER_DEPOSIT) {
                m_callback->on_notice_tran_gold(done->first_value, done->second_value);
            } else if (done->direction == BANK_TRANSFER_WITHDRAW) {
                m_callback->on_notice_tran_gold(done->second_value, done->first_value);
            }
            return true;
        }
        case SUB_GB_FAILURE: {
            const auto failure = read_bank_failure(payload);
            if (!failure) {
                return false;
            }
            // The server's text is GBK, while the panel's contract asks for UTF-8.
            report_error(class_tools::gbk2utf(failure->text, true));
            return true;
        }
        default:
            return true;
    }
}
