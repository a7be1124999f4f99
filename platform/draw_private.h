// What the drawing files share among themselves and with nobody else: the surface table,
// rectangle helpers, the device pixels, the font table and the glyph cache. Included by
// platform/draw*.cpp, font*.cpp and bitmap*.cpp only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/draw_internal.h"

namespace plat::draw::detail {

// ---------------------------------------------------------------------------------------
// Rectangles (right and bottom exclusive)
// ---------------------------------------------------------------------------------------

inline bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (IsEmpty(r)) return Rect{0, 0, 0, 0};
    return r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

inline Rect Offset(const Rect& r, int32_t dx, int32_t dy) {
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

inline constexpr Rect ScreenRect{0, 0, ScreenWidth, ScreenHeight};

// ---------------------------------------------------------------------------------------
// Surfaces and the framebuffer (draw.cpp)
// ---------------------------------------------------------------------------------------

struct Surface {
    bool inUse;
    bool onScreen;        // false: a compatible surface, which measures but has no pixels
    uint16_t generation;  // bumped on every reuse of the slot, so stale ids are refused
    int32_t originX, originY;
    Rect clip;            // screen coordinates, already within the screen
    FontId font;
    uint32_t textColor;
};

// Returns the live surface an id names, or null for 0, a stale or an unknown id.
Surface* FindSurface(SurfaceId id);
// The device pixels and the length of a device row (draw.cpp).
extern uint32_t* const DevicePixels;
extern int32_t DeviceRowPixels;
// Returns the first device pixel of device row y (0 .. PixelHeight() - 1).
inline uint32_t* DeviceRow(int32_t y) { return DevicePixels + static_cast<ptrdiff_t>(y) * DeviceRowPixels; }
// Adds a logical screen rectangle to the region that changed since the device last looked.
void MarkChanged(const Rect& screenRect);
// Every drawing operation but a white fill calls PrepareRows on the device rows it is about
// to read or write, which writes the white still waiting on them, and MarkInk on the device
// rectangle it wrote pixels other than white paper in, so that erasing to white can skip
// what is paper already (see the framebuffer in draw.cpp).
void PrepareRows(int32_t top, int32_t bottom);
void MarkInk(const Rect& deviceRect);
// Tells the observer, if one is installed, about a drawing operation.
void Report(const DrawRecord& record);
// Blends ink over a device pixel by coverage (0..255): each channel becomes
// (background * (255 - coverage) + ink * coverage + 127) / 255. Red and blue are worked side
// by side in one word, green in another, and x / 255 is (x + 1 + (x >> 8)) >> 8, which is
// the same for every x these sums reach (at most 255 * 255 + 127). Coverage 0 gives the
// background, 255 the ink; the top byte of the result is 0.
inline uint32_t BlendPixel(uint32_t background, uint32_t ink, uint32_t coverage) {
    const uint32_t keep = 255 - coverage;
    uint32_t rb = (background & 0xFF00FF) * keep + (ink & 0xFF00FF) * coverage + 0x7F007F;
    uint32_t g = (background & 0x00FF00) * keep + (ink & 0x00FF00) * coverage + 0x007F00;
    rb = ((rb + ((rb >> 8) & 0xFF00FF) + 0x010001) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00) + 0x000100) >> 8) & 0x00FF00;
    return rb | g;
}

// The part of a surface rectangle (surface coordinates) that may be drawn, in screen
// coordinates: empty for a surface without pixels.
Rect DrawableArea(const Surface& surface, const Rect& rect);

// ---------------------------------------------------------------------------------------
// Fonts and glyphs (font.cpp)
// ---------------------------------------------------------------------------------------

enum Face : uint8_t { RegularFace = 0, BoldFace = 1, FaceCount = 2 };

struct FontFile {
    const uint8_t* data;
    size_t size;
};
// The font file embedded in the program for a face (font_data.cpp).
FontFile EmbeddedFontFile(Face face);

// The glyph source below the glyph cache: FreeType over the embedded faces
// (font_freetype.cpp), or on a device without FreeType the same glyphs rasterised by it at
// build time (a generated table). Both give the same metrics, advances and coverage.

// One glyph as the source gives it: hinted advance in pixels at its size, the coverage
// placed as in Glyph (null when there is nothing to draw), rows pitch bytes apart. The
// coverage is good until the next call of LoadGlyphImage.
struct GlyphImage {
    int16_t advance;
    int16_t left, top;
    uint16_t width, rows;
    int32_t pitch;
    const uint8_t* coverage;
};
// Starts the source once; false when it cannot give glyphs (the font then measures by
// rule of thumb and draws nothing).
bool StartGlyphSource();
// Metrics of a face at an em size in pixels, as the pocket screen's system computed them.
TextMetrics FaceMetrics(Face face, int32_t pixels);
// Loads the glyph of c at an em size: its advance always, its coverage when render is set;
// false when the source has no such glyph or size.
bool LoadGlyphImage(Face face, int32_t pixels, char16_t c, bool render, GlyphImage& out);
// Tells whether the face has a glyph of its own for c.
bool FaceHasGlyph(Face face, char16_t c);

struct Font {
    Face face;
    int32_t pixels;  // em size at scale 1
    TextMetrics metrics;
};

// Returns the font an id names, or the default font for 0, a stale or an unknown id.
const Font& FindFont(FontId id);

// One rasterised glyph: 8-bit coverage, width bytes a row, rows rows; left and top place
// the bitmap against the pen and the baseline (top: pixels above the baseline); advance is
// its own hinted advance at the size it was rasterised.
struct Glyph {
    int16_t left, top;
    uint16_t width, rows;
    int16_t advance;
    const uint8_t* coverage;
    // Of each row, the columns from its first to past its last pixel of coverage above 0
    // (equal on a row without any): much of a glyph's box is bare.
    struct Columns {
        uint16_t first, end;
    };
    const Columns* columns;
};
// Returns the glyph of c rasterised at the font's size times scale, or null when there is
// nothing to draw. The pointer is good until the next glyph is asked for.
const Glyph* RenderedGlyph(const Font& font, int32_t scale, char16_t c);
inline constexpr int32_t MaxFontPixels = 80;  // em size at scale 1; times MaxScale fits a glyph key's 9 bits

// The advances of the printable ASCII characters at scale 1, plus one (0: not known yet),
// by face and em size: measuring a line asks for every character's advance, and an advance
// never changes, so these outlive the glyph cache's clearing.
inline constexpr int32_t AsciiPrintable = 0x7F - 0x20;
extern int16_t AsciiAdvances[FaceCount][MaxFontPixels + 1][AsciiPrintable];
// Finds the advance of c from the glyph source, and keeps it if it is printable ASCII.
int32_t LoadAdvance(const Font& font, char16_t c);

// Returns the hinted advance of c at scale 1, in logical pixels; control characters are 0.
inline int32_t Advance(const Font& font, char16_t c) {
    if (c >= 0x20 && c < 0x20 + AsciiPrintable) {
        const int16_t known = AsciiAdvances[font.face][font.pixels][c - 0x20];
        if (known != 0) return known - 1;
    }
    return LoadAdvance(font, c);
}
// Tells whether the font's face has a glyph of its own for c.
bool HasGlyph(const Font& font, char16_t c);

}  // namespace plat::draw::detail
