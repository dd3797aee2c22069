/*
 * Maps game time to real steady_timer waits, one timer per table. wake_at replaces the table's
 * earlier wake-up, and a ticket count decides whether a finished wait may still call its callback.
 */
#include "devserver/asio_table_clock.h"

#include <algorithm>

namespace devserver {

AsioTableClock::AsioTableClock(boost::asio::io_context& io, double speed)
    : io_(io), speed_(speed > 0 ? speed : 1.0), start_(std::chrono::steady_clock::now()) {}

std::int64_t AsioTableClock::now_ms() const {
    const std::chrono::duration<double, std::milli> real = std::chrono::steady_clock::now() - start_;
    return static_cast<std::int64_t>(real.count() * speed_);
}

void AsioTableClock::wake_at(std::uint16_t table_id, std::int64_t at_ms, std::function<void()> due) {
    auto& [timer, asked] = timers_[table_id];
    if (!timer) {
        timer = std::make_unique<boost::asio::steady_timer>(io_);
    }
    const std::uint64_t ticket = ++asked;
    // A game time already past waits 0 ms. At speed 10, a wake-up at 5000 asked for at 2000 waits
    // 3000 / 10 = 300 real ms.
    const double wait_ms = static_cast<double>(std::max<std::int64_t>(0, at_ms - now_ms())) / speed_;
    timer->expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(wait_ms)));
    timer->async_wait([this, alive = std::weak_ptr<int>(alive_), table_id, ticket, due = std::move(due)](
                          const boost::system::error_code& error) {
        // The alive_ check must come before timers_ is touched, because a queued handler can run
        // after the clock is destroyed.
        if (error || alive.expired()) {
            return;
        }
        const auto found = timers_.find(table_id);
        if (found != timers_.end() && found->second.second == ticket) {
            due();
        }
    });
}

void AsioTableClock::cancel(std::uint16_t table_id) {
    const auto found = timers_.find(table_id);
    if (found != timers_.end()) {
        // Cancelling the timer cannot recall a handler already queued with success, so the raised
        // count makes its ticket stale.
        ++found->second.second;
        found->second.first->cancel();
    }
}

} // namespace devserver
