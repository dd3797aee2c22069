#pragma once
// The client of the bank server, where a player keeps gold apart from the gold he carries. One request per
// connection: every request closes any earlier connection, connects, sends the request as soon as the connection
// stands and reports the answer to its callback (the bank panel). The lobby's main layer pumps it every 0.01 s;
// the user it asks for comes from its host.
//
// Contract: engine thread only; callbacks come from inside update(), except a connection that cannot even be
// started, which is reported at once.
#include <cstdint>
#include <string>

#include "core/data/global_user_data.h"
#include "core/net/bank_records.h"
#include "core/net/game_socket.h"

class class_game_aux;

class class_game_aux_callback {
public:
    virtual void on_notice_gold(long long carried) = 0;
    virtual void on_notice_bank_gold(long long bank) = 0;
    /// After a deposit or a withdrawal: the gold carried and the bank balance.
    virtual void on_notice_tran_gold(long long carried, long long bank) = 0;
    /// UTF-8.
    virtual void on_notice_error(std::string text) = 0;

protected:
    class_game_aux_callback() = default;
    /// Forgets itself at the bank client, so that a late answer never reaches a destroyed panel.
    ~class_game_aux_callback();
    class_game_aux_callback(const class_game_aux_callback&) = delete;
    class_game_aux_callback& operator=(const class_game_aux_callback&) = delete;

private:
    friend class class_game_aux;
    class_game_aux* m_aux = nullptr;
};

/// What the bank client reads of the rest of the client: the user whose id and stored password digest go with
/// every request.
class class_game_aux_host {
public:
    virtual ~class_game_aux_host() = default;
    virtual const struct_global_user_data& self_user() = 0;
};

/// What the next connection asks for.
enum game_aux_action : int {
    AUX_ACTION_NONE = 0,
    AUX_ACTION_ASK_BODY_GOLD = 1,
    AUX_ACTION_ASK_BANK_GOLD = 2,
    AUX_ACTION_SAVE_GOLD = 3,
    AUX_ACTION_GET_GOLD = 4,
};

inline constexpr const char* kBankConnectFailedText = "网络连接异常，请重试";
inline constexpr int kDefaultBankPort = 9003;

class class_game_aux final : public class_game_socket_callback {
public:
    explicit class_game_aux(class_game_aux_host& host);
    ~class_game_aux();
    class_game_aux(const class_game_aux&) = delete;
    class_game_aux& operator=(const class_game_aux&) = delete;

    /// Stores them and forgets the balances; does not connect. Returns 1.
    int init_game_aux(std::string address, int port, class_game_aux_callback* callback);
    void ask_body_gold();
    void ask_bank_gold();
    /// Deposits `amount`, authorised with the user's password digest.
    void save_gold(long long amount);
    /// Withdraws `amount`.
    void get_gold(long long amount);
    void update() { m_socket.update(); }

    void connect();
    void close() { m_socket.socket_close(); }
    void set_action(int action) { this->action = action; }
    void set_tran_gold(long long amount) { transfer_amount = amount; }
    void set_callback(class_game_aux_callback* callback);
    class_game_aux_callback* get_callback() const { return m_callback; }

    /// The last carried gold and bank balance reported; -1 until reported.
    std::int64_t body_gold = -1;
    std::int64_t bank_gold = -1;
    std::int64_t transfer_amount = 0;
    int action = AUX_ACTION_NONE;

private:
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override;

    void request(int action, long long amount);
    bool on_reply(int sub, wire_bytes payload);
    void report_error(const std::string& text);

    class_game_aux_host& m_host;
    class_game_socket m_socket;
    std::string m_address;
    int m_port = 0;
    class_game_aux_callback* m_callback = nullptr;
};

/// The one bank client of the app, over the global data; the lobby, whose bank panel drives it, defines it.
extern class_game_aux g_the_game_aux;
