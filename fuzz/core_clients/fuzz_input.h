#pragma once
// What the client fuzzers share: reading the fuzzer's bytes, and the check that ends a run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

inline void expect(bool condition) {
    if (!condition) {
        std::abort();
    }
}

/// Reads the fuzzer's bytes; past the end everything is 0.
class input {
public:
    explicit input(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool empty() const { return m_at >= m_bytes.size(); }
    std::uint8_t u8() { return empty() ? 0 : m_bytes[m_at++]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::span<const std::uint8_t> take(std::size_t count) {
        count = std::min(count, m_bytes.size() - std::min(m_at, m_bytes.size()));
        const auto part = m_bytes.subspan(m_at, count);
        m_at += count;
        return part;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};
