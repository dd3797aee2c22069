// Every reader of the logon records on any payload. What a reader accepts is written again where a packet can
// carry it (a payload of at most kMaxPayloadSize bytes) and read back the same.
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
    expect_front(read_version(payload), payload);
    expect_front(read_game_kind_extension(payload), payload);
    const bool fits_a_packet = size <= kMaxPayloadSize;

    if (const auto extension = read_game_server_extension(payload)) {
        expect_front(std::optional(extension->limits), payload);
        expect(extension->address.size() <= 36 && extension->address.find('\0') == std::string::npos);
        expect(extension->extension.empty() || extension->extension.size() + 68 <= size);
        // What fits the padded slots whole (set_text never splits a GBK character) comes back unpadded the same.
        if (wire::gbk_fit(extension->address, 36) == extension->address.size() &&
            wire::gbk_fit(extension->extension, 512) == extension->extension.size()) {
            const tagGameServerExtension written =
                write_game_server_extension(extension->limits, extension->address, extension->extension);
            const auto again = read_game_server_extension(unpadded_bytes_of(written));
            expect(again && again->address == extension->address && again->extension == extension->extension);
        }
    }
    if (const auto success = read_logon_success(payload)) {
        expect_front(std::optional(success->record), payload);
        // A text without its NUL may fill its whole bound, which our writer (always adding the NUL) refuses.
        const bool writable = success->account.size() < 32 && success->password_md5.size() < 33 &&
                              success->nickname_gbk.size() < 32 && success->extra_text.size() < 12 &&
                              success->nickname_base64.size() < 128;
        const auto written = write_logon_success(*success);
        expect(written.has_value() == writable);
        if (written) {
            const auto again = read_logon_success(written->bytes());
            expect(again && again->account == success->account && again->password_md5 == success->password_md5 &&
                   again->nickname_gbk == success->nickname_gbk && again->extra_text == success->extra_text &&
                   again->nickname_base64 == success->nickname_base64);
        }
    }
    if (const auto error = read_logon_error(payload)) {
        expect(error->text.size() + 4 <= size && error->text.find('\0') == std::string::npos);
        if (error->text.size() + 5 <= kMaxPayloadSize) {
            const auto written = write_logon_error(error->code, error->text);
            expect(written.has_value());
            const auto again = read_logon_error(written->bytes());
            expect(again && again->code == error->code && again->text == error->text);
        }
    }
    if (const auto kinds = read_game_kinds(payload); kinds && fits_a_packet) {
        const auto written = write_game_kinds(*kinds);
        expect(written && written->size() == static_cast<int>(size) && std::memcmp(written->data(), data, size) == 0);
    }
    if (const auto servers = read_game_servers(payload); servers && fits_a_packet) {
        const auto written = write_game_servers(*servers);
        expect(written && written->size() == static_cast<int>(size) && std::memcmp(written->data(), data, size) == 0);
    }
    return 0;
}
