/*
 * Runs a body that spins until it is asked to exit, and checks that a second start is refused
 * meanwhile, that terminate returns after the body has ended, and that the same object can be
 * started again.
 */
#include "core/net/thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class spinning_thread final : public class_thread {
public:
    // Stops the thread here because the flags run() writes are destroyed right after this body.
    ~spinning_thread() override { terminate(); }
    void run() override {
        started.store(true);
        while (!is_wait_exit()) {}
        finished.store(true);
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

TEST(class_thread, runs_once_at_a_time_and_terminate_waits_for_the_body) {
    spinning_thread thread;
    ASSERT_TRUE(thread.start());
    EXPECT_FALSE(thread.start());
    EXPECT_TRUE(thread.is_running());
    thread.terminate();
    EXPECT_TRUE(thread.finished.load());
    EXPECT_FALSE(thread.is_running());
    EXPECT_FALSE(thread.is_wait_exit());

    thread.finished.store(false);
    ASSERT_TRUE(thread.start());
    thread.terminate();
    EXPECT_TRUE(thread.finished.load());
}

TEST(class_thread, terminate_without_a_thread_returns_at_once) {
    spinning_thread thread;
    thread.terminate();
    EXPECT_FALSE(thread.started.load());
}

} // namespace
