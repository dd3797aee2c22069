#pragma once
// Builds the packed little-endian records of the game messages, field by field, whatever the host.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/net/little_endian.h"

namespace devserver::games {

using Bytes = std::vector<std::uint8_t>;

/// The low byte of a chair, a count or a mode that the record holds in one byte.
inline std::uint8_t byte_of(int value) { return static_cast<std::uint8_t>(value); }

class RecordWriter {
public:
    explicit RecordWriter(std::size_t size) { bytes_.reserve(size); }

    RecordWriter& u8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    RecordWriter& u32(std::uint32_t v) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + 4);
        store_le32(bytes_.data() + at, v);
        return *this;
    }
    RecordWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    RecordWriter& u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v));
        return u32(static_cast<std::uint32_t>(v >> 32));
    }
    RecordWriter& i64(std::int64_t v) { return u64(static_cast<std::uint64_t>(v)); }
    /// One byte a flag: 1 set, 0 clear.
    RecordWriter& flags(std::span<const bool> flags) {
        for (bool flag : flags) {
            u8(flag ? 1 : 0);
        }
        return *this;
    }
    RecordWriter& bytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    /// `width` bytes from `bytes`, the rest filled with `fill` (a longer list is cut to its slot).
    RecordWriter& padded(std::span<const std::uint8_t> bytes, std::size_t width, std::uint8_t fill) {
        for (std::size_t i = 0; i < width; ++i) {
            bytes_.push_back(i < bytes.size() ? bytes[i] : fill);
        }
        return *this;
    }
    RecordWriter& zeros(std::size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace devserver::games
