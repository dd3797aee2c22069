/*
 * Runs a worker on a detached thread controlled by two atomic flags. start() claims m_running and
 * the thread clears it last; terminate() raises m_wait_exit and polls until then.
 */
#include "core/net/thread.h"

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

bool class_thread::start() {
    bool idle = false;
    // Test and claim are one step, so of two simultaneous callers only one starts a thread.
    if (!m_running.compare_exchange_strong(idle, true, std::memory_order_acq_rel)) {
        return false;
    }
    try {
        // After the store the object may be gone: the thread touches nothing of it any more.
        std::thread([this] {
            run();
            m_running.store(false, std::memory_order_release);
        }).detach();
    } catch (const std::system_error&) {
        // No thread exists to clear the flag, and terminate() would wait for it forever.
        m_running.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

// Must not be called from run(), which would then wait for its own end.
void class_thread::terminate() {
    if (!is_running()) {
        return;
    }
    m_wait_exit.store(true, std::memory_order_release);
    while (is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lowered only after the wait, so the next run() does not begin with a stop request.
    m_wait_exit.store(false, std::memory_order_release);
}

int get_last_error() { return errno; }
