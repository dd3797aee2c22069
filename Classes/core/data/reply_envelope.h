#pragma once
// Every HTTP API reply is an envelope {"rescode": int, "resmsg": text, "resdata": object or array}, and every
// reply handler tells the same five failures apart, each with its own report. This is that one reading.
#include <functional>
#include <string>

#include "core/data/json_reader.h"

/// What the HTTP client hands a reply handler; a handler without a response gets a null pointer.
struct struct_http_reply {
    bool succeeded = false; ///< the transfer completed
    long response_code = 0;
    std::string error_text; ///< the transfer's error text, normally empty
    std::string body;
};

/// The reports of one request. `transfer_failed` holds one "%d" (the response code) followed by one "%s"
/// (the transfer's error text); a refusal is always reported as "%s(%d) %s" of resmsg, rescode and that text.
struct struct_reply_texts {
    std::string no_response;
    std::string transfer_failed;
    std::string not_json;
    std::string bad_fields;
};

/// The standard reports of a request named by its subject phrase S (such as "获取公告信息"), with T = S
/// without a leading "获取": S"失败...", S"失败...(%d) %s", "解析"T"失败...", "解析"T"时发生错误...".
struct_reply_texts reply_texts_for(const std::string& subject);

enum class reply_failure { none, no_response, transfer_failed, not_json, refused, bad_fields };

struct struct_reply_outcome {
    reply_failure failure = reply_failure::none;
    std::string report; ///< the text to show; empty when the reply was read whole
    int rescode = 0;
    std::string resmsg;
    bool ok() const { return failure == reply_failure::none; }
};

/// Reads "resdata" (and, when needed, other members of the envelope) into the caller's own record. It must
/// not act: the caller acts once the outcome is ok.
using reply_data_reader = std::function<void(class_json_reader& resdata, class_json_reader& envelope)>;

/// The five checks in order: no response; a failed transfer; a body that is not JSON; "rescode" other than
/// `success_code`; then `read_data` on "resdata". A missing or mistyped "rescode", "resmsg" or "resdata", or
/// any failed read inside `read_data`, gives the fifth report.
struct_reply_outcome read_reply_envelope(const struct_http_reply* reply, const struct_reply_texts& texts,
                                         const reply_data_reader& read_data, int success_code = 0);

/// `format` with its first "%d" replaced by `code` and its first "%s" after it by `text`; no other
/// conversion is interpreted.
std::string format_reply_text(const std::string& format, long code, const std::string& text);
