#pragma once
// A value that one thread may write while another reads it, yet that copies
// like a plain one. Hosts automate on their audio thread while the main
// thread reads the same program, so a program's values and flags cross
// threads whole, never torn, and without a lock. Relaxed order: each value
// stands alone; nothing else is published through it.

#include <atomic>

template <typename T>
class RelaxedAtomic {
public:
    static_assert(std::atomic<T>::is_always_lock_free, "the audio thread must never wait on a value");

    RelaxedAtomic() noexcept : m_value(T()) {}
    RelaxedAtomic(T value) noexcept : m_value(value) {}
    RelaxedAtomic(const RelaxedAtomic& other) noexcept : m_value(other.load()) {}
    RelaxedAtomic& operator=(const RelaxedAtomic& other) noexcept
    {
        store(other.load());
        return *this;
    }
    RelaxedAtomic& operator=(T value) noexcept
    {
        store(value);
        return *this;
    }

    T load() const noexcept { return m_value.load(std::memory_order_relaxed); }
    void store(T value) noexcept { m_value.store(value, std::memory_order_relaxed); }
    operator T() const noexcept { return load(); }

private:
    std::atomic<T> m_value;
};
