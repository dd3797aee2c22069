#include "devserver/ws/game_history_command.h"

#include "devserver/common/log.h"
#include "devserver/data/account_store.h"
#include "devserver/room/room_bots.h"
#include "devserver/ws/ws_client_messages.h"
#include "devserver/ws/ws_service.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {

std::string write_ws_game_history(const std::vector<AnsweredRound>& rounds, const NicknameOf& nickname_of) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("cmd");
    out.String("fgamehis");
    out.Key("gamehis");
    out.StartArray();
    for (const AnsweredRound& answered : rounds) {
        const ScenarioGameRound& round = answered.round;
        out.StartObject();
        out.Key("msec");
        out.Int64(round.key);
        out.Key("passwd");
        out.Int64(round.table_number);
        if (round.finished) {
            out.Key("logid");
            out.Int64(answered.log_id);
            out.Key("kindid");
            out.Int(round.kind);
            for (std::size_t seat = 0; seat < round.players.size() && seat < kRoundSeats; ++seat) {
                const std::string account = "account" + std::to_string(seat);
                const std::string score = "score" + std::to_string(seat);
                const std::string nickname = nickname_of(round.players[seat].id).value_or("");
                out.Key(account.c_str());
                out.String(nickname.c_str(), static_cast<rapidjson::SizeType>(nickname.size()));
                out.Key(score.c_str());
                out.Int(round.players[seat].score);
            }
        }
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return buffer.GetString();
}

void add_game_history_command(WsService& service, const GameRoundStore& rounds, const AccountStore& accounts) {
    service.add_command("fgamehis", [&rounds, &accounts](const WsRequest& request, const rapidjson::Document& message) {
        const std::optional<WsRoundQuery> query = read_ws_round_query(message);
        if (!query) {
            log_line("ws: user %d sent a malformed fgamehis", request.user_id());
            return;
        }
        const std::vector<AnsweredRound> answered =
            rounds.answer(request.user_id(), query->round_keys, query->table_numbers);
        log_line("ws: user %d asked for %zu rounds, %zu known",
                 request.user_id(),
                 query->round_keys.size(),
                 answered.size());
        request.reply(write_ws_game_history(answered, [&accounts](std::int32_t id) -> std::optional<std::string> {
            if (std::optional<StoredAccount> account = accounts.find_by_id(id)) return account->nickname;
            return bot_nickname(id);
        }));
    });
}

} // namespace devserver
