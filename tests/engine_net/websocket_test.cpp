// The WebSocket client against a loopback echo server: messages both ways, every way a connection ends, and
// which callbacks may still come.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/net/web_socket.h"
#include "net_test_support.h"
#include "raw_http_server.h"
#include "websocket_echo_server.h"

namespace {

using engine::WebSocket;
using engine::WebSocketError;
using net_test::pump_until;
using Events = std::vector<std::string>;

/// Writes every callback into a log that outlives it; long messages are logged by their size.
class Recorder : public engine::WebSocketDelegate {
public:
    // The default argument is evaluated at each construction, so recorders made without a log
    // never share one. A test that destroys its recorder passes a log in and keeps a reference of
    // its own to read afterwards.
    explicit Recorder(std::shared_ptr<Events> log = std::make_shared<Events>()) : log_(std::move(log)) {}

    void on_open(WebSocket* socket) override { note(socket, "open"); }
    // messages keeps the full text for comparing, while the log entry shows it only up to 40
    // bytes; from 41 on it reads "message of 41". The limit counts bytes, not characters: the
    // login message with its two Chinese characters is 33 bytes long and is logged in full.
    void on_message(WebSocket* socket, const std::string& text) override {
        messages.push_back(text);
        note(socket, text.size() <= 40 ? "message " + text : "message of " + std::to_string(text.size()));
    }
    void on_error(WebSocket* socket, WebSocketError error) override {
        note(socket, std::string("error ") + engine::to_string(error));
    }
    void on_close(WebSocket* socket) override { note(socket, "close"); }

    const Events& events() const { return *log_; }
    // Looks at the last entry, so a callback that came after the close would turn this false
    // again. opened() looks at the first entry instead, and stays false for good once an error or
    // a close came first.
    bool closed() const { return !log_->empty() && log_->back() == "close"; }
    bool opened() const { return !log_->empty() && log_->front() == "open"; }

    std::vector<std::string> messages;
    WebSocket* last_socket = nullptr;
    bool off_engine_thread = false;

private:
    void note(WebSocket* socket, std::string what) {
        last_socket = socket;
        off_engine_thread = off_engine_thread || !engine::Director::instance().on_engine_thread();
        log_->push_back(std::move(what));
    }
    std::shared_ptr<Events> log_;
};

// With these limits a server that accepts the connection and never answers runs into the handshake
// timeout after about 300 ms, well below the 2000 ms allowed for connecting.
constexpr WebSocket::Timeouts kShortTimeouts{.connect = std::chrono::milliseconds(2000),
                                             .handshake = std::chrono::milliseconds(300),
                                             .idle = std::chrono::milliseconds(0)};

// GoogleTest builds a new fixture for each test, so the server's lists and its count of ended
// connections start afresh. A socket declared in a test body is destroyed before the fixture's
// members, so the recorder it points to outlives it.
class WebSocketTest : public net_test::NetTest {
protected:
    net_test::WebSocketEchoServer server;
    Recorder recorder;
};

TEST_F(WebSocketTest, EchoesTextAndClosesOnceOnTheEngineThread) {
    WebSocket socket(&recorder);
    EXPECT_EQ(socket.state(), WebSocket::State::Closed);
    ASSERT_TRUE(socket.open(server.url("/chat?user=7")));
    EXPECT_EQ(socket.state(), WebSocket::State::Connecting);
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    EXPECT_EQ(socket.state(), WebSocket::State::Open);

    ASSERT_TRUE(socket.send("{\"cmd\":\"login\",\"userid\":7} 中文"));
    ASSERT_TRUE(pump_until([&] { return recorder.messages.size() == 1; }));
    socket.close();
    EXPECT_EQ(socket.state(), WebSocket::State::Closing);
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    // Pumping on after the close gives a second close or a late message the chance to arrive; the
    // exact event list below would then fail.
    net_test::pump_steps(10);

    EXPECT_EQ(recorder.events(), (Events{"open", "message {\"cmd\":\"login\",\"userid\":7} 中文", "close"}));
    EXPECT_EQ(socket.state(), WebSocket::State::Closed);
    EXPECT_EQ(recorder.last_socket, &socket);
    EXPECT_FALSE(recorder.off_engine_thread);
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/chat?user=7"}));
    EXPECT_EQ(server.hosts(), (std::vector<std::string>{"127.0.0.1:" + std::to_string(server.port())}));
    EXPECT_EQ(server.received(), (std::vector<std::string>{"{\"cmd\":\"login\",\"userid\":7} 中文"}));
    EXPECT_FALSE(socket.send("late"));
}

TEST_F(WebSocketTest, ManyMessagesSentAtOnceArriveInOrder) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    std::vector<std::string> sent;
    for (int i = 0; i < 500; ++i) {
        sent.push_back("m" + std::to_string(i));
        ASSERT_TRUE(socket.send(sent.back()));
    }
    ASSERT_TRUE(pump_until([&] { return recorder.messages.size() == sent.size(); }));
    EXPECT_EQ(recorder.messages, sent);
    EXPECT_EQ(server.received(), sent);
}

