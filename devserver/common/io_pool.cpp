/*
 * Runs a fixed set of event loops, one thread each, and deals them out in rotation. A work guard
 * keeps run() from returning while a loop is idle, so connections can be handed over before or
 * after the start. A stop drops the guard, stops the context and joins the thread, after which the
 * pool can be started again.
 */
#include "devserver/common/io_pool.h"

#include "devserver/common/log.h"

#include <exception>

namespace devserver {

IoPool::IoPool(std::size_t loops) {
    for (std::size_t i = 0; i < loops; ++i) {
        loops_.push_back(std::make_unique<Loop>());
    }
}

IoPool::~IoPool() { stop(); }

boost::asio::io_context& IoPool::next() {
    // Needs a pool of at least one loop. With three, the calls give loops 0, 1, 2, then 0 again.
    Loop& loop = *loops_[turn_];
    turn_ = (turn_ + 1) % loops_.size();
    return loop.io;
}

void IoPool::start() {
    for (const auto& loop : loops_) {
        if (loop->thread.joinable()) {
            continue;
        }
        // A context that was stopped stays so, and run() would return at once without this.
        loop->io.restart();
        loop->work = std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(
            loop->io.get_executor());
        loop->thread = std::thread([&io = loop->io] {
            for (;;) {
                try {
                    io.run();
                    // A normal return means the loop was stopped; after an exception run() is
                    // entered again, so one failing handler does not end the thread.
                    return;
                } catch (const std::exception& failure) {
                    log_line("a handler failed: %s", failure.what());
                }
            }
        });
    }
}

void IoPool::stop() {
    for (const auto& loop : loops_) {
        if (!loop->thread.joinable()) {
            continue;
        }
        loop->work.reset();
        loop->io.stop();
        loop->thread.join();
    }
}

} // namespace devserver
