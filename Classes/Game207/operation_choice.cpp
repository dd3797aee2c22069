/*
 * Judges operations from the table state and the raised tiles, changing neither. The chow and kong
 * functions turn raised tiles into an answer or into nothing; the other two test an answer against
 * the offer and the own hand for a discard.
 */
#include "Game207/operation_choice.h"

#include "Game207/rules/operation_mask.h"

namespace Game207 {

bool answer_fits_offer(std::uint32_t mask, std::int32_t offered) {
    return mask == 0 || (mask & static_cast<std::uint32_t>(offered)) != 0;
}

std::optional<OperationAnswer> chow_of_raised(const std::vector<std::uint8_t>& raised, std::uint8_t offered) {
    if (raised.size() != 2) {
        return std::nullopt;
    }
    const int c = offered;
    const int a = raised[0];
    const int b = raised[1];
    // With 0x15 offered, 0x13 and 0x14 answer right, 0x14 and 0x16 center, 0x16 and 0x17 left. The
    // raised tiles must ascend; the reverse order matches nothing.
    if (a == c - 2 && b == c - 1) {
        return OperationAnswer{ACTION_CHI_RIGHT, offered};
    }
    if (a == c - 1 && b == c + 1) {
        return OperationAnswer{ACTION_CHI_CENTER, offered};
    }
    if (a == c + 1 && b == c + 2) {
        return OperationAnswer{ACTION_CHI_LEFT, offered};
    }
    return std::nullopt;
}

std::optional<OperationAnswer> kong_of_raised(const std::vector<std::uint8_t>& raised, const CGameClientData& data,
                                              const Gamelogic& logic) {
    const auto offered = static_cast<std::uint32_t>(data.nActionMask);
    if (raised.empty() || (offered & (ACTION_AN_GANG | ACTION_BU_GANG)) == 0 || data.cbMyChair >= GAME_PLAYER) {
        return std::nullopt;
    }
    const std::uint8_t tile = raised.front();
    const std::uint8_t held = data.cbHandCount[data.cbMyChair];
    // A hand count beyond the array is taken as 0, so nothing is read past the row and no kong
    // results.
    const int copies = logic.GetMahCount(data.cbHandMahs[data.cbMyChair], held > MAX_HAND_MAHS ? 0 : held, tile);
    if (copies == 1) {
        return OperationAnswer{ACTION_BU_GANG, tile};
    }
    if (copies == 4) {
        return OperationAnswer{ACTION_AN_GANG, tile};
    }
    return std::nullopt;
}

bool may_discard(const CGameClientData& data) {
    // Hands of 2, 5, 8, 11 or 14 tiles pass; 13 or 10 do not. The chair is checked before it
    // serves as index.
    return data.cbCanPlay != 0 && data.cbMyChair < GAME_PLAYER && data.cbHandCount[data.cbMyChair] % 3 == 2;
}

} // namespace Game207
