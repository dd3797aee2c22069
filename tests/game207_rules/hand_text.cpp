/*
 * Converts short texts into the tile bytes, groups and melds that the rule tests pass in. Tokens
 * splits a text at spaces and AppendToken decodes one token; Tiles, Groups and Melds all go
 * through these two, so the notation is the same everywhere. Malformed text throws instead of
 * giving a shorter hand, so a typing error stops a test rather than changing its meaning. Gbk
 * stands apart and converts UTF-8 text through iconv, while SortedGroupTiles goes the other way
 * and flattens groups back into tiles.
 */
#include "hand_text.h"

#include <iconv.h>

#include <algorithm>
#include <stdexcept>

namespace Game207::test {

namespace {

// The tokens are views into the caller's text, not copies, so that text has to outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        // Without another space find returns npos, and min turns that into the end of the text.
        // After trailing spaces pos is already there, so end equals pos and no empty token is
        // stored.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (end > pos) {
            tokens.push_back(text.substr(pos, end - pos));
        }
        pos = end;
    }
    return tokens;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    throw std::invalid_argument("bad hex digit");
}

// Digits wait until a suit letter gives them their suit, so 1123p becomes 11 11 12 13 in hex.
// Honor letters and raw bytes stand for themselves. One token may mix them, and tiles are appended
// in the order written. Bytes added before an exception stay in out.
void AppendToken(std::string_view token, std::vector<std::uint8_t>& out) {
    std::vector<int> digits;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c - '0');
            continue;
        }
        // Stays 0 for a letter that has written its own byte; the check after the switch relies on
        // that to tell the two kinds apart.
        int suit = 0;
        switch (c) {
            case 'p':
                suit = 1;
                break;
            case 'm':
                suit = 2;
                break;
            case 's':
                suit = 3;
                break;
            case 'f':
                suit = 5;
                break;
            case 'E':
                out.push_back(0x41);
                break;
            case 'S':
                out.push_back(0x42);
                break;
            case 'W':
                out.push_back(0x43);
                break;
            case 'N':
                out.push_back(0x44);
                break;
            case 'R':
                out.push_back(0x45);
                break;
            case 'G':
                out.push_back(0x46);
                break;
            case 'B':
                out.push_back(0x47);
                break;
            case '#':
                // Two characters must follow the sign. For #5a, i is 0 and the size 3, which
                // passes; #5 has size 2 and throws before token[i + 2] is read.
                if (i + 2 >= token.size()) {
                    throw std::invalid_argument("short raw byte");
                }
                out.push_back(static_cast<std::uint8_t>(HexDigit(token[i + 1]) * 16 + HexDigit(token[i + 2])));
                // Skips the two hex digits; the loop's own ++i then moves past the last one, so
                // #fa#fb reads the second sign next.
                i += 2;
                break;
            default:
                throw std::invalid_argument(std::string("bad tile text: ") + std::string(token));
        }
        if (suit != 0) {
            if (digits.empty()) {
                throw std::invalid_argument("suit letter without values");
            }
            for (const int value : digits) {
                // The shift binds tighter than the or, so 5m gives 2 << 4 | 5 = 0x25. Digits are
                // not limited to real tiles: 0p gives 0x10.
                out.push_back(static_cast<std::uint8_t>(suit << 4 | value));
            }
            digits.clear();
        } else if (!digits.empty()) {
            // Digits in front of an honor letter or a raw byte, as in 1E, have no suit and must
            // not be carried on to a later letter.
            throw std::invalid_argument("values without a suit letter");
        }
    }
    // Catches a token that ends in digits, such as 123, which the loop itself never rejects.
    if (!digits.empty()) {
        throw std::invalid_argument("values without a suit letter");
    }
}

} // namespace

std::vector<std::uint8_t> Tiles(std::string_view text) {
    std::vector<std::uint8_t> tiles;
    for (const std::string_view token : Tokens(text)) {
        AppendToken(token, tiles);
    }
    return tiles;
}

