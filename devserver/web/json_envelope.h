#pragma once

#include "devserver/web/http_message.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <string_view>

namespace devserver {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;
/// Writes part of a reply; an empty one writes nothing.
using JsonFill = std::function<void(JsonWriter&)>;

/// A reply in the API's envelope {"rescode", "resmsg"} with no data, sent with HTTP `status`.
HttpResponse envelope_response(int status, int rescode, std::string_view resmsg);

/// Success, {"rescode":0,"resmsg":"","resdata":{…}} with HTTP 200: `members` writes the members of "resdata".
HttpResponse success_response(const JsonFill& members = nullptr);

/// Success whose "resdata" `resdata` writes whole (an array, say), followed by the envelope members that `after`
/// writes.
HttpResponse success_response_with(const JsonFill& resdata, const JsonFill& after);

/// 404 for a path that no handler serves.
HttpResponse no_such_path(std::string_view path);

/// A string value of any bytes, embedded NULs included.
void write_text(JsonWriter& writer, std::string_view text);

} // namespace devserver
