/*
 * Turns one character of a face into coverage masks through FreeType. open sets up the library,
 * face and stroker that later calls share. render loads the character's shape, copies it if an
 * outline width is asked for, renders the plain shape, then strokes and renders the copy. Calls to
 * render reuse the face's one glyph slot and the stroker's settings, so they must not overlap.
 */
#include "baker/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_TRUETYPE_TABLES_H

namespace baker {

struct GlyphRasterizer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    int pixel_size = 0;

    // The stroker and the face belong to the library, so it goes last. The null checks let open
    // return early with only part of this set up.
    ~Impl() {
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

/// Renders `glyph` (consumed) into coverage.
bool to_mask(FT_Glyph glyph, GlyphMask& mask) {
    // The last argument makes FreeType free the outline glyph and put the bitmap glyph in its
    // place; on failure the outline glyph is still ours to free.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmap_glyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmap_glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    mask.left = bitmap_glyph->left;
    // FreeType gives the top as a height above the baseline: 40 becomes -40 with y down.
    mask.top = -bitmap_glyph->top;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0);
    for (int y = 0; y < mask.height; ++y) {
        // Rows may be padded, so the step is the pitch, not the width. A negative pitch means the
        // buffer starts with the bottom row: with 10 rows and a pitch of -16, row 0 lies at byte
        // 144.
        const unsigned char* row = bitmap.pitch >= 0
                                       ? bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch
                                       : bitmap.buffer + static_cast<ptrdiff_t>(mask.height - 1 - y) * -bitmap.pitch;
        std::copy(row, row + mask.width, mask.coverage.begin() + static_cast<ptrdiff_t>(y) * mask.width);
    }
    FT_Done_Glyph(glyph);
    return true;
}

} // namespace

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphRasterizer::~GlyphRasterizer() = default;

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::open(const std::filesystem::path& file, int index, int pixel_size,
                                                       std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->pixel_size = pixel_size;
    if (FT_Init_FreeType(&impl->library) != 0) {
        error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Face(impl->library, file.c_str(), index, &impl->face) != 0) {
        error =
            "cannot open face " + std::to_string(index) + " of " + file.string() + " (Debian package fonts-noto-cjk)";
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
        FT_Stroker_New(impl->library, &impl->stroker) != 0) {
        error = "cannot size " + file.string() + " at " + std::to_string(pixel_size) + " pixels";
        return nullptr;
    }
    return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(impl)));
}

bool GlyphRasterizer::has_glyph(char32_t code_point) const { return FT_Get_Char_Index(impl_->face, code_point) != 0; }

std::optional<RasterGlyph> GlyphRasterizer::render(char32_t code_point, int outline, std::string& error) {
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, code_point);
    // Embedded bitmaps are refused because the stroker needs an outline.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        error = "FreeType cannot load the glyph";
        return std::nullopt;
    }
    RasterGlyph out;
    // A 16.16 fixed-point value in pixels, not rounded to whole pixels: 1867776 is 28.5.
    out.advance = static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        error = "FreeType cannot copy the glyph";
        return std::nullopt;
    }
    FT_Glyph grown = nullptr;
    // The copy has to be made before to_mask, which consumes `glyph`.
    if (outline > 0 && FT_Glyph_Copy(glyph, &grown) != 0) {
        FT_Done_Glyph(glyph);
        error = "FreeType cannot copy the glyph";
        return std::nullopt;
    }
    if (!to_mask(glyph, out.fill)) {
        if (grown) FT_Done_Glyph(grown);
        error = "FreeType cannot render the glyph";
        return std::nullopt;
    }
    if (grown) {
        // The radius is in 1/64 pixel: an outline of 3 gives 192, which moves the edge out by 3
        // pixels on each side.
        FT_Stroker_Set(impl_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The outside border alone, filled, is the glyph grown by the stroke's radius.
        if (FT_Glyph_StrokeBorder(&grown, impl_->stroker, 0, 1) != 0) {
            FT_Done_Glyph(grown);
            error = "FreeType cannot outline the glyph";
            return std::nullopt;
        }
        if (!to_mask(grown, out.grown)) {
            error = "FreeType cannot render the glyph's outline";
            return std::nullopt;
        }
    }
    return out;
}

double GlyphRasterizer::cap_height() const {
    FT_Face face = impl_->face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // sCapHeight exists from version 2 of the OS/2 table. It is in font units: 750 of 1000 per em
    // at 56 pixels gives 42. Without it, 0.7 of the em size stands in.
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0)
        return static_cast<double>(os2->sCapHeight) * impl_->pixel_size / face->units_per_EM;
    return 0.7 * impl_->pixel_size;
}

char32_t decode_utf8(const std::string& ch) {
    const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    if (ch.empty()) return 0;
    const char32_t lead = byte(0);
    if (lead < 0x80) return lead;
    // The lead byte is not checked again after utf8_split. For 金 (E9 87 91) it leaves 9, and the
    // two continuation bytes make that 0x247, then 0x91D1.
    const size_t n = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t i = 1; i < n && i < ch.size(); ++i) cp = (cp << 6) | (byte(i) & 0x3F);
    return cp;
}

} // namespace baker
