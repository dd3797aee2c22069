// The HTTP client against loopback servers: what goes out, what comes back, and who is kept alive meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/base/ref.h"
#include "engine/net/http_client.h"
#include "net_test_support.h"
#include "raw_http_server.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using net_test::Answer;
using net_test::http_reply;
using net_test::pump_until;
using net_test::RawHttpServer;
using net_test::ReceivedRequest;

using namespace std::string_literals;

// The client is a fixture member, so it is built before SetUp resets the director and destroyed
// after TearDown has reset it again.
class HttpClientTest : public net_test::NetTest {
protected:
    /// Sends and waits for the reply.
    std::optional<HttpResponse> fetch(HttpRequest request) {
        // The callback copies the reply here; if the wait runs out it stays empty, which is why
        // the callers assert on it before reading a field.
        std::optional<HttpResponse> reply;
        // Replaces any callback the request already had. The assertion inside returns from the
        // lambda alone, so a null response leaves `reply` empty and the wait fails as well.
        request.on_response = [&reply](HttpResponse* response) {
            ASSERT_NE(response, nullptr);
            reply = *response;
        };
        client.send(std::move(request));
        EXPECT_TRUE(pump_until([&] { return reply.has_value(); }));
        return reply;
    }

    // Only the URL is set; the method, headers, tag and redirect choice keep the defaults of
    // HttpRequest.
    std::optional<HttpResponse> get(const std::string& url) { return fetch({.url = url}); }

    HttpClient client;
};

// The answer is not held, so the server writes it as soon as the request is recorded.
Answer reply_with(std::string bytes) { return {.bytes = std::move(bytes)}; }

TEST_F(HttpClientTest, GetHandsBackCodeAndBodyBytesOnTheEngineThread) {
    // The `s` suffix keeps the bytes after the embedded NUL; a plain C string would end at the
    // brace. The space before "tail" ends the hex escape.
    const std::string body = "{\"rescode\":0}\0\xff\xfe tail"s;
    RawHttpServer server([&](const ReceivedRequest&) { return reply_with(http_reply(200, body)); });
    std::thread::id called_on;
    bool on_engine_thread = false;
    std::optional<HttpResponse> reply;
    client.send({.url = server.url("/game/notice?areaid=1&kindid=207"),
                 .tag = "notice",
                 .on_response = [&](HttpResponse* response) {
                     // Both facts are recorded inside the callback, since they must describe the
                     // thread it runs on, not the one that checks them later.
                     called_on = std::this_thread::get_id();
                     on_engine_thread = engine::Director::instance().on_engine_thread();
                     reply = *response;
                 }});
    ASSERT_TRUE(pump_until([&] { return reply.has_value(); }));

    // Replies are delivered inside `step()`, which pump_until calls on this thread, so the ids
    // match only if no network thread ran the callback.
    EXPECT_EQ(called_on, std::this_thread::get_id());
    EXPECT_TRUE(on_engine_thread);
    EXPECT_TRUE(reply->succeeded);
    EXPECT_EQ(reply->code, 200);
    EXPECT_EQ(reply->error, "");
    EXPECT_EQ(reply->body, body);
    // The reply carries its request, so a callback shared by several requests can tell them apart
    // by tag or URL.
    EXPECT_EQ(reply->request.tag, "notice");
    EXPECT_EQ(reply->request.url, server.url("/game/notice?areaid=1&kindid=207"));
    // Asserted rather than expected, because the next lines index element 0.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/game/notice?areaid=1&kindid=207");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, PostSendsBodyBytesAndHeaderLines) {
    // 25 bytes in all: 18 up to "nick=", 3 of UTF-8, the NUL and "end" make 18 + 3 + 1 + 3. The
    // Content-Length check below would catch a body cut at the NUL, which would give 21.
    const std::string body = "userid=a%20b&nick=\xe4\xb8\xad\0end"s;
    RawHttpServer server([](const ReceivedRequest&) { return reply_with(http_reply(201, "made")); });
    auto reply = fetch({.url = server.url("/pay/order"),
                        .method = HttpMethod::Post,
                        .body = body,
                        .headers = {"X-Wlqp: yes", "Content-Type: application/json"}});
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    EXPECT_EQ(reply->code, 201);
    EXPECT_EQ(reply->body, "made");
    ASSERT_EQ(server.requests().size(), 1u);
    const ReceivedRequest seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/pay/order");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("Content-Length"), "25");
    EXPECT_EQ(seen.header("X-Wlqp"), "yes");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    // "(none)" is what `header()` gives for an absent header. The test server never sends an
    // interim 100 Continue, so a client that asked for one would wait before sending its body.
    EXPECT_EQ(seen.header("Expect"), "(none)");
}

