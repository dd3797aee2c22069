#pragma once
// What every record fuzzer checks: a reader never reads past the payload (the sanitizers watch that), and what
// it accepts it gives back unchanged.
#include <cstdlib>
#include <cstring>

#include "core/net/wire_records.h"

/// Aborts unless the accepted record is the front of the payload, byte for byte.
template <class Record>
void expect_front(const std::optional<Record>& record, wire_bytes payload) {
    if (record && (payload.size() < sizeof(Record) || std::memcmp(&*record, payload.data(), sizeof(Record)) != 0)) {
        std::abort();
    }
}

/// Aborts unless the accepted record is the whole payload.
template <class Record>
void expect_whole(const std::optional<Record>& record, wire_bytes payload) {
    if (record && payload.size() != sizeof(Record)) {
        std::abort();
    }
    expect_front(record, payload);
}

inline void expect(bool condition) {
    if (!condition) {
        std::abort();
    }
}
