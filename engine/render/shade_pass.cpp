#include "engine/render/shade_pass.h"

namespace engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255.
inline uint16_t div255(uint16_t x) { return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8); }

/// One linear shade over `n` bytes of a row whose first byte is the first of a pixel; wider vector registers
/// where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void apply_step(uint8_t* row, size_t n, const std::array<uint8_t, 4>& step_mul, const std::array<uint8_t, 4>& step_add) {
    uint8_t mul[16], add[16];
    for (size_t j = 0; j < 16; ++j) {
        mul[j] = step_mul[j & 3];
        add[j] = step_add[j & 3];
    }
    size_t i = 0;
    for (; i + 16 <= n; i += 16) // a fixed run the compiler does in vector registers
        for (size_t j = 0; j < 16; ++j)
            row[i + j] = static_cast<uint8_t>(div255(static_cast<uint16_t>(row[i + j] * mul[j])) + add[j]);
    for (; i < n; ++i) row[i] = static_cast<uint8_t>(div255(static_cast<uint16_t>(row[i] * mul[i & 15])) + add[i & 15]);
}

} // namespace

Shade Shade::from_table(const Table& table) {
    Shade s;
    s.table = table;
    s.linear = true;
    for (size_t b = 0; b < 4 && s.linear; ++b) {
        const int add = table[b][0], mul = table[b][255] - add;
        if (mul < 0) {
            s.linear = false;
            break;
        }
        s.mul[b] = static_cast<uint8_t>(mul);
        s.add[b] = static_cast<uint8_t>(add);
        for (int v = 0; v < 256 && s.linear; ++v) s.linear = v * mul / 255 + add == table[b][static_cast<size_t>(v)];
    }
    return s;
}

void ShadeSum::then(const Shade& shade) {
    // While every shade is linear and they are few, the steps alone are kept: the table is made only when needed.
    if (count_ == step_count_ && shade.linear && step_count_ < kMostSteps) {
        steps_[step_count_++] = {shade.mul, shade.add};
        ++count_;
        return;
    }
    if (count_ == 0) {
        table_ = shade.table;
    } else {
        if (count_ == step_count_) // the steps so far, as one table
            for (size_t b = 0; b < 4; ++b)
                for (size_t v = 0; v < 256; ++v) {
                    uint16_t x = static_cast<uint16_t>(v);
                    for (size_t k = 0; k < step_count_; ++k)
                        x = static_cast<uint16_t>(div255(static_cast<uint16_t>(x * steps_[k].mul[b])) +
                                                  steps_[k].add[b]);
                    table_[b][v] = static_cast<uint8_t>(x);
                }
        for (size_t b = 0; b < 4; ++b)
            for (auto& v : table_[b]) v = shade.table[b][v];
    }
    step_count_ = 0;
    ++count_;
}

void ShadeSum::apply(uint8_t* pixels, int pitch, PixelRect area) const {
    if (count_ == 0 || area.empty()) return;
    const size_t n = static_cast<size_t>(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(area.x) * 4;
        if (step_count_ == count_) {
            for (size_t k = 0; k < step_count_; ++k) apply_step(row, n, steps_[k].mul, steps_[k].add);
            continue;
        }
        for (size_t i = 0; i < n; i += 4) {
            row[i] = table_[0][row[i]];
            row[i + 1] = table_[1][row[i + 1]];
            row[i + 2] = table_[2][row[i + 2]];
            row[i + 3] = table_[3][row[i + 3]];
        }
    }
}

} // namespace engine