TEST_F(HttpClientTest, LargeBodyArrivesWhole) {
    // 3 << 20 is 3,145,728 bytes, far more than one socket read brings, so the client has to join
    // many pieces.
    std::string body(3 << 20, '\0');
    // As 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats, NUL included. A lost piece changes the size, and most misplaced ones change the
    // contents.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    RawHttpServer server([&](const ReceivedRequest&) { return reply_with(http_reply(200, body)); });
    auto reply = get(server.url("/big"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    // Compared as a bool so that a failure prints the size and not megabytes of binary.
    EXPECT_TRUE(reply->body == body) << "got " << reply->body.size() << " bytes";
}

TEST_F(HttpClientTest, OnlyTwoHundredsSucceedAndEveryCodeIsKept) {
    struct Case {
        int code;
        const char* body;
        bool succeeded;
    };
    // 200 and 299 are the two ends of the range that succeeds; 204 adds a success with an empty
    // body.
    const Case cases[] = {
        {200, "ok", true},
        {204, "", true},
        {299, "edge", true},
        {302, "moved", false},
        {404, "gone", false},
        {500, "broken", false},
        {403, "no", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The 302 needs a Location, or there would be nothing to follow and the request count
        // below would prove nothing.
        const std::string extra = c.code == 302 ? "Location: /elsewhere\r\n" : "";
        RawHttpServer server([&](const ReceivedRequest&) {
            return reply_with("HTTP/1.1 " + std::to_string(c.code) + " X\r\nContent-Length: " +
                              std::to_string(strlen(c.body)) + "\r\nConnection: close\r\n" + extra + "\r\n" + c.body);
        });
        auto reply = get(server.url("/x"));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->succeeded, c.succeeded);
        EXPECT_EQ(reply->code, c.code);
        // A complete reply with a refusing status is no transport error: `succeeded` is false for
        // a 404, yet `error` stays empty and the body is kept.
        EXPECT_EQ(reply->error, "");
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(server.requests().size(), 1u); // a redirect is not followed unless asked
    }
}

TEST_F(HttpClientTest, FollowsARedirectWhenAsked) {
    // The handler picks its answer by target, and each reply closes its connection, so the second
    // hop arrives as a second connection and a second recorded request.
    RawHttpServer server([](const ReceivedRequest& request) {
        if (request.target == "/first") return reply_with(http_reply(302, "", "Location: /second\r\n"));
        return reply_with(http_reply(200, "second"));
    });
    auto reply = fetch({.url = server.url("/first"), .follow_redirects = true});
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded);
    // The caller sees the code and body of the last hop, not the 302.
    EXPECT_EQ(reply->code, 200);
    EXPECT_EQ(reply->body, "second");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].target, "/second");
}

// A broken peer gives a failed reply with the reason, never a crash or a reply that passes for success.
TEST_F(HttpClientTest, BrokenServersGiveAFailureWithItsReason) {
    struct Case {
        const char* name;
        std::string bytes;
        long code;
    };
    // The code is 0 unless a valid status line came in. The cut-off body has one, so it keeps 200
    // although just 10 of its 100 promised bytes arrive: a caller must look at `succeeded`, not at
    // the code alone.
    const Case cases[] = {
        {"garbage", "\x16\x03\x01 this is no HTTP at all\r\n\r\n", 0},
        {"bad status line", "HTTP/1.1 abc\r\n\r\n", 0},
        {"cut-off body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten..", 200},
        {"no reply at all", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server closes the connection after writing these bytes, so the client meets the end
        // of the stream instead of waiting for more.
        RawHttpServer server([&](const ReceivedRequest&) { return reply_with(c.bytes); });
        auto reply = get(server.url("/x"));
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->succeeded);
        EXPECT_EQ(reply->code, c.code);
        EXPECT_NE(reply->error, "");
    }
}

