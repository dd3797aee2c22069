#pragma once
// The reply envelope on the engine's HTTP responses, and the usual way to report its failures.
#include <optional>

#include "core/data/reply_envelope.h"
#include "engine/net/http_request.h"

/// The response as the envelope reader takes it; nothing when there is no response.
std::optional<struct_http_reply> http_reply_of(const engine::HttpResponse* response);

/// `read_reply_envelope` of the engine's response (null: no response).
struct_reply_outcome read_api_reply(const engine::HttpResponse* response, const struct_reply_texts& texts,
                                    const reply_data_reader& read_data, int success_code = 0);

/// Shows the outcome's report in the message box (title "提示", one button, no answer); nothing when ok.
void show_reply_failure(const struct_reply_outcome& outcome);
