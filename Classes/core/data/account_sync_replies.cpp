#include "core/data/account_sync_replies.h"

namespace {
constexpr int kBodyGoldSuccessCode = 1;
}

const struct_reply_texts& user_face_reply_texts() {
    static const struct_reply_texts texts{"同步头像失败（0）", "同步头像失败（%d）%s",
                                          "同步头像失败（解析错误）", "同步头像失败（解析错误）"};
    return texts;
}

struct_reply_outcome read_user_face_reply(const struct_http_reply* reply) {
    return read_reply_envelope(reply, user_face_reply_texts(), nullptr);
}

std::optional<int64_t> read_user_gold_reply(const struct_http_reply* reply) {
    int64_t gold = 0;
    struct_reply_outcome outcome = read_reply_envelope(
        reply, {}, [&](class_json_reader& data, class_json_reader&) { gold = data.int64("bodygold"); },
        kBodyGoldSuccessCode);
    if (!outcome.ok()) return std::nullopt;
    return gold;
}
