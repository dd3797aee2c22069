// Every reader of the logon records on any payload.
#include <cstddef>
#include <cstdint>

#include "core/net/logon_records.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wire_bytes payload(data, size);
    expect_whole(read_logon_by_guest(payload), payload);
    expect_whole(read_logon_by_accounts(payload), payload);
    expect_whole(read_register_accounts(payload), payload);
    expect_whole(read_logon_by_provider(payload), payload);
    expect_whole(read_version(payload), payload);
    expect_whole(read_game_kind_extension(payload), payload);
    expect_whole(read_game_server_extension(payload), payload);

    if (const auto success = read_logon_success(payload)) {
        expect_front(std::optional(success->record), payload);
        const auto written = write_logon_success(*success);
        expect(written.has_value());
        const auto again = read_logon_success(written->bytes());
        expect(again && again->account == success->account && again->password_md5 == success->password_md5 &&
               again->nickname_gbk == success->nickname_gbk && again->extra_text == success->extra_text &&
               again->nickname_base64 == success->nickname_base64);
    }
    if (const auto error = read_logon_error(payload); error && size <= kMaxPayloadSize) {
        const auto written = write_logon_error(error->code, error->text);
        expect(written.has_value());
        const auto again = read_logon_error(written->bytes());
        expect(again && again->code == error->code && again->text == error->text);
    }
    if (const auto kinds = read_game_kinds(payload)) {
        const auto written = write_game_kinds(*kinds);
        expect(written && written->size() == static_cast<int>(size) && std::memcmp(written->data(), data, size) == 0);
    }
    if (const auto servers = read_game_servers(payload)) {
        const auto written = write_game_servers(*servers);
        expect(written && written->size() == static_cast<int>(size) && std::memcmp(written->data(), data, size) == 0);
    }
    return 0;
}
