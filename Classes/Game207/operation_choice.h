#pragma once
// The controller's side of the operation choice: whether an answer fits the offer, what the tiles raised during a
// chow or kong selection answer, and whether the own hand may discard now. Plain rules on the table state.
#include <cstdint>
#include <optional>
#include <vector>

#include "Game207/rules/game_data.h"
#include "Game207/rules/game_logic.h"

namespace Game207 {

struct OperationAnswer {
    std::uint32_t mask = 0;
    std::uint8_t tile = 0;
};

/// A pass (mask 0) always goes out; any other answer needs a bit of the offered mask.
bool answer_fits_offer(std::uint32_t mask, std::int32_t offered);

/// The chow that two raised tiles (in hand order) make with the offered tile; nothing for any other raise.
std::optional<OperationAnswer> chow_of_raised(const std::vector<std::uint8_t>& raised, std::uint8_t offered);

/// The kong that the first raised tile makes: added when the own hand holds it once, concealed when four times.
/// Nothing without a raised tile, without a kong offered, or for any other count.
std::optional<OperationAnswer> kong_of_raised(const std::vector<std::uint8_t>& raised, const CGameClientData& data,
                                              const Gamelogic& logic);

/// The own hand may discard: the offer allowed it and the hand holds a tile more than a waiting hand.
bool may_discard(const CGameClientData& data);

} // namespace Game207
