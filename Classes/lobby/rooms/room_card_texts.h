#pragma once
// The two description lines of a room card, read from the room's extension: JSON in GBK with the string
// members "desc" and "desc2". A line the extension does not give (or gives as another type) stays hidden.
#include <optional>
#include <string>

namespace lobby {

struct struct_room_card_texts {
    std::optional<std::string> desc;  ///< UTF-8
    std::optional<std::string> desc2; ///< UTF-8
};

struct_room_card_texts room_card_texts(const std::string& extension_gbk);

/// "在线 %d" appended to the first line after " · " (or alone when the room gives no first line).
std::string with_online_count(const std::optional<std::string>& desc, int online);

} // namespace lobby