TEST_F(HttpClientTest, ServerThatClosesAtOnceGivesAFailure) {
    // The handler is never run here: the connection closes unread, unlike the "no reply at all"
    // case above, where the request is read first.
    RawHttpServer server([](const ReceivedRequest&) { return Answer{}; }, /*read_requests=*/false);
    auto reply = get(server.url("/x"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->code, 0);
    EXPECT_NE(reply->error, "");
    // Exactly one connection means that the client did not quietly try again.
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpClientTest, RefusedConnectionGivesCodeZeroAndTheReason) {
    // Keeps the port bound for the whole test, so no other process can start listening on it in
    // between.
    net_test::RefusingPort refusing;
    auto reply = get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/config");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->code, 0);
    // Leaves out the first letter so that both "Connect" and "connect" match.
    EXPECT_NE(reply->error.find("onnect"), std::string::npos) << reply->error;
    EXPECT_EQ(reply->body, "");
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
    // Nothing releases this answer during the test; the server's destructor wakes the waiting
    // thread.
    RawHttpServer server([](const ReceivedRequest&) { return Answer{.bytes = http_reply(200, "late"), .hold = true}; });
    // Both limits lie far below the ten seconds of pump_until, so it is the client that ends the
    // wait and the failure arrives as a reply.
    client.set_timeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(300));
    auto reply = get(server.url("/slow"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->code, 0);
    EXPECT_NE(reply->error.find("timed out"), std::string::npos) << reply->error;
}

TEST_F(HttpClientTest, RefusesWhatItMustNotSend) {
    RawHttpServer server([](const ReceivedRequest&) { return reply_with(http_reply(200, "x")); });
    const std::string port = std::to_string(server.port());
    // The ftp and gopher URLs name the test server's own port, so an attempt to connect would be
    // counted. The header case holds a line break that would turn one header into two on the wire.
    const HttpRequest cases[] = {
        {.url = "file:///etc/hostname"},
        {.url = "ftp://127.0.0.1:" + port + "/"},
        {.url = "gopher://127.0.0.1:" + port + "/"},
        {.url = server.url("/x"), .headers = {"X-A: 1\r\nX-Smuggled: 2"}},
        {.url = ""},
    };
    for (const HttpRequest& request : cases) {
        SCOPED_TRACE(request.url);
        // Passes a copy, into which fetch puts its callback; the table itself stays const.
        auto reply = fetch(request);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->succeeded);
        EXPECT_NE(reply->error, "");
        EXPECT_EQ(reply->body, "");
    }
    // Shows that the requests were refused before any connection was opened, not failed by what
    // the server answered.
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpClientTest, SlowReplyHoldsUpNoOther) {
    RawHttpServer server([](const ReceivedRequest& request) {
        // Echoing the target as the body lets each reply be matched to its request; "/slow" alone
        // is held back.
        return Answer{.bytes = http_reply(200, request.target), .hold = request.target == "/slow"};
    });
    bool slow_done = false;
    client.send({.url = server.url("/slow"), .on_response = [&](HttpResponse*) { slow_done = true; }});
    // Without this wait the other requests could finish before the slow one reached the server,
    // and the test would prove nothing.
    ASSERT_TRUE(pump_until([&] { return server.held() == 1; }));

    constexpr int kCount = 24;
    // Indexed by request number, because replies may arrive in any order.
    std::vector<std::string> bodies(kCount), tags(kCount);
    int done = 0;
    for (int i = 0; i < kCount; ++i) {
        // `i` is captured by value, since the callback runs after the loop has moved on; the
        // vectors and the counter outlive the wait and are captured by reference.
        client.send({.url = server.url("/n" + std::to_string(i)),
                     .tag = std::to_string(i),
                     .on_response = [&, i](HttpResponse* response) {
                         bodies[i] = response->body;
                         tags[i] = response->request.tag;
                         ++done;
                     }});
    }
    ASSERT_TRUE(pump_until([&] { return done == kCount; }));
    // All 24 others are answered while the slow one is still held, so it blocked none of them.
    EXPECT_FALSE(slow_done);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(bodies[i], "/n" + std::to_string(i));
        EXPECT_EQ(tags[i], std::to_string(i));
    }
    // Lets the slow answer go, to show that it was delayed and not lost.
    server.release();
    EXPECT_TRUE(pump_until([&] { return slow_done; }));
}

// ---- who stays alive ----

struct Target : engine::Ref {
    // The counter belongs to the test, because it must still be readable once the target is gone.
    explicit Target(int* destroyed) : destroyed(destroyed) {}
    ~Target() override { ++*destroyed; }
    int* destroyed;
    int replies = 0;
};

// Every answer of this server is held until `release()`, which gives a test a stable moment with
// the request sent and the reply still out. After the release nothing is held any more, so later
// requests are answered at once.
class HttpLifetimeTest : public HttpClientTest {
protected:
    RawHttpServer server{[](const ReceivedRequest&) { return Answer{.bytes = http_reply(200, "x"), .hold = true}; }};
    int destroyed = 0;
    int callbacks = 0;

