#pragma once
// A detached worker thread with a cooperative stop.
#include <atomic>

class class_thread {
public:
    class_thread() = default;
    class_thread(const class_thread&) = delete;
    class_thread& operator=(const class_thread&) = delete;

    /// A derived class must terminate() in its own destructor: run() may not outlive it.
    virtual ~class_thread() = default;

    /// The thread's body; it should return soon after is_wait_exit() becomes true.
    virtual void run() = 0;

    /// Starts run() on a new detached thread unless one is running; returns whether it started.
    bool start();

    /// Asks run() to return and waits until it has; nothing when no thread runs.
    void terminate();

    bool is_running() const { return m_running.load(std::memory_order_acquire); }
    bool is_wait_exit() const { return m_wait_exit.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_wait_exit{false};
};

/// The system's last error number on the calling thread (errno).
int get_last_error();
