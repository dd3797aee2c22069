#include "core/data/reply_envelope.h"

namespace {
constexpr std::string_view kFetchPrefix = "获取";

struct_reply_outcome failed(reply_failure failure, std::string report) {
    struct_reply_outcome outcome;
    outcome.failure = failure;
    outcome.report = std::move(report);
    return outcome;
}
} // namespace

struct_reply_texts reply_texts_for(const std::string& subject) {
    std::string topic = subject;
    if (topic.starts_with(kFetchPrefix)) topic.erase(0, kFetchPrefix.size());
    return {
        subject + "失败...", subject + "失败...(%d) %s", "解析" + topic + "失败...", "解析" + topic + "时发生错误..."};
}

std::string format_reply_text(const std::string& format, long code, const std::string& text) {
    std::string out = format;
    size_t at = out.find("%d");
    if (at != std::string::npos) {
        std::string number = std::to_string(code);
        out.replace(at, 2, number);
        at += number.size();
    } else {
        at = 0;
    }
    size_t s = out.find("%s", at);
    if (s != std::string::npos) out.replace(s, 2, text);
    return out;
}

struct_reply_outcome read_reply_envelope(const struct_http_reply* reply, const struct_reply_texts& texts,
                                         const reply_data_reader& read_data, int success_code) {
    if (!reply) return failed(reply_failure::no_response, texts.no_response);
    if (!reply->succeeded) {
        return failed(reply_failure::transfer_failed,
                      format_reply_text(texts.transfer_failed, reply->response_code, reply->error_text));
    }
    rapidjson::Document doc;
    if (!parse_json(reply->body, doc)) return failed(reply_failure::not_json, texts.not_json);

    class_json_reader envelope(doc);
    int rescode = envelope.integer("rescode");
    std::string resmsg = envelope.text("resmsg");
    if (!envelope.ok()) return failed(reply_failure::bad_fields, texts.bad_fields);
    if (rescode != success_code) {
        struct_reply_outcome outcome =
            failed(reply_failure::refused, resmsg + "(" + std::to_string(rescode) + ") " + reply->error_text);
        outcome.rescode = rescode;
        outcome.resmsg = resmsg;
        return outcome;
    }
    class_json_reader resdata = envelope.member("resdata");
    if (envelope.ok() && !resdata.is_object() && !resdata.is_array()) envelope.fail();
    if (envelope.ok() && read_data) read_data(resdata, envelope);
    if (!envelope.ok()) {
        struct_reply_outcome outcome = failed(reply_failure::bad_fields, texts.bad_fields);
        outcome.rescode = rescode;
        outcome.resmsg = resmsg;
        return outcome;
    }
    struct_reply_outcome outcome;
    outcome.rescode = rescode;
    outcome.resmsg = resmsg;
    return outcome;
}
