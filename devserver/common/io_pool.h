#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace devserver {

/// Event loops of their own, each run by one thread, for a server whose connections may be served side by side:
/// a connection handed to a loop lives on it alone, so its handlers never run at the same time.
class IoPool {
public:
    explicit IoPool(std::size_t loops);
    ~IoPool();
    IoPool(const IoPool&) = delete;
    IoPool& operator=(const IoPool&) = delete;

    /// The loops in turn. Call it from one thread at a time.
    boost::asio::io_context& next();
    /// Runs every loop on its thread; idempotent.
    void start();
    /// Stops the loops and joins their threads; what was left on them is dropped when the pool goes. Idempotent.
    void stop();

private:
    struct Loop {
        boost::asio::io_context io{1};
        std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
        std::thread thread;
    };
    std::vector<std::unique_ptr<Loop>> loops_;
    std::size_t turn_ = 0;
};

} // namespace devserver
