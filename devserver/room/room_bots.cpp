/*
 * Computes a bot's account from room position, index and gold alone, so nothing has to be stored:
 * the same position and index give the same id and nickname, and bot_nickname turns an id back
 * into those two numbers.
 */
#include "devserver/room/room_bots.h"

#include <array>
#include <string>

namespace devserver {
namespace {

constexpr std::array<const char*, 16> kBotNicknames = {
    "东风小王",
    "南山老李",
    "西湖阿张",
    "北岭大刘",
    "清风明月",
    "一筒到底",
    "杠上开花",
    "海底捞月",
    "七星连珠",
    "碰碰胡子",
    "财神到家",
    "自摸达人",
    "听牌高手",
    "发财老赵",
    "红中阿孙",
    "白板小周",
};

// The client has stock head pictures for faces 1 to 18 only.
constexpr int kStockFaceCount = 18;

} // namespace

StoredAccount bot_account(int room_position, int index, std::int64_t gold) {
    StoredAccount account;
    // Position 1002 and index 3 give id 1800000000 + 1002 * 1024 + 3 = 1801026051, nickname entry
    // 1005 % 16 = 13 and face 1 + 1017 % 18 = 10.
    account.id = kFirstBotId + room_position * kMaxBotsPerRoom + index;
    account.account = "bot" + std::to_string(account.id);
    const std::size_t name = static_cast<std::size_t>(room_position + index) % kBotNicknames.size();
    account.nickname = kBotNicknames[name];
    account.gender = index % 2;
    account.face_id = 1 + (room_position + index * 5) % kStockFaceCount;
    account.gold = gold;
    return account;
}

bool is_bot_id(std::int32_t user_id) { return user_id >= kFirstBotId; }

std::optional<std::string> bot_nickname(std::int32_t user_id) {
    if (!is_bot_id(user_id)) {
        return std::nullopt;
    }
    const std::int32_t offset = user_id - kFirstBotId;
    return bot_account(offset / kMaxBotsPerRoom, offset % kMaxBotsPerRoom, 0).nickname;
}

} // namespace devserver
