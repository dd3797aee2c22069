#include "core/data/account_sync_replies.h"

namespace {
constexpr int kBodyGoldSuccessCode = 1;
} // namespace

const struct_reply_texts& user_face_reply_texts() {
    static const struct_reply_texts texts{
        "同步头像失败（0）", "同步头像失败（%d）%s", "同步头像失败（解析错误）", "同步头像失败（解析错误）"};
    return texts;
}

struct_reply_outcome read_user_face_reply(const struct_http_reply* reply) {
    return read_reply_envelope(reply, user_face_reply_texts(), nullptr);
}

std::optional<int64_t> read_user_gold_reply(const struct_http_reply* reply) {
    // Not the five-report envelope: only "rescode" and the gold are read, so a reply without "resmsg" counts.
    if (!reply || !reply->succeeded) return std::nullopt;
    rapidjson::Document doc;
    if (!parse_json(reply->body, doc)) return std::nullopt;
    class_json_reader in(doc);
    if (in.integer("rescode") != kBodyGoldSuccessCode) return std::nullopt;
    const int64_t gold = in.object("resdata").int64("bodygold");
    if (!in.ok()) return std::nullopt;
    return gold;
}