TEST_F(WebSocketTest, CloseSendsWhatWasQueuedFirstAndReportsNoMoreMessages) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        sent.push_back(std::to_string(i) + std::string(500, '.'));
        ASSERT_TRUE(socket.send(sent.back()));
    }
    // Nothing has been pumped since the open, so the 200 messages, about 100 kB in all, may still
    // be waiting when close is called. They must all reach the server, yet their echoes must not
    // reach the recorder, which is why the event list holds no message.
    socket.close();
    EXPECT_FALSE(socket.send("after close"));
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    // The client's close and the end of the server's connection are seen separately. Reading
    // received() before the server is done could catch a list that is still growing.
    ASSERT_TRUE(pump_until([&] { return server.connections_ended() == 1; }));
    EXPECT_EQ(recorder.events(), (Events{"open", "close"}));
    const std::vector<std::string> received = server.received();
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST_F(WebSocketTest, MessagesLargerThanOneFrameArriveWhole) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    const std::string outgoing(300'000, 'q');
    ASSERT_TRUE(socket.send(outgoing));
    ASSERT_TRUE(socket.send("big:250000")); // answered in 250 frames
    ASSERT_TRUE(pump_until([&] { return recorder.messages.size() == 2; }));
    EXPECT_TRUE(recorder.messages[0] == outgoing);
    EXPECT_EQ(recorder.messages[1].size(), 250'000u);
    EXPECT_TRUE(recorder.messages[1] == net_test::big_message(250'000));
    // This literal checks the pattern without relying on big_message: 28 characters are the whole
    // alphabet and the first two letters of the next round.
    EXPECT_EQ(recorder.messages[1].substr(0, 28), "abcdefghijklmnopqrstuvwxyzab");
}

TEST_F(WebSocketTest, PeerClosingIsACloseWithoutError) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    socket.send("close");
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    net_test::pump_steps(10);
    EXPECT_EQ(recorder.events(), (Events{"open", "close"}));
    EXPECT_EQ(socket.state(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, DroppedConnectionIsAnErrorThenAClose) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    socket.send("drop");
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    net_test::pump_steps(10);
    EXPECT_EQ(recorder.events(), (Events{"open", "error connection lost", "close"}));
}

// Connecting fails: one error, then one close, and never an open.
TEST_F(WebSocketTest, FailedConnectionsReportAnErrorThenAClose) {
    net_test::RefusingPort refusing;
    net_test::RawHttpServer not_websocket([](const net_test::ReceivedRequest&) {
        return net_test::Answer{.bytes = net_test::http_reply(404, "no socket here")};
    });
    // Takes the request and holds it without answering, so that only the client's own timeout can
    // end the attempt.
    net_test::RawHttpServer silent([](const net_test::ReceivedRequest&) { return net_test::Answer{.hold = true}; });
    net_test::RawHttpServer closing([](const net_test::ReceivedRequest&) { return net_test::Answer{}; }, false);
    struct Case {
        const char* name;
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"refused", "ws://127.0.0.1:" + std::to_string(refusing.port()) + "/", "error connection failure"},
        {"handshake refused",
         "ws://127.0.0.1:" + std::to_string(not_websocket.port()) + "/",
         "error connection failure"},
        {"closed at once", "ws://127.0.0.1:" + std::to_string(closing.port()) + "/", "error connection failure"},
        {"no handshake answer", "ws://127.0.0.1:" + std::to_string(silent.port()) + "/", "error timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder events;
        WebSocket socket(&events, kShortTimeouts);
        ASSERT_TRUE(socket.open(c.url));
        ASSERT_TRUE(pump_until([&] { return events.closed(); }));
        net_test::pump_steps(10);
        // The whole list is compared, so an open, a second error or a second close would fail the
        // case too.
        EXPECT_EQ(events.events(), (Events{c.error, "close"}));
        EXPECT_EQ(socket.state(), WebSocket::State::Closed);
        EXPECT_FALSE(socket.send("x"));
    }
    // Released only after the loop, because the last case needs the server to stay silent until
    // the handshake times out.
    silent.release();
}

TEST_F(WebSocketTest, AddressesOtherThanWsAreRefusedWithAnErrorThenAClose) {
    for (const char* url : {"wss://127.0.0.1/", "http://127.0.0.1/", "ws://", "ws://127.0.0.1:0/", "127.0.0.1:80"}) {
        SCOPED_TRACE(url);
        Recorder events;
        WebSocket socket(&events);
        // A false return does not mean silence: the delegate still gets the error and the close,
        // so an owner that cleans up in on_close needs no second path for bad addresses.
        EXPECT_FALSE(socket.open(url));
        ASSERT_TRUE(pump_until([&] { return events.closed(); }));
        EXPECT_EQ(events.events(), (Events{"error invalid address", "close"}));
        EXPECT_EQ(socket.state(), WebSocket::State::Closed);
    }
}

TEST_F(WebSocketTest, CloseBeforeOpenDoesNothingAndOpenStillWorks) {
    WebSocket socket(&recorder);
    // Closing a socket that was never opened must neither call the delegate nor use up the single
    // open it is allowed.
    socket.close();
    net_test::pump_steps(10);
    EXPECT_TRUE(recorder.events().empty());
    EXPECT_EQ(socket.state(), WebSocket::State::Closed);
    EXPECT_FALSE(socket.send("x"));

    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    EXPECT_FALSE(socket.open(server.url())); // a WebSocket opens once
}

TEST_F(WebSocketTest, CloseWhileConnectingReportsOnlyTheClose) {
    net_test::RawHttpServer silent([](const net_test::ReceivedRequest&) { return net_test::Answer{.hold = true}; });
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open("ws://127.0.0.1:" + std::to_string(silent.port()) + "/"));
    // Waiting until the server holds the request puts the close in the middle of the handshake,
    // with the TCP connection already made.
    ASSERT_TRUE(pump_until([&] { return silent.held() == 1; }));
    EXPECT_FALSE(socket.send("too early"));
    socket.close();
    socket.close();
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    net_test::pump_steps(10);
    EXPECT_EQ(recorder.events(), (Events{"close"}));
    silent.release();
}

TEST_F(WebSocketTest, OwnersCloseAfterThePeerLeftStillClosesOnce) {
    WebSocket socket(&recorder);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    socket.send("drop");
    // Waits for the server's side of the drop, not for the recorder, so what the client already
    // knows is left open.
    ASSERT_TRUE(pump_until([&] { return server.connections_ended() == 1; }));
    socket.close(); // the drop may or may not have reached the engine thread yet
    ASSERT_TRUE(pump_until([&] { return recorder.closed(); }));
    net_test::pump_steps(10);
    // An error may or may not stand between the open and the close, depending on which came first,
    // so only the single close and the leading open are checked.
    EXPECT_EQ(std::count(recorder.events().begin(), recorder.events().end(), "close"), 1);
    EXPECT_EQ(recorder.events().front(), "open");
}

// ---- who may still be called ----

TEST_F(WebSocketTest, DestroyedDelegateIsNeverCalled) {
    auto log = std::make_shared<Events>();
    auto delegate = std::make_unique<Recorder>(log);
    WebSocket socket(delegate.get());
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return delegate->opened(); }));
    socket.send("echoed to nobody");
    // The delegate goes while the socket is open and an echo is still due; nothing in the test
    // body tells the socket about it.
    delegate.reset();
    ASSERT_TRUE(pump_until([&] { return server.received().size() == 1; }));
    socket.close();
    ASSERT_TRUE(pump_until([&] { return socket.state() == WebSocket::State::Closed; }));
    EXPECT_EQ(*log, (Events{"open"}));
}

