#pragma once
// Wire records compared with literal bytes at literal offsets. Each case is one record: its bytes as they lie
// on the wire, what our writer makes of the same values, and its reader.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/net/wire_records.h"

using bytes = std::vector<std::uint8_t>;

/// `size` zero bytes with each part copied in at its offset.
inline bytes layout(std::size_t size, std::initializer_list<std::pair<std::size_t, bytes>> parts) {
    bytes out(size, 0);
    for (const auto& [offset, part] : parts) {
        if (offset + part.size() > size) {
            ADD_FAILURE() << "a part at " << offset << " runs past " << size;
            continue;
        }
        std::copy(part.begin(), part.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return out;
}

/// The bytes of a text without its NUL.
inline bytes text(std::string_view s) { return bytes(s.begin(), s.end()); }

inline bytes joined(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline bytes from(wire_bytes view) { return bytes(view.begin(), view.end()); }

inline std::string hex(const bytes& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        out += (i % 16 == 0 ? (i == 0 ? "" : "\n") : " ");
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

inline wire_bytes view(const bytes& data) { return {data.data(), data.size()}; }

struct text_slot {
    std::size_t offset;
    std::size_t length;
};

/// What one byte more than the record does to its reader: a record of a least size, or one whose protocol gives
/// only its fields' offsets, may grow.
enum class longer_payload { refused, accepted };

struct record_case {
    std::string name;
    bytes literal; // the record as it lies on the wire
    bytes written; // what our writer made of the same values
    /// True when the reader accepts; for an accepted record it also checks the values it read from the literal.
    std::function<bool(wire_bytes)> read;
    std::vector<text_slot> texts; // slots whose NUL the reader demands (only readers of what the client sends)
    longer_payload longer = longer_payload::refused;
    std::size_t shortest = 0; // the shortest payload the reader takes, when shorter than the literal
};

inline void PrintTo(const record_case& c, std::ostream* os) { *os << c.name; }

inline std::string case_name(const testing::TestParamInfo<record_case>& info) { return info.param.name; }

class record_cases : public testing::TestWithParam<record_case> {};