// Unused slots hold 0xFF: the fourth one for each kind, and the third one for a pair, where c is
// ignored.
FanMah Group(FanMahKind kind, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    FanMah group{};
    group.cbKind = kind;
    group.cbMahs[0] = a;
    group.cbMahs[1] = b;
    group.cbMahs[2] = kind == FAN_MAH_PAIR ? 0xFF : c;
    group.cbMahs[3] = 0xFF;
    return group;
}

// One token is one group, and its kind follows from the tiles: 55p is a pair, EEE a triplet and
// 123p a sequence. Three tiles that are not all equal count as a sequence without a look at their
// values, so a test can also build irregular groups.
std::vector<FanMah> Groups(std::string_view text) {
    std::vector<FanMah> groups;
    for (const std::string_view token : Tokens(text)) {
        std::vector<std::uint8_t> tiles;
        AppendToken(token, tiles);
        if (tiles.size() == 2) {
            groups.push_back(Group(FAN_MAH_PAIR, tiles[0], tiles[1]));
        } else if (tiles.size() == 3) {
            const bool same = tiles[0] == tiles[1] && tiles[1] == tiles[2];
            groups.push_back(Group(same ? FAN_MAH_TRIPLET : FAN_MAH_SEQUENCE, tiles[0], tiles[1], tiles[2]));
        } else {
            throw std::invalid_argument(std::string("a group has two or three tiles: ") + std::string(token));
        }
    }
    return groups;
}

// A token has the form kind:tiles, for example peng:111p. A chi is always stored as
// COMBO_CHI_LEFT.
std::vector<tagComboMahjong> Melds(std::string_view text) {
    std::vector<tagComboMahjong> melds;
    for (const std::string_view token : Tokens(text)) {
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            throw std::invalid_argument("meld without kind");
        }
        const std::string_view kind = token.substr(0, colon);
        std::uint32_t type = 0;
        if (kind == "chi") {
            type = COMBO_CHI_LEFT;
        } else if (kind == "peng") {
            type = COMBO_PENG;
        } else if (kind == "mgang") {
            type = COMBO_MING_GANG;
        } else if (kind == "agang") {
            type = COMBO_AN_GANG;
        } else if (kind == "bgang") {
            type = COMBO_BU_GANG;
        } else {
            throw std::invalid_argument("unknown meld kind");
        }
        std::vector<std::uint8_t> tiles;
        AppendToken(token.substr(colon + 1), tiles);
        // The kind fixes the number of tiles, so a kong written with three tiles throws here
        // instead of becoming an incomplete meld.
        if (tiles.size() != GetComboMahCount(type)) {
            throw std::invalid_argument("meld of the wrong size");
        }
        tagComboMahjong meld{};
        meld.dwComboType = type;
        meld.cbMahCount = static_cast<std::uint8_t>(tiles.size());
        std::fill(std::begin(meld.cbMahs), std::end(meld.cbMahs), std::uint8_t{0});
        std::copy(tiles.begin(), tiles.end(), meld.cbMahs);
        melds.push_back(meld);
    }
    return melds;
}

std::string Gbk(std::string_view utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no GBK converter");
    }
    // iconv takes a pointer to non-const input and moves it forward, so it works on a copy.
    std::string in(utf8);
    // A character takes at most two bytes in GBK and at least one in UTF-8, so twice the input
    // size is enough.
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is looked at, so the descriptor is also released when the
    // conversion fails and the function throws.
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("text not convertible to GBK");
    }
    // outLeft is the unused rest of the buffer. Two Chinese characters of three bytes each give a
    // buffer of 16; GBK needs 4, outLeft is 12, and the text is cut to 4.
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::uint8_t> SortedGroupTiles(const FanMah* groups, unsigned count) {
    std::vector<std::uint8_t> tiles;
    for (unsigned g = 0; g < count; ++g) {
        // A pair's third slot is only filler, so it must not reach the list.
        const unsigned used = groups[g].cbKind == FAN_MAH_PAIR ? 2 : 3;
        tiles.insert(tiles.end(), groups[g].cbMahs, groups[g].cbMahs + used);
    }
    // Sorting makes the result independent of the order of the groups, so different splits of the
    // same hand compare equal.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

} // namespace Game207::test
