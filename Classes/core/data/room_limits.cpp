#include "core/data/room_limits.h"

#include <array>
#include <cstdint>

namespace {

struct limit_rule {
    int bit;
    bool minimum;
    int64_t struct_global_user_data::*amount;
    int struct_room_data::*value;
    const char* format; // one %d: the limit
};

constexpr std::array<limit_rule, 6> kRules = {{
    {kRoomLimitMinGold,
     true,
     &struct_global_user_data::gold,
     &struct_room_data::min_gold,
     "您的金币少于%d，不能进入该房间，请明天来签到或马上充值"},
    {kRoomLimitMaxGold,
     false,
     &struct_global_user_data::gold,
     &struct_room_data::max_gold,
     "您的金币多于%d，不能进入该房间"},
    {kRoomLimitMinScore,
     true,
     &struct_global_user_data::score,
     &struct_room_data::min_score,
     "您的积分少于%d，不能进入该房间"},
    {kRoomLimitMaxScore,
     false,
     &struct_global_user_data::score,
     &struct_room_data::max_score,
     "您的积分多于%d，不能进入该房间"},
    {kRoomLimitMinCharm,
     true,
     &struct_global_user_data::charm,
     &struct_room_data::min_charm,
     "您的魅力少于%d，不能进入该房间"},
    {kRoomLimitMaxCharm,
     false,
     &struct_global_user_data::charm,
     &struct_room_data::max_charm,
     "您的魅力多于%d，不能进入该房间"},
}};

std::string with_number(const char* format, int value) {
    std::string text = format;
    text.replace(text.find("%d"), 2, std::to_string(value));
    return text;
}

} // namespace

std::optional<struct_limit_refusal> room_limit_refusal(const struct_room_data& room,
                                                       const struct_global_user_data& user) {
    for (const limit_rule& rule : kRules) {
        if (!(room.limit_flags & rule.bit)) continue;
        const int64_t amount = user.*rule.amount;
        const int64_t limit = room.*rule.value;
        if (rule.minimum ? amount < limit : amount > limit)
            return struct_limit_refusal{rule.bit, with_number(rule.format, room.*rule.value)};
    }
    return std::nullopt;
}
