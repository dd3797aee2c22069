#pragma once
// Readers of the replies to the two account-sync requests of the global data (avatar and carried gold).
// They only read; the global data acts on what they return.
#include <cstdint>
#include <optional>

#include "core/data/reply_envelope.h"

/// The reports of the avatar sync ("/login/uploadhead").
const struct_reply_texts& user_face_reply_texts();

/// The avatar sync's reply: ok, or the report to show.
struct_reply_outcome read_user_face_reply(const struct_http_reply* reply);

/// The carried-gold reply ("/pay/getUserBodyGold"): its "resdata"."bodygold" when the reply parses with
/// rescode 1 ("resmsg" is not read), else nothing (every other outcome is silent).
std::optional<int64_t> read_user_gold_reply(const struct_http_reply* reply);
