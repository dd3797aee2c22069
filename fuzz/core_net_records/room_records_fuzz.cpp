// Every reader of the room and frame records, and of the game channel, on any payload.
#include <cstddef>
#include <cstdint>

#include "core/net/frame_records.h"
#include "core/net/room_records.h"
#include "fuzz_check.h"

namespace {

// Requests must fill the payload exactly, while the records checked with expect_front may have
// more bytes behind them. A payload that a reader refuses passes both checks, because they look at
// the record only when the optional holds one.
void check_room(wire_bytes payload) {
    expect_whole(read_room_logon(payload), payload);
    expect_whole(read_sit_request(payload), payload);
    expect_whole(read_lookon_request(payload), payload);
    expect_whole(read_create_table_request(payload), payload);
    expect_whole(read_join_table_request(payload), payload);
    expect_whole(read_sit_from_look_request(payload), payload);
    expect_front(read_room_logon_success(payload), payload);
    expect_front(read_user_status(payload), payload);
    expect_front(read_user_score(payload), payload);
    expect_front(read_server_info(payload), payload);
    expect_front(read_table_status(payload), payload);
    expect_front(read_private_table(payload), payload);
    expect_front(read_game_round(payload), payload);
    if (const auto error = read_room_logon_error(payload)) {
        // Four bytes must lie outside the text, and no room for a NUL is demanded: a 10-byte
        // payload may give a text of 6 bytes.
        expect(error->text.size() + 4 <= payload.size());
    }

    if (const auto user = read_user_come(payload)) {
        expect_front(std::optional(user->record), payload);
        // A text without its NUL may fill its whole bound, which our writer (always adding the NUL) refuses.
        const bool writable =
            user->nickname_gbk.size() < 32 && user->second_text.size() < 32 && user->nickname_base64.size() < 128;
        // The limit handed over is the full capacity of a payload, so the check below can demand
        // that the writer refuses exactly when a text is too long. A nickname_gbk of 31 bytes must
        // be written, one of 32 must not.
        const auto written = write_user_come(*user, wire_payload::kCapacity);
        expect(written.has_value() == writable);
        if (written) {
            const auto again = read_user_come(written->bytes());
            // Testing again first matters: a failed second read then aborts through expect instead
            // of dereferencing an empty optional.
            expect(again && again->nickname_gbk == user->nickname_gbk && again->second_text == user->second_text &&
                   again->nickname_base64 == user->nickname_base64 && again->user_byte == user->user_byte);
        }
    }
    {
        // This reader returns a plain string and so has no way to refuse. For an empty payload the
        // size check leaves the empty text as the one valid answer.
        const std::string text = read_sit_failed(payload);
        expect(text.size() <= payload.size() && text.find('\0') == std::string::npos);
        // The extra byte is for the NUL, so a text of exactly kMaxPayloadSize bytes is not handed
        // to the writer.
        if (text.size() + 1 <= kMaxPayloadSize) {
            const auto written = write_sit_failed(text);
            expect(written && read_sit_failed(written->bytes()) == text);
        }
    }
    if (const auto locks = read_table_info(payload)) {
        // The head's second half is not read, so only the entries come back.
        if (const auto written = write_table_info(*locks)) {
            // The sizes are compared first, so memcmp runs only when both buffers are equally
            // long. The subtraction is unsigned and needs a payload of at least the 4 head bytes,
            // which the reader must have insisted on before it accepted.
            expect(written->size() == static_cast<int>(payload.size()) &&
                   std::memcmp(written->data() + 4, payload.data() + 4, payload.size() - 4) == 0);
        }
    }
    if (const auto message = read_system_message(payload)) {
        expect(message->text.size() + 5 <= payload.size());
        if (const auto written = write_system_message(message->type, message->text)) {
            const auto again = read_system_message(written->bytes());
            expect(again && again->type == message->type && again->text == message->text);
        }
    }
}

void check_frame(wire_bytes payload) {
    expect_whole(read_option(payload), payload);
    expect_whole(read_send_gift(payload), payload);
    expect_whole(read_allow_look(payload), payload);
    expect_whole(read_ask_look(payload), payload);
    expect_whole(read_dissolve_request(payload), payload);
    expect_whole(read_dissolve_answer(payload), payload);
    expect_front(read_game_status(payload), payload);
    expect_front(read_prop_thrown(payload), payload);
    expect_front(read_channel_server_info(payload), payload);
    expect_front(read_channel_user_status(payload), payload);

    if (const auto chat = read_user_chat(payload)) {
        expect(chat->text.size() + 16 <= payload.size());
        const auto written = write_user_chat(chat->user_id, chat->text);
        // The reader may accept a longer text than the writer will send. The writer must take a
        // text of kMaxChatText bytes and refuse one byte more, and what it wrote must then pass
        // the stricter client reader.
        expect(written.has_value() == (chat->text.size() <= kMaxChatText));
        if (written) {
            const auto again = read_client_chat(written->bytes());
            expect(again && again->user_id == chat->user_id && again->text == chat->text);
        }
    }
    // Whatever the client reader accepts, the user reader must accept with the same text. The size
    // bound is 16 bytes before the text, the longest text, and one byte more.
    if (const auto chat = read_client_chat(payload)) {
        const auto same = read_user_chat(payload);
        expect(same && same->text == chat->text && payload.size() <= 16 + kMaxChatText + 1);
    }
    if (const auto notice = read_dissolve_notice(payload)) {
        expect(notice->text.size() + 4 <= payload.size());
        // This asks for one byte more than the bound on what was read, so a text that reaches to
        // the very end of a payload of maximum size is not written again.
        if (notice->text.size() + 5 <= kMaxPayloadSize) {
            const auto written = write_dissolve_notice(notice->vote, notice->text);
            expect(written && read_dissolve_notice(written->bytes())->text == notice->text);
        }
    }
    if (const auto message = read_channel_socket_message(payload)) {
        expect(message->payload.size() + 4 == payload.size());
        // The inner payload is a view into the outer one, starting at byte 4, and not a copy, so
        // it must not outlive the outer bytes. When it is empty its pointer is left unchecked.
        expect(message->payload.empty() || message->payload.data() == payload.data() + 4);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both groups get the same bytes with no selector in front, so a single input reaches the
    // readers of both, and a saved payload can be used as it is.
    const wire_bytes payload(data, size);
    check_room(payload);
    check_frame(payload);
    return 0;
}
