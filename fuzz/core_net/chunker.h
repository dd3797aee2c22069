#pragma once
#include <cstddef>

/// Chunk sizes 1..97 drawn from the input's first byte, so that the fuzzer also varies the cutting.
class chunker {
public:
    explicit chunker(unsigned seed) : m_state(seed) {}
    std::size_t next() {
        m_state = m_state * 1103515245u + 12345u;
        return 1 + (m_state >> 16) % 97;
    }

private:
    unsigned m_state;
};
