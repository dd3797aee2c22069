/*
 * Runs a devserver::Listener on a private io_context in the test's own thread, with
 * LoopbackConnection as the client. A client can connect before the context runs, since the system
 * completes the handshake for a listening socket; the handler is called only inside run_until.
 * Each handler stops the context, so a passing test does not sit out the deadline.
 */
#include "devserver/common/listener.h"

#include "loopback_client.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

namespace {

namespace asio = boost::asio;
using devserver_test::LoopbackConnection;

TEST(Listener, HandsOnEachConnectionWithNoDelaySet) {
    asio::io_context io;
    bool handed_on = false;
    bool no_delay = false;
    devserver::Listener listener(io, "test", [&](asio::ip::tcp::socket socket) {
        asio::ip::tcp::no_delay option;
        socket.get_option(option);
        no_delay = option.value();
        handed_on = true;
        io.stop();
    });
    ASSERT_EQ(listener.open(), std::nullopt);
    ASSERT_NE(listener.port(), 0);

    LoopbackConnection client(listener.port());
    ASSERT_TRUE(client.connected());
    io.run_until(devserver_test::deadline());
    EXPECT_TRUE(handed_on);
    EXPECT_TRUE(no_delay);
}

TEST(Listener, RefuseGivesThePortUpAndNoneTakesItBack) {
    asio::io_context io;
    int handed_on = 0;
    devserver::Listener listener(io, "test", [&](asio::ip::tcp::socket) {
        ++handed_on;
        io.stop();
    });
    ASSERT_EQ(listener.open(), std::nullopt);
    // Kept so that the test can check that the same port is taken again after the fault.
    const std::uint16_t port = listener.port();

    ASSERT_EQ(listener.set_fault(devserver::FaultMode::refuse), std::nullopt);
    LoopbackConnection refused(port);
    EXPECT_FALSE(refused.connected());
    EXPECT_EQ(refused.connect_error(), ECONNREFUSED);

    ASSERT_EQ(listener.set_fault(devserver::FaultMode::none), std::nullopt);
    EXPECT_EQ(listener.port(), port);
    LoopbackConnection accepted(port);
    ASSERT_TRUE(accepted.connected());
    io.run_until(devserver_test::deadline());
    // One and not two: the refused attempt never reached the handler.
    EXPECT_EQ(handed_on, 1);
}

} // namespace
