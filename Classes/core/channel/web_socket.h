#pragma once
// The client of the WebSocket JSON service that the lobby and the games use for friends, lobby chat, the prize
// exchange, the prop market, rankings, avatar addresses, game records and the user's live counters.
//
// It logs on as soon as a connection opens, queues every received text and handles one queued message per
// `update`: a few commands it handles itself, and every command is then offered to the one listener registered
// under its name. While allowed it reconnects by itself every 5 s.
//
// Contract:
//  - Engine thread only; the engine WebSocket reports on the engine thread too.
//  - A text that is not JSON, or not an object with a string "cmd", is logged and dropped. In a built-in
//    command a missing member, or one of another type (which is logged), reads as empty or zero.
//  - The registry holds listeners weakly: one destroyed while registered is never called.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/channel/ws_callback.h"
#include "core/data/ws_link.h"
#include "engine/base/ref.h"
#include "engine/net/web_socket.h"

/// Posted with a `NotifyData` of type -1 whose data is the new `struct_broadcast_data`.
inline constexpr const char* kMsgUpdateNewBroadcast = "MSG_UPDATE_NEW_BROADCAST";

/// The question shown when the service says that this account logged on elsewhere.
inline constexpr const char* kWsReloginQuestion = "您的帐号在其他设备登录，是否重新登录？";

class class_web_socket : public engine::Ref, public engine::WebSocketDelegate, public class_ws_link {
public:
    static constexpr float kReconnectSeconds = 5.0f;

    class_web_socket() = default;
    ~class_web_socket() override;
    class_web_socket(const class_web_socket&) = delete;
    class_web_socket& operator=(const class_web_socket&) = delete;

    /// Closes the current connection (its close is awaited in the background), empties the queue, allows
    /// reconnecting and connects anew to the global data's `ws_address`.
    void init();
    /// The reconnect step, then at most one queued message. The 5-s step that connects anew ends the tick;
    /// without a connection nothing is handled (what a closed connection left queued goes with its `init`).
    void update(float dt);
    /// Sends the player's position ("reportpos") when a connection exists.
    void ReportPosition() override;

    /// Sets the listener of `cmd` (null leaves a null entry), replacing any earlier one.
    void AddCallback(std::string cmd, IWSCallBack* listener);
    /// Removes the entry of `cmd` only when it holds `listener`.
    void DelCallback(std::string cmd, IWSCallBack* listener);
    void ClearCallback();
    /// The prop market: "sellpm", "buypm", "pmhis", "pmlist".
    void SetWSCallBack(IWSCallBack* listener);
    /// Rankings: "rankgold", "rankweek", "rankaward", "getaward".
    void SetWSRankCallBack(IWSCallBack* listener);
    /// The prize exchange: "dhconfig", "dhgift", "getaddr", "modaddr", "dhhis".
    void SetWSMissionCallBack(IWSCallBack* listener);
    /// The 18 friend commands.
    void SetWSFriendCallBack(IWSCallBack* listener);

    /// The relogin question's confirming button.
    void on_btn_relogin(int tag, void* data);

    /// Drops every connection at once, without callbacks, empties the queue and stops reconnecting (`init`
    /// starts again). For leaving the service for good.
    void shutdown();

    // class_ws_link
    bool ws_connected() const override { return m_pWebSocket != nullptr; }
    /// Writes one text frame on the current connection; nothing while there is none or it is not open yet.
    void ws_send_text(const std::string& text) override;

    /// The current connection, null when none.
    engine::WebSocket* web_socket() const { return m_pWebSocket; }
    bool reconnect_allowed() const { return m_bReconnect; }
    std::size_t queued_messages() const { return m_dequeMessage.size(); }

    // engine::WebSocketDelegate
    void on_open(engine::WebSocket* socket) override;
    void on_message(engine::WebSocket* socket, const std::string& text) override;
    void on_error(engine::WebSocket* socket, engine::WebSocketError error) override;
    void on_close(engine::WebSocket* socket) override;

private:
    struct registered_listener {
        IWSCallBack* listener = nullptr;
        std::weak_ptr<void> life;
    };

    void handle_next();
    void handle_message(const std::string& text);
    /// The built-in handling of `cmd`. For "userdata" and "notice", points `value` at that object, or sets it
    /// to nullptr when the message has none.
    void handle_builtin(const std::string& cmd, const std::string& text, rapidjson::Document& doc,
                        rapidjson::Value*& value);
    void handle_relogin();
    void handle_user_data(rapidjson::Document& doc);
    void handle_notice(rapidjson::Document& doc);
    void handle_heart(rapidjson::Document& doc, const std::string& text);
    void handle_game_history(rapidjson::Document& doc);
    void handle_lobby_chat(rapidjson::Document& doc);
    void dispatch(const std::string& cmd, rapidjson::Document& doc, rapidjson::Value& value);
    void set_callbacks(const std::vector<const char*>& cmds, IWSCallBack* listener);
    void forget(engine::WebSocket* socket);

    engine::WebSocket* m_pWebSocket = nullptr; ///< the current connection, owned by `m_sockets`
    bool m_bReconnect = true;
    std::deque<std::string> m_dequeMessage;
    std::map<std::string, registered_listener> m_mapCallback;
    float m_fReconnectTime = 0;
    /// Every WebSocket whose close has not arrived yet, the current one included.
    std::vector<std::unique_ptr<engine::WebSocket>> m_sockets;
    bool m_bLinked = false; ///< registered as the global data's WebSocket link
};

extern class_web_socket g_the_web_socket;