/// Owns its WebSocket and destroys it from inside a callback, as a channel that reconnects does.
class SelfDestroying : public Recorder {
public:
    explicit SelfDestroying(const std::string& on) : destroy_on_(on) {}
    std::unique_ptr<WebSocket> socket;

    void on_message(WebSocket* s, const std::string& text) override {
        Recorder::on_message(s, text);
        // The event is recorded first, because reset destroys the object s points to; s must not
        // be used after this.
        if (destroy_on_ == "message") socket.reset();
    }
    void on_close(WebSocket* s) override {
        Recorder::on_close(s);
        if (destroy_on_ == "close") socket.reset();
    }

private:
    std::string destroy_on_;
};

TEST_F(WebSocketTest, DelegateMayDestroyItsWebSocketInsideACallback) {
    for (const char* when : {"message", "close"}) {
        SCOPED_TRACE(when);
        SelfDestroying owner(when);
        owner.socket = std::make_unique<WebSocket>(&owner);
        ASSERT_TRUE(owner.socket->open(server.url()));
        ASSERT_TRUE(pump_until([&] { return owner.opened(); }));
        for (int i = 0; i < 50; ++i) owner.socket->send("n" + std::to_string(i));
        // Once close is called no more messages are reported, so all 50 echoes have to be in
        // before it for the count below to be exact.
        if (std::string(when) == "close") {
            ASSERT_TRUE(pump_until([&] { return owner.messages.size() == 50; }));
            owner.socket->close();
        }
        ASSERT_TRUE(pump_until([&] { return owner.socket == nullptr; }));
        net_test::pump_steps(20);
        // For "close", one open, 50 messages and one close make 52. For "message", the open and
        // the first echo make 2, and the other 49 echoes must not be reported.
        EXPECT_EQ(owner.events().size(), std::string(when) == "close" ? 52u : 2u);
    }
}

