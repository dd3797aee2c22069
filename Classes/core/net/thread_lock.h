#pragma once
// The mutex that guards what a socket thread shares with the engine thread, and its scoped holder.
#include <mutex>

class class_thread_lock {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::mutex m_mutex;
};

class class_self_thread_lock {
public:
    explicit class_self_thread_lock(class_thread_lock& lock) : m_lock(lock) { m_lock.lock(); }
    ~class_self_thread_lock() { m_lock.unlock(); }
    class_self_thread_lock(const class_self_thread_lock&) = delete;
    class_self_thread_lock& operator=(const class_self_thread_lock&) = delete;

private:
    class_thread_lock& m_lock;
};
