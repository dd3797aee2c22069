#pragma once
// What every record file of the TCP protocol shares: how a packed record is checked, read and written.
//
// A record is a packed struct whose bytes are the wire bytes: the protocol is little-endian and so is every host
// we build for. Readers take the payload as received and either return the whole record or nothing; writers fill
// a record (or a payload with a variable tail) that is sent as it lies in memory.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/net/packet_head.h"

static_assert(std::endian::native == std::endian::little, "records are the wire bytes only on a little-endian host");

/// A received payload: the bytes of one packet behind its header.
using wire_bytes = std::span<const unsigned char>;

/// The bytes of a packed record, to send as they are.
template <class Record>
wire_bytes bytes_of(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1, "a packed record");
    return {reinterpret_cast<const unsigned char*>(&record), sizeof(Record)};
}

/// The payload of a record with a variable tail (descriptors, a text of its own length). Channel messages may
/// reach 4096 bytes; a packet payload stays within 2048 (the writers that make packets keep to it).
class wire_payload {
public:
    static constexpr int kCapacity = 4096;

    const unsigned char* data() const { return m_bytes.data(); }
    unsigned char* data() { return m_bytes.data(); }
    int size() const { return m_size; }
    wire_bytes bytes() const { return {m_bytes.data(), static_cast<std::size_t>(m_size)}; }

    /// Appends when the result stays within `limit` (at most kCapacity); false, appending nothing, otherwise.
    bool append(const void* data, int size, int limit = kMaxPayloadSize);
    template <class Record>
    bool append_record(const Record& record, int limit = kMaxPayloadSize) {
        return append(bytes_of(record).data(), static_cast<int>(sizeof(Record)), limit);
    }

    /// The writable space behind the filled part, for a helper that writes in place; commit() counts it.
    unsigned char* tail() { return m_bytes.data() + m_size; }
    int room(int limit = kMaxPayloadSize) const;
    void commit(int count) { m_size += count; }

private:
    std::array<unsigned char, kCapacity> m_bytes{};
    int m_size = 0;
};

namespace wire {

/// The payload as a socket callback hands it over: `size` bytes at `data`, empty when there are none (a size
/// that is not positive, or no data).
inline wire_bytes payload_of(const unsigned char* data, int size) {
    return data != nullptr && size > 0 ? wire_bytes(data, static_cast<std::size_t>(size)) : wire_bytes{};
}

/// The text of a fixed slot up to its NUL; the whole slot when it has none.
template <std::size_t N>
std::string_view text_of(const char (&slot)[N]) {
    return {slot, strnlen(slot, N)};
}

/// For the readers of what the client sends, which ask for every NUL (see docs/reading-rule.md).
template <std::size_t N>
bool has_terminator(const char (&slot)[N]) {
    return std::memchr(slot, 0, N) != nullptr;
}

template <class... Slots>
bool all_terminated(const Slots&... slots) {
    return (has_terminator(slots) && ...);
}

/// How many bytes of `text` fit a slot of `slot_size` with its NUL, never cutting a GBK character in two.
std::size_t gbk_fit(std::string_view text, std::size_t slot_size);

/// Writes `text` into the slot, cut to fit with its NUL (see gbk_fit), and zero-fills the rest.
template <std::size_t N>
void set_text(char (&slot)[N], std::string_view text) {
    std::memset(slot, 0, N);
    std::memcpy(slot, text.data(), gbk_fit(text, N));
}

/// The record when the payload is exactly its size.
template <class Record>
std::optional<Record> read_exact(wire_bytes payload) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1, "a packed record");
    if (payload.size() != sizeof(Record)) {
        return std::nullopt;
    }
    Record record;
    std::memcpy(&record, payload.data(), sizeof(Record));
    return record;
}

/// The record from the front of a payload that may be longer; the bytes behind it are not read.
template <class Record>
std::optional<Record> read_front(wire_bytes payload) {
    static_assert(std::is_trivially_copyable_v<Record> && alignof(Record) == 1, "a packed record");
    if (payload.size() < sizeof(Record)) {
        return std::nullopt;
    }
    Record record;
    std::memcpy(&record, payload.data(), sizeof(Record));
    return record;
}

/// The text at `offset`: up to its NUL, `field` bytes or the payload's end, whichever comes first; empty when it
/// starts at or past the end.
std::string read_text(wire_bytes payload, std::size_t offset, std::size_t field = SIZE_MAX);

/// A text of `length` bytes at `offset` whose last byte is taken as its terminator, whatever it holds: the bytes
/// before it, up to an earlier NUL. The caller has checked that they lie inside the payload.
std::string read_counted_text(wire_bytes payload, std::size_t offset, std::size_t length);

} // namespace wire