TEST_F(WebSocketTest, DestroyingAnOpenWebSocketDropsTheConnectionQuietly) {
    auto socket = std::make_unique<WebSocket>(&recorder);
    ASSERT_TRUE(socket->open(server.url()));
    ASSERT_TRUE(pump_until([&] { return recorder.opened(); }));
    for (int i = 0; i < 20; ++i) socket->send("x");
    // Destroyed with up to 20 echoes under way and without a call to close: the connection must
    // end on the server's side, but no close is reported.
    socket.reset();
    ASSERT_TRUE(pump_until([&] { return server.connections_ended() == 1; }));
    net_test::pump_steps(20);
    EXPECT_EQ(recorder.events().front(), "open");
    EXPECT_EQ(std::count(recorder.events().begin(), recorder.events().end(), "close"), 0);
}

TEST_F(WebSocketTest, WebSocketWithoutDelegateStillCloses) {
    // A null delegate is allowed; with no callbacks to wait for, the test follows the connection
    // through state() alone.
    WebSocket socket(nullptr);
    ASSERT_TRUE(socket.open(server.url()));
    ASSERT_TRUE(pump_until([&] { return socket.state() == WebSocket::State::Open; }));
    socket.close();
    EXPECT_TRUE(pump_until([&] { return socket.state() == WebSocket::State::Closed; }));
}

} // namespace
