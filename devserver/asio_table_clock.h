#pragma once

#include "devserver/room/table_clock.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <utility>

namespace devserver {

/// The tables' clock on the devserver's io loop: game time runs `speed` times faster than the steady clock,
/// from zero at its making. Used on the io thread only.
class AsioTableClock final : public TableClock {
public:
    AsioTableClock(boost::asio::io_context& io, double speed);

    std::int64_t now_ms() const override;
    void wake_at(std::uint16_t table_id, std::int64_t at_ms, std::function<void()> due) override;
    void cancel(std::uint16_t table_id) override;

private:
    boost::asio::io_context& io_;
    double speed_;
    std::chrono::steady_clock::time_point start_;
    /// Per table: the timer and the count of wake-ups asked, so that a replaced one does nothing.
    std::map<std::uint16_t, std::pair<std::unique_ptr<boost::asio::steady_timer>, std::uint64_t>> timers_;
    /// Gone with the clock: a wake-up still queued on the loop then does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace devserver
