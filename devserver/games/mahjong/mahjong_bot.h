#pragma once
// A simple but honest player: it decides from what its own client would know (its offer, its tiles, the tiles
// face up) and answers with the very message a client sends, which the table checks like any other.
#include <cstdint>

#include "devserver/games/mahjong/hand_evaluator.h"
#include "devserver/games/mahjong/mahjong_wire.h"

namespace devserver::games::mahjong {

struct BotView {
    const Offer& offer;
    const ChairTiles& tiles;
    int seat = 0;
    std::uint8_t offered_tile = Game207::INVALID_MAH; // the discard a claim offer is about
    const Game207::tagJiaoInfo& hints;                // of the offer, when it carries 0x100
    const UnseenCounts& unseen;
};

struct BotMove {
    std::uint16_t sub = 0;
    Bytes payload;
};

/// The bot's answer to an offer. `passive` plays as auto-play does: it wins when it can and claims nothing else.
BotMove choose_bot_move(const BotView& view, const HandEvaluator& evaluator, bool passive);

/// The discard the bot would make from a hand of 3k+2 tiles (never the wild tile while another is held).
std::uint8_t choose_discard(const BotView& view, const HandEvaluator& evaluator);

} // namespace devserver::games::mahjong