    /// Sends a request whose callback holds the only reference to a fresh target; returns a weak handle to it.
    engine::WeakPtr<Target> send_holding_target(HttpClient& to) {
        // The local reference ends on return, which leaves the copy captured by the callback as
        // the sole owner.
        auto target = engine::make_ref<Target>(&destroyed);
        engine::WeakPtr<Target> weak(target);
        to.send({.url = server.url("/held"), .on_response = [this, target](HttpResponse*) {
                     ++target->replies;
                     ++callbacks;
                 }});
        return weak;
    }
};

TEST_F(HttpLifetimeTest, RequestKeepsItsTargetAliveUntilTheReplyThenReleasesIt) {
    engine::WeakPtr<Target> target = send_holding_target(client);
    // One held answer means that the request has reached the server and its transfer is under way.
    ASSERT_TRUE(pump_until([&] { return server.held() == 1; }));
    EXPECT_TRUE(target.alive());
    EXPECT_EQ(client.pending(), 1u);

    server.release();
    ASSERT_TRUE(pump_until([&] { return callbacks == 1; }));
    // The condition is checked between steps, so the step that ran the callback must also have
    // dropped it, and the target with it.
    EXPECT_FALSE(target.alive());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpLifetimeTest, WeakTargetDestroyedMeanwhileIsNotCalled) {
    auto target = engine::make_ref<Target>(&destroyed);
    // The callback itself still runs; what must not happen is a call on the dead target, for which
    // the weak pointer gives null.
    bool delivered = false;
    client.send({.url = server.url("/held"),
                 .on_response = [weak = engine::WeakPtr<Target>(target), &delivered](HttpResponse*) {
                     delivered = true;
                     if (Target* t = weak.get()) ++t->replies;
                 }});
    ASSERT_TRUE(pump_until([&] { return server.held() == 1; }));
    // Drops the only strong reference. The count of 1 right after shows that the pending request
    // does not own the target.
    target.reset();
    EXPECT_EQ(destroyed, 1);
    server.release();
    EXPECT_TRUE(pump_until([&] { return delivered; }));
}

TEST_F(HttpLifetimeTest, CancelAllReleasesTargetsAndNothingIsCalledLater) {
    engine::WeakPtr<Target> first = send_holding_target(client);
    engine::WeakPtr<Target> second = send_holding_target(client);
    ASSERT_TRUE(pump_until([&] { return server.held() == 2; }));

    // No step runs between this and the checks, so the callbacks must be released inside the call
    // and not at some later step.
    client.cancel_all();
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(client.pending(), 0u);
    // Sends the late answers of both cancelled requests, and also lets "/after" through without a
    // hold.
    server.release();

    // A request sent after the cancel still runs; once it is answered, the cancelled ones can no longer arrive.
    std::optional<HttpResponse> later = get(server.url("/after"));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->succeeded);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(HttpLifetimeTest, DestroyingAClientMidTransferReleasesTargetsAndCallsNothing) {
    engine::WeakPtr<Target> target;
    {
        // The inner scope destroys this client while its answer is still held.
        HttpClient local;
        target = send_holding_target(local);
        ASSERT_TRUE(pump_until([&] { return server.held() == 1; }));
    }
    EXPECT_FALSE(target.alive());
    server.release();
    // Waits until the server is done with the connection; the steps that follow then give a stray
    // callback its chance to run.
    ASSERT_TRUE(pump_until([&] { return server.answered() == 1; }));
    net_test::pump_steps(20);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(HttpLifetimeTest, StoppedClientFailsNewRequestsAtOnce) {
    client.shutdown();
    // A stopped client still answers through the callback, so callers need no separate path for
    // it.
    std::optional<HttpResponse> reply = get(server.url("/x"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_EQ(reply->error, "the HTTP client has stopped");
    EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClientInstance, SharedClientDeliversLikeAnyOther) {
    // There is no fixture here, so the test resets the director itself.
    engine::Director::instance().reset();
    RawHttpServer server([](const ReceivedRequest&) { return Answer{.bytes = http_reply(200, "shared")}; });
    std::optional<HttpResponse> reply;
    HttpClient::getInstance().send(
        {.url = server.url("/x"), .on_response = [&](HttpResponse* response) { reply = *response; }});
    // The shared client outlives this test, so the reply has to arrive before the captured local
    // goes out of scope.
    ASSERT_TRUE(pump_until([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->body, "shared");
    EXPECT_EQ(&HttpClient::getInstance(), &HttpClient::getInstance());
    EXPECT_EQ(HttpClient::getInstance().connect_timeout(), HttpClient::kDefaultConnectTimeout);
}

} // namespace
