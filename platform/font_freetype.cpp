// The glyph source of the desktop and the headless device: the two embedded faces loaded
// with FreeType from memory, hinted and rasterised on demand. font.cpp caches what it gives;
// tools/glyphc bakes the same glyphs into a table for a device without FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

#include "platform/draw_private.h"

namespace plat::draw::detail {
namespace {

// A face keeps a size object for each of the last few em sizes it was set to: measuring a
// line asks for advances at the page's size while drawing it at the screen's scale asks for
// glyphs at a larger one, and setting a TrueType face to another size runs the font's
// size program again, which costs more than hinting the glyph.
constexpr int32_t SizesKept = 4;

struct FaceState {
    FT_Face face;
    int32_t pixels;  // the size the face is set to now, 0 for none
    FT_Size sizes[SizesKept];       // made when first needed
    int32_t sizePixels[SizesKept];  // the em size each is set to, 0 for none
    int32_t nextSize;               // the place the next new size takes
};

struct FreeTypeSource {
    bool started;
    bool usable;
    FT_Library library;
    FaceState faces[FaceCount];
};
FreeTypeSource Source;

// Sets the face to an em size in pixels; false when FreeType refuses it.
bool SetFaceSize(Face face, int32_t pixels) {
    FaceState& f = Source.faces[face];
    if (f.pixels == pixels) return true;
    for (int32_t i = 0; i < SizesKept; ++i) {
        if (f.sizePixels[i] != pixels) continue;
        if (FT_Activate_Size(f.sizes[i]) != 0) return false;
        f.pixels = pixels;
        return true;
    }
    const int32_t i = f.nextSize;
    f.nextSize = (i + 1) % SizesKept;
    if (f.sizes[i] == nullptr && FT_New_Size(f.face, &f.sizes[i]) != 0) return false;
    f.sizePixels[i] = 0;
    f.pixels = 0;
    if (FT_Activate_Size(f.sizes[i]) != 0 || FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixels)) != 0)
        return false;
    f.sizePixels[i] = pixels;
    f.pixels = pixels;
    return true;
}

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

bool StartGlyphSource() {
    if (Source.started) return Source.usable;
    Source.started = true;
    Source.usable = FT_Init_FreeType(&Source.library) == 0;
    // The full TrueType hinting snaps stems to whole pixels both ways: at 13 pixels the
    // embedded face's own hints give the sharpest text (see docs/fonts.md).
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    if (Source.usable) FT_Property_Set(Source.library, "truetype", "interpreter-version", &interpreter);
    for (int32_t i = 0; i < FaceCount && Source.usable; ++i) {
        const FontFile file = EmbeddedFontFile(static_cast<Face>(i));
        Source.usable = FT_New_Memory_Face(Source.library, file.data, static_cast<FT_Long>(file.size), 0,
                                           &Source.faces[i].face) == 0;
    }
    return Source.usable;
}

// Each of ascent and descent is rounded on its own, from the OS/2 table where there is one.
TextMetrics FaceMetrics(Face face, int32_t pixels) {
    FT_Face f = Source.faces[face].face;
    const double scale = static_cast<double>(pixels) / f->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    double ascent = f->ascender, descent = -f->descender, average = f->units_per_EM / 2.0;
    if (os2 != nullptr && os2->version != 0xFFFF) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
        average = os2->xAvgCharWidth;
    }
    const int32_t a = Round(ascent * scale), d = Round(descent * scale);
    return TextMetrics{a + d, a, Round(average * scale)};
}

bool LoadGlyphImage(Face face, int32_t pixels, char16_t c, bool render, GlyphImage& out) {
    out = GlyphImage{};
    if (!Source.usable || !SetFaceSize(face, pixels)) return false;
    FT_Face f = Source.faces[face].face;
    const FT_Int32 flags = render ? FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Char(f, c, flags) != 0) return false;
    out.advance = static_cast<int16_t>((f->glyph->advance.x + 32) >> 6);
    if (!render) return true;
    const FT_Bitmap& b = f->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0 || b.pitch <= 0) return true;
    out.left = static_cast<int16_t>(f->glyph->bitmap_left);
    out.top = static_cast<int16_t>(f->glyph->bitmap_top);
    out.width = static_cast<uint16_t>(b.width);
    out.rows = static_cast<uint16_t>(b.rows);
    out.pitch = b.pitch;
    out.coverage = b.buffer;
    return true;
}

bool FaceHasGlyph(Face face, char16_t c) {
    return Source.usable && FT_Get_Char_Index(Source.faces[face].face, c) != 0;
}

}  // namespace plat::draw::detail
