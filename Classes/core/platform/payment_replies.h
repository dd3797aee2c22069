#pragma once
// Readers of the two replies of the payment flow: the order ("/pay/createorder") and the App Store receipt
// delivery ("/pay/appstore"). They only read; the payment flow acts on what they return.
#include <cstdint>
#include <optional>
#include <string>

#include "core/data/reply_envelope.h"

/// What the order's "ext" tells the payment SDK. A field the reply lacks is empty.
struct struct_payment_ext {
    int channel_type = 0; ///< kPayExtWeChatOrder, kPayExtAlipay, or anything else for a token order
    std::optional<std::string> order_info;
    std::optional<std::string> sign_text;
    std::optional<std::string> token_id;
};

inline constexpr int kPayExtAlipay = 2;
inline constexpr int kPayExtWeChatOrder = 7;

struct struct_order_reply {
    std::string order_id;
    struct_payment_ext ext;
};

/// The five reports of the order request.
const struct_reply_texts& order_reply_texts();

/// "resdata"."orderid" (a text) and, when present, "resdata"."ext": an object whose "channeltype" is an integer
/// and whose "orderinfo", "signstr" and "token_id" are texts (an "ext" of another type counts as empty).
struct_reply_outcome read_order_reply(const struct_http_reply* reply, struct_order_reply& order);

/// "resdata"."bodygold", the carried gold after the delivery.
struct_reply_outcome read_receipt_reply(const struct_http_reply* reply, int64_t& body_gold);

/// The report of a failed receipt delivery, for the order `order_id`.
std::string receipt_failure_text(const struct_reply_outcome& outcome, const struct_http_reply* reply,
                                 const std::string& order_id);
