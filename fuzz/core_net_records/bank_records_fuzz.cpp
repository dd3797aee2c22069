// Every reader of the bank records on any payload.
#include <cstddef>
#include <cstdint>

#include "core/net/bank_records.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wire_bytes payload(data, size);
    expect_whole(read_query_gold(payload), payload);
    expect_whole(read_transfer_gold(payload), payload);
    expect_front(read_gold_info(payload), payload);
    expect_front(read_transfer_done(payload), payload);
    if (const auto failure = read_bank_failure(payload)) {
        // At least five payload bytes must lie outside the text, so a 12-byte payload may yield a
        // text of at most 7 bytes.
        expect(failure->text.size() + 5 <= size);
        // The writer may decline, and then there is nothing to compare. Otherwise the code and the
        // text must survive the round trip; the raw bytes are not compared.
        if (const auto written = write_bank_failure(failure->code, failure->text)) {
            const auto again = read_bank_failure(written->bytes());
            expect(again && again->code == failure->code && again->text == failure->text);
        }
    }
    return 0;
}
