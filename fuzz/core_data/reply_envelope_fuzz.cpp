// Every reader of outside JSON in the global data: the reply envelope with a reader that walks "resdata"
// through every kind of read, and the two account-sync replies. The first byte chooses how the transfer ended.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/data/account_sync_replies.h"
#include "core/data/reply_envelope.h"

namespace {

// Reads the value in every way the reader offers, down to a bounded depth.
void walk(class_json_reader value, int depth) {
    if (depth > 8) return;
    value.as_integer();
    value.as_int64();
    value.as_text();
    for (unsigned i = 0; i < value.size() && i < 8; ++i) walk(value.at(i), depth + 1);
    for (const char* key : {"count", "bodygold", "list", "msg", "ext"}) {
        value.integer_or(key, 0);
        value.int64_or(key, 0);
        value.text_or(key, "");
        if (value.has(key)) {
            value.int64_text(key);
            value.boolean(key);
            walk(value.member(key), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    struct_http_reply reply;
    reply.succeeded = (data[0] & 1) != 0;
    reply.response_code = data[0] >> 1;
    reply.error_text = (data[0] & 2) ? "Timeout was reached" : "";
    reply.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const struct_http_reply* given = (data[0] & 0x80) ? nullptr : &reply;

    struct_reply_outcome outcome = read_reply_envelope(
        given,
        reply_texts_for("获取公告信息"),
        [walk_all = (data[0] & 8) != 0](class_json_reader& resdata, class_json_reader& envelope) {
            if (!walk_all) {
                resdata.integer("count"); // a strict reader, so that success is reachable too
                return;
            }
            walk(resdata, 0);
            walk(envelope.member("config"), 0);
        },
        data[0] & 4 ? 1 : 0);
    if (outcome.ok() != outcome.report.empty()) __builtin_trap();
    read_user_face_reply(given);
    read_user_gold_reply(given);
    return 0;
}
