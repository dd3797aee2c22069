#include "core/tools/utf8_codec.h"

int UTF8_To_UCS4(const unsigned char* p, unsigned& code) {
    unsigned char lead = p[0];
    int length;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead < 0xC0) {
        return 0;
    } else if (lead < 0xE0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead < 0xF0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead < 0xF8) {
        length = 4;
        code = lead & 0x07u;
    } else if (lead < 0xFC) {
        length = 5;
        code = lead & 0x03u;
    } else if (lead < 0xFE) {
        length = 6;
        code = lead & 0x01u;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    return length;
}

int UCS4_To_UTF8(unsigned code, unsigned char* out) {
    static constexpr unsigned kLimits[] = {0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000};
    static constexpr unsigned char kLeads[] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    int length = 0;
    while (length < 6 && code >= kLimits[length]) ++length;
    if (length == 6) return 0;
    ++length;
    if (out) {
        for (int i = length - 1; i > 0; --i) {
            out[i] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            code >>= 6;
        }
        out[0] = static_cast<unsigned char>(kLeads[length - 1] | code);
    }
    return length;
}
