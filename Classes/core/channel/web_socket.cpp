#include "core/channel/web_socket.h"

#include <algorithm>
#include <utility>

#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/global_data.h"
#include "engine/base/log.h"

class_web_socket g_the_web_socket;

namespace {

// Ticks of 0.01 s add up to a little less than 5 s in single precision.
constexpr float kTimerSlack = 1e-3f;

const std::vector<const char*> kMarketCommands = {"sellpm", "buypm", "pmhis", "pmlist"};
const std::vector<const char*> kRankCommands = {"rankgold", "rankweek", "rankaward", "getaward"};
const std::vector<const char*> kExchangeCommands = {"dhconfig", "dhgift", "getaddr", "modaddr", "dhhis"};
const std::vector<const char*> kFriendCommands = {"find4num",
                                                  "findid",
                                                  "add4num",
                                                  "addid",
                                                  "addreq",
                                                  "opreq",
                                                  "delf",
                                                  "flist",
                                                  "finfo",
                                                  "goodbad",
                                                  "fchat",
                                                  "fsound",
                                                  "fstat",
                                                  "fnew",
                                                  "reqchat",
                                                  "finvite",
                                                  "reqgamedata",
                                                  "sendgift"};

} // namespace

class_web_socket::~class_web_socket() {
    // The global channel goes when the library unloads, possibly after the global data: it must not touch it
    // then, and nothing reports a position any more.
    if (m_bLinked && this != &g_the_web_socket) g_the_global_data.set_ws_link(nullptr);
}

void class_web_socket::init() {
    g_the_global_data.set_ws_link(this);
    m_bLinked = true;
    if (m_pWebSocket) {
        m_bReconnect = false;
        m_pWebSocket->close();
        m_pWebSocket = nullptr;
    }
    m_dequeMessage.clear();
    m_bReconnect = true;
    auto socket = std::make_unique<engine::WebSocket>(this);
    engine::WebSocket* opening = socket.get();
    m_sockets.push_back(std::move(socket));
    m_pWebSocket = opening;
    engine::log("class_web_socket connect %s", g_the_global_data.ws_address.c_str());
    opening->open(g_the_global_data.ws_address);
}

void class_web_socket::shutdown() {
    m_bReconnect = false;
    m_pWebSocket = nullptr;
    m_dequeMessage.clear();
    m_sockets.clear();
}

void class_web_socket::update(float dt) {
    m_fReconnectTime += dt;
    if (m_fReconnectTime + kTimerSlack >= kReconnectSeconds) {
        m_fReconnectTime = 0;
        if (m_bReconnect && !m_pWebSocket) {
            init();
            return;
        }
    }
    if (!m_pWebSocket) return;
    if (!m_dequeMessage.empty()) handle_next();
}

void class_web_socket::handle_next() {
    std::string text = std::move(m_dequeMessage.front());
    m_dequeMessage.pop_front();
    handle_message(text);
}

void class_web_socket::ReportPosition() {
    if (m_pWebSocket) ws_send_text(write_ws_position(g_the_global_data.get_self_position()));
}

void class_web_socket::ws_send_text(const std::string& text) {
    if (m_pWebSocket) m_pWebSocket->send(text);
}

void class_web_socket::on_open(engine::WebSocket* socket) {
    if (socket != m_pWebSocket) return;
    const struct_global_user_data& user = g_the_global_data.user_data;
    engine::log("class_web_socket open, login %d", user.user_id);
    socket->send(write_ws_login(user.user_id, user.password_md5));
}

void class_web_socket::on_message(engine::WebSocket* socket, const std::string& text) {
    if (socket != m_pWebSocket) return;
    engine::log("class_web_socket recv %s", text.c_str());
    m_dequeMessage.push_back(text);
}

void class_web_socket::on_error(engine::WebSocket* /*socket*/, engine::WebSocketError error) {
    engine::log("class_web_socket error %s", engine::to_string(error));
}

void class_web_socket::on_close(engine::WebSocket* socket) {
    if (socket == m_pWebSocket) {
        engine::log("class_web_socket closed");
        m_pWebSocket = nullptr;
    }
    forget(socket);
}

// Destroying the WebSocket from inside its own callback is allowed.
void class_web_socket::forget(engine::WebSocket* socket) {
    auto it = std::find_if(m_sockets.begin(),
                           m_sockets.end(),
                           [socket](const std::unique_ptr<engine::WebSocket>& each) { return each.get() == socket; });
    if (it != m_sockets.end()) m_sockets.erase(it);
}

void class_web_socket::handle_message(const std::string& text) {
    rapidjson::Document doc;
    std::string cmd;
    switch (read_ws_text(text, doc, cmd)) {
        case ws_text_kind::not_json:
            engine::log("websocket json parse error %s", text.c_str());
            return;
        case ws_text_kind::no_command:
            engine::log("websocket message without cmd %s", text.c_str());
            return;
        case ws_text_kind::message:
            break;
    }
    // The listeners of "userdata" and "notice" get that object, an empty one when it is missing.
    rapidjson::Value none;
    rapidjson::Value empty(rapidjson::kObjectType);
    rapidjson::Value* value = &none;
    handle_builtin(cmd, text, doc, value);
    if (value == nullptr) value = &empty;
    dispatch(cmd, doc, *value);
}

void class_web_socket::dispatch(const std::string& cmd, rapidjson::Document& doc, rapidjson::Value& value) {
    auto it = m_mapCallback.find(cmd);
    if (it == m_mapCallback.end()) {
        engine::log("no callback");
        return;
    }
    if (!it->second.listener || it->second.life.expired()) return;
    // The listener may change the registry from inside its handler.
    IWSCallBack* listener = it->second.listener;
    listener->OnWSMessage(cmd, doc, value);
}

void class_web_socket::AddCallback(std::string cmd, IWSCallBack* listener) {
    m_mapCallback[std::move(cmd)] = {listener, listener ? listener->ws_life_token() : std::weak_ptr<void>()};
}

void class_web_socket::DelCallback(std::string cmd, IWSCallBack* listener) {
    auto it = m_mapCallback.find(cmd);
    if (it == m_mapCallback.end() || it->second.listener != listener) return;
    if (listener) {
        // The same address may hold a newer listener than the one registered.
        std::weak_ptr<void> token = listener->ws_life_token();
        if (token.owner_before(it->second.life) || it->second.life.owner_before(token)) return;
    }
    m_mapCallback.erase(it);
}

void class_web_socket::ClearCallback() { m_mapCallback.clear(); }

void class_web_socket::set_callbacks(const std::vector<const char*>& cmds, IWSCallBack* listener) {
    for (const char* cmd : cmds) AddCallback(cmd, listener);
}

void class_web_socket::SetWSCallBack(IWSCallBack* listener) { set_callbacks(kMarketCommands, listener); }

void class_web_socket::SetWSRankCallBack(IWSCallBack* listener) { set_callbacks(kRankCommands, listener); }

void class_web_socket::SetWSMissionCallBack(IWSCallBack* listener) { set_callbacks(kExchangeCommands, listener); }

void class_web_socket::SetWSFriendCallBack(IWSCallBack* listener) { set_callbacks(kFriendCommands, listener); }

void class_web_socket::on_btn_relogin(int /*tag*/, void* /*data*/) { init(); }
