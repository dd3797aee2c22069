#include "core/data/api_reply.h"

#include "core/tools/class_tools.h"

std::optional<struct_http_reply> http_reply_of(const engine::HttpResponse* response) {
    if (!response) return std::nullopt;
    return struct_http_reply{response->succeeded, response->code, response->error, response->body};
}

struct_reply_outcome read_api_reply(const engine::HttpResponse* response, const struct_reply_texts& texts,
                                    const reply_data_reader& read_data, int success_code) {
    std::optional<struct_http_reply> reply = http_reply_of(response);
    return read_reply_envelope(reply ? &*reply : nullptr, texts, read_data, success_code);
}

void show_reply_failure(const struct_reply_outcome& outcome) {
    if (!outcome.ok()) class_tools::show_messagebox(outcome.report, "提示", 0);
}
