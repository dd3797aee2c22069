#pragma once
// Reassembles packets from a byte stream cut anywhere. The buffer's first bytes are always the start of the next
// packet; a header that cannot start a packet is refused before any of its body is looked at, and stays.
#include <array>

#include "core/net/packet_head.h"

class packet_framer {
public:
    enum class state { incomplete, ready, refused };

    explicit packet_framer(int min_size = kPacketHeadSize, int max_size = kMaxPacketSize);

    /// Bounds of the size field that a packet may carry; they apply from the next peek().
    void set_size_limits(int min_size, int max_size);

    void clear() { m_fill = 0; }
    int fill() const { return m_fill; }
    int free_space() const { return kSocketBufferSize - m_fill; }

    /// Room for a reader that writes straight into the buffer; commit() then counts what it wrote.
    unsigned char* tail() { return m_buffer.data() + m_fill; }
    void commit(int count);

    /// Copies as much of `data` as fits; returns the number of bytes taken.
    int append(const unsigned char* data, int size);

    /// Judges the packet at the front: refused when its kind byte is not 0x44 or its size is out of bounds.
    state peek() const;

    /// Moves the ready packet at the front into `out` and returns its size; 0 when none is ready or `capacity`
    /// is smaller than it.
    int take(unsigned char* out, int capacity);

private:
    std::array<unsigned char, kSocketBufferSize> m_buffer{};
    int m_fill = 0;
    int m_min_size;
    int m_max_size;
};
