/*
 * Produces lobby lines that no client sent and hands them to the WebSocket service for broadcast.
 * Texts come from two fixed tables walked by growing counters, and a bot line also needs a
 * speaker. The timer path (start, arm, tick) and the direct calls both end in relay, which turns
 * an unheard broadcast into an error text. The mutex guards the counters and the turn flag, not
 * the timer.
 */
#include "devserver/ws/lobby_chatter.h"

#include "devserver/common/log.h"

#include <array>

namespace devserver {
namespace {

constexpr std::array<const char*, 4> kSystemLines = {
    "欢迎来到望岚棋牌，文明聊天，快乐游戏。",
    "每晚八点好友房开放，约上牌友一起来玩吧。",
    "请勿相信私下交易金币的信息，谨防上当受骗。",
    "适度游戏益脑，沉迷游戏伤身，合理安排时间。",
};

constexpr std::array<const char*, 6> kBotLines = {
    "有人一起打麻将吗？三缺一！",
    "刚才那把清一色胡得太爽了",
    "新手场的朋友们加油",
    "今天手气不错，连赢三把",
    "谁来好友房，房号私聊",
    "晚上好，大家都在玩什么？",
};

} // namespace

LobbyChatter::LobbyChatter(WsService& service, std::vector<std::int32_t> bots)
    : service_(service), bots_(std::move(bots)) {}

LobbyChatter::~LobbyChatter() { stop(); }

WsLobbyLine LobbyChatter::next_system_line() {
    const std::lock_guard lock(mutex_);
    const char* text = kSystemLines[next_system_ % kSystemLines.size()];
    ++next_system_;
    return WsLobbyLine{.msg = text};
}

// Holds mutex_ while the service takes its own lock, so code running under the service's lock must
// not wait for this one. With bots 7, 8, 9 and 7 logged on, 8 speaks and the next search begins at
// 9.
std::optional<WsLobbyLine> LobbyChatter::next_bot_line() {
    const std::lock_guard lock(mutex_);
    // One full round at most; with no bots the loop never runs, so the modulo by zero is not
    // reached.
    for (std::size_t tried = 0; tried < bots_.size(); ++tried) {
        const std::int32_t bot = bots_[next_bot_ % bots_.size()];
        ++next_bot_;
        if (service_.logged_on(bot)) {
            continue;
        }
        if (std::optional<WsLobbyLine> line =
                service_.lobby_line_of(bot, kBotLines[next_bot_text_ % kBotLines.size()])) {
            ++next_bot_text_;
            return line;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LobbyChatter::relay(const WsLobbyLine& line) {
    if (!service_.broadcast_lobby_line(line)) {
        return "nobody is logged on to the WebSocket service";
    }
    log_line("ws: lobby line of user %d: %s", line.user_id, line.msg.c_str());
    return std::nullopt;
}

std::optional<std::string> LobbyChatter::say_system() { return relay(next_system_line()); }

std::optional<std::string> LobbyChatter::say_bot() {
    // Checked before a line is picked, so an empty lobby uses up neither a bot's turn nor a text.
    if (service_.logged_on_count() == 0) {
        return "nobody is logged on to the WebSocket service";
    }
    const std::optional<WsLobbyLine> line = next_bot_line();
    if (!line) {
        return "no bot is free: every scenario player is logged on";
    }
    return relay(*line);
}

std::optional<std::string> LobbyChatter::say(std::int32_t user_id, std::string msg) {
    if (const auto refusal = WsService::lobby_line_refusal(msg)) {
        return "the service refuses that line: " + std::string(refusal->second);
    }
    const std::optional<WsLobbyLine> line = service_.lobby_line_of(user_id, std::move(msg));
    if (!line) {
        return "no account has the user id " + std::to_string(user_id);
    }
    return relay(*line);
}

void LobbyChatter::start(boost::asio::io_context& io, std::chrono::steady_clock::duration interval) {
    stop();
    interval_ = interval;
    timer_ = std::make_unique<boost::asio::steady_timer>(io);
    arm();
}

void LobbyChatter::stop() {
    if (timer_) {
        timer_->cancel();
    }
}

void LobbyChatter::arm() {
    timer_->expires_after(interval_);
    timer_->async_wait([this](const boost::system::error_code& error) {
        // A cancelled wait arrives here with an error, and returning without arm ends the chain.
        if (error) {
            return;
        }
        tick();
        arm();
    });
}

void LobbyChatter::tick() {
    if (service_.logged_on_count() == 0) {
        return;
    }
    bool bot_turn = false;
    {
        const std::lock_guard lock(mutex_);
        bot_turn = bot_turn_;
        bot_turn_ = !bot_turn_;
    }
    std::optional<WsLobbyLine> line;
    if (bot_turn) {
        line = next_bot_line();
    }
    relay(line ? *line : next_system_line());
}

} // namespace devserver
