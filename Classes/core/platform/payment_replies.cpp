#include "core/platform/payment_replies.h"

#include <cstdio>

namespace {

std::string formatted(const char* format, long code, const std::string& order_id, const std::string& error) {
    char text[512];
    std::snprintf(text, sizeof text, format, static_cast<int>(code), order_id.c_str(), error.c_str());
    return text;
}

std::string formatted(const char* format, const std::string& order_id) {
    char text[512];
    std::snprintf(text, sizeof text, format, order_id.c_str());
    return text;
}

} // namespace

const struct_reply_texts& order_reply_texts() {
    static const struct_reply_texts texts = reply_texts_for("创建订单");
    return texts;
}

struct_reply_outcome read_order_reply(const struct_http_reply* reply, struct_order_reply& order) {
    struct_order_reply read;
    struct_reply_outcome outcome =
        read_reply_envelope(reply, order_reply_texts(), [&read](class_json_reader& data, class_json_reader&) {
            read.order_id = data.text("orderid");
            if (!data.has("ext")) {
                return;
            }
            class_json_reader ext = data.member("ext");
            if (!ext.is_object()) {
                return;
            }
            read.ext.channel_type = ext.integer_or("channeltype", 0);
            const auto optional_text = [&ext](const char* key) -> std::optional<std::string> {
                if (!ext.has(key)) {
                    return std::nullopt;
                }
                return ext.text(key);
            };
            read.ext.order_info = optional_text("orderinfo");
            read.ext.sign_text = optional_text("signstr");
            read.ext.token_id = optional_text("token_id");
        });
    if (outcome.ok()) {
        order = std::move(read);
    }
    return outcome;
}

struct_reply_outcome read_receipt_reply(const struct_http_reply* reply, int64_t& body_gold) {
    int64_t gold = 0;
    struct_reply_outcome outcome = read_reply_envelope(
        reply, {}, [&gold](class_json_reader& data, class_json_reader&) { gold = data.int64("bodygold"); });
    if (outcome.ok()) {
        body_gold = gold;
    }
    return outcome;
}

std::string receipt_failure_text(const struct_reply_outcome& outcome, const struct_http_reply* reply,
                                 const std::string& order_id) {
    const long code = reply != nullptr ? reply->response_code : 0;
    const std::string error = reply != nullptr ? reply->error_text : std::string();
    switch (outcome.failure) {
        case reply_failure::no_response:
        case reply_failure::transfer_failed:
            return formatted("苹果充值失败，请及时截图联系客服(%d)-%s %s", code, order_id, error);
        case reply_failure::not_json:
            return formatted("苹果充值失败，请及时截图联系客服(parse)-%s", order_id);
        case reply_failure::refused:
            return formatted("苹果发货失败，请及时截图联系客服(%d)-%s %s", outcome.rescode, order_id, error);
        case reply_failure::bad_fields:
            return formatted("苹果发货失败，请及时截图联系客服(parse)-%s", order_id);
        case reply_failure::none:
            break;
    }
    return {};
}
