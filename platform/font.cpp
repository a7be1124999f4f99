// Fonts: the font table, font metrics and measurement in logical pixels, and the glyph
// cache (hinted, anti-aliased coverage keyed by face, pixel size and character, in fixed
// storage) over the glyph source (font_freetype.cpp or a table made at build time). The
// page code calls CreateFont and friends; draw_text.cpp asks here for advances and glyphs.
#include <algorithm>
#include <cstdlib>

#include "platform/draw_private.h"

namespace plat::draw {
namespace {

using detail::Face;
using detail::Font;
using detail::Glyph;

// The default window font is the regular face at the size whose cell height is closest to
// this; the layout's control sizes (edit boxes, check box) are made for it.
constexpr int32_t DefaultCellHeight = 13;
constexpr int32_t DefaultWeight = 400;
constexpr int32_t BoldWeight = 600;  // from this weight up the bold face is used
constexpr int32_t LogicalDpi = 96;

constexpr int32_t SlotBits = 8;
constexpr int32_t DefaultSlot = 0;

struct FontSlot {
    bool inUse;
    uint16_t generation;
    Font font;
};

struct FontSystem {
    bool started;
    bool usable;  // false when the glyph source cannot give glyphs
    FontSlot slots[MaxFonts];
};
FontSystem Fonts;

// ---------------------------------------------------------------------------------------
// The glyph cache: open addressing over a fixed table, coverage in a fixed arena. When
// either fills, everything is dropped at once; a page needs far fewer glyphs than that.
// ---------------------------------------------------------------------------------------

constexpr int32_t GlyphSlots = 4096;  // a power of two
constexpr int32_t GlyphLimit = GlyphSlots * 3 / 4;
// A page's glyphs take about 220 KB at scale 1 and grow with the square of the scale.
constexpr size_t CoverageBytes = size_t{MaxScale} * MaxScale * (size_t{256} << 10);

struct CachedGlyph {
    uint32_t key;         // 0: an empty slot
    int16_t advance;      // logical pixels at this size; -1 until the glyph was loaded
    bool rendered;
    Glyph glyph;
};

struct GlyphCache {
    int32_t count;
    size_t coverageUsed;
    CachedGlyph entries[GlyphSlots];
    uint8_t coverage[CoverageBytes];
};
GlyphCache Cache;

static_assert(detail::MaxFontPixels * MaxScale < 512, "a glyph key holds the pixel size in 9 bits");

uint32_t GlyphKey(Face face, int32_t pixels, char16_t c) {
    return (static_cast<uint32_t>(face) + 1) << 25 | static_cast<uint32_t>(pixels) << 16 | c;
}

// The rendered glyphs of printable ASCII at the few face and size pairs drawn last, by
// character: a line of text looks its glyphs up here rather than in the hash table. They
// point into the cache, so they are forgotten with it.
struct AsciiGlyphs {
    uint32_t size;  // the glyph key of the face and size with character 0; 0: unused
    const Glyph* glyphs[detail::AsciiPrintable];
    bool known[detail::AsciiPrintable];
};
constexpr int32_t AsciiSizes = 4;
AsciiGlyphs AsciiRendered[AsciiSizes];
int32_t AsciiNext;

void ClearCache() {
    for (CachedGlyph& e : Cache.entries) e.key = 0;
    Cache.count = 0;
    Cache.coverageUsed = 0;
    for (AsciiGlyphs& a : AsciiRendered) a.size = 0;
}

// The table of a face and size, taking over the oldest when it is not there yet.
AsciiGlyphs& AsciiGlyphsOf(uint32_t size) {
    for (AsciiGlyphs& a : AsciiRendered)
        if (a.size == size) return a;
    AsciiGlyphs& a = AsciiRendered[AsciiNext];
    AsciiNext = (AsciiNext + 1) % AsciiSizes;
    a.size = size;
    std::fill_n(a.known, detail::AsciiPrintable, false);
    return a;
}

// Finds the entry of a key, adding an empty one (advance -1) when it is not cached yet.
CachedGlyph& CacheEntry(uint32_t key) {
    if (Cache.count >= GlyphLimit) ClearCache();
    uint32_t i = (key * 2654435761u) & (GlyphSlots - 1);
    while (Cache.entries[i].key != 0 && Cache.entries[i].key != key) i = (i + 1) & (GlyphSlots - 1);
    CachedGlyph& e = Cache.entries[i];
    if (e.key == 0) {
        e = CachedGlyph{key, -1, false, Glyph{}};
        ++Cache.count;
    }
    return e;
}


TextMetrics MetricsOf(Face face, int32_t pixels) {
    if (!Fonts.usable) return TextMetrics{pixels + pixels / 4, pixels, pixels / 2};
    return detail::FaceMetrics(face, pixels);
}

void Start() {
    if (Fonts.started) return;
    Fonts.started = true;
    Fonts.usable = detail::StartGlyphSource();
    // The default font: the regular face at the em size whose cell is nearest the default.
    int32_t best = DefaultCellHeight;
    for (int32_t pixels = 8; pixels <= 16; ++pixels) {
        const int32_t miss = std::abs(MetricsOf(detail::RegularFace, pixels).height - DefaultCellHeight);
        if (miss < std::abs(MetricsOf(detail::RegularFace, best).height - DefaultCellHeight)) best = pixels;
    }
    Fonts.slots[DefaultSlot] =
        FontSlot{true, 1, Font{detail::RegularFace, best, MetricsOf(detail::RegularFace, best)}};
}

FontId MakeFontId(int32_t slot, uint16_t generation) {
    return (static_cast<int32_t>(generation) << SlotBits) | (slot + 1);
}

FontSlot* FindSlot(FontId id) {
    const int32_t slot = (id & ((1 << SlotBits) - 1)) - 1;
    if (id <= 0 || slot < 0 || slot >= MaxFonts) return nullptr;
    FontSlot& s = Fonts.slots[slot];
    if (!s.inUse || MakeFontId(slot, s.generation) != id) return nullptr;
    return &s;
}

// Loads a glyph into the cache entry: its advance always, its coverage when render is set.
void LoadGlyph(CachedGlyph& e, Face face, int32_t pixels, char16_t c, bool render) {
    e.advance = 0;
    detail::GlyphImage image{};
    if (!Fonts.usable || !detail::LoadGlyphImage(face, pixels, c, render, image)) return;
    e.advance = image.advance;
    if (!render) return;
    e.rendered = true;
    if (image.coverage == nullptr || image.width == 0 || image.rows == 0) return;
    // The coverage rows, then each row's inked columns (two 16-bit numbers), 2-byte aligned.
    const size_t coverageBytes = (static_cast<size_t>(image.width) * image.rows + 1) & ~size_t{1};
    const size_t bytes = coverageBytes + sizeof(Glyph::Columns) * image.rows;
    if (bytes > CoverageBytes - Cache.coverageUsed) return;  // the caller makes room first
    uint8_t* out = Cache.coverage + Cache.coverageUsed;
    auto* columns = reinterpret_cast<Glyph::Columns*>(out + coverageBytes);
    for (int32_t y = 0; y < image.rows; ++y) {
        const uint8_t* from = image.coverage + static_cast<ptrdiff_t>(y) * image.pitch;
        std::copy_n(from, image.width, out + static_cast<size_t>(y) * image.width);
        uint16_t first = 0, end = image.width;
        while (first < end && from[first] == 0) ++first;
        while (end > first && from[end - 1] == 0) --end;
        columns[y] = Glyph::Columns{first, end};
    }
    Cache.coverageUsed += bytes;
    e.glyph = Glyph{image.left, image.top, image.width, image.rows, e.advance, out, columns};
}

// The largest coverage a glyph of this em size can need: generous, so a glyph never fails
// for want of room right after the cache was emptied.
size_t CoverageBound(int32_t pixels) {
    return static_cast<size_t>(pixels * 2) * static_cast<size_t>(pixels * 2 + sizeof(Glyph::Columns)) + 1;
}

// The glyph of c rasterised at an em size of pixels, from the cache or loaded into it.
const Glyph* CachedRenderedGlyph(const Font& font, int32_t pixels, char16_t c) {
    const uint32_t key = GlyphKey(font.face, pixels, c);
    CachedGlyph* e = &CacheEntry(key);
    if (!e->rendered) {
        if (CoverageBound(pixels) > CoverageBytes - Cache.coverageUsed) {
            ClearCache();
            e = &CacheEntry(key);
        }
        LoadGlyph(*e, font.face, pixels, c, true);
    }
    return e->glyph.coverage != nullptr ? &e->glyph : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Shared with the other drawing files
// ---------------------------------------------------------------------------------------

namespace detail {

const Font& FindFont(FontId id) {
    Start();
    const FontSlot* s = FindSlot(id);
    return s != nullptr ? s->font : Fonts.slots[DefaultSlot].font;
}

int16_t AsciiAdvances[FaceCount][detail::MaxFontPixels + 1][AsciiPrintable];

int32_t LoadAdvance(const Font& font, char16_t c) {
    if (c < 0x20) return 0;
    const bool printable = c < 0x20 + AsciiPrintable;
    CachedGlyph& e = CacheEntry(GlyphKey(font.face, font.pixels, c));
    if (e.advance < 0) LoadGlyph(e, font.face, font.pixels, c, false);
    if (printable) AsciiAdvances[font.face][font.pixels][c - 0x20] = static_cast<int16_t>(e.advance + 1);
    return e.advance;
}

const Glyph* RenderedGlyph(const Font& font, int32_t scale, char16_t c) {
    if (c < 0x20) return nullptr;
    const int32_t pixels = font.pixels * scale;
    const bool printable = c < 0x20 + AsciiPrintable;
    if (printable) {
        const AsciiGlyphs& a = AsciiGlyphsOf(GlyphKey(font.face, pixels, 0));
        if (a.known[c - 0x20]) return a.glyphs[c - 0x20];
    }
    const Glyph* g = CachedRenderedGlyph(font, pixels, c);
    if (printable) {
        // Looked up again: loading the glyph may have emptied the cache.
        AsciiGlyphs& a = AsciiGlyphsOf(GlyphKey(font.face, pixels, 0));
        a.glyphs[c - 0x20] = g;
        a.known[c - 0x20] = true;
    }
    return g;
}


bool HasGlyph(const Font& font, char16_t c) {
    Start();
    return Fonts.usable && detail::FaceHasGlyph(font.face, c);
}

}  // namespace detail

FontId DefaultFont() {
    Start();
    return MakeFontId(DefaultSlot, Fonts.slots[DefaultSlot].generation);
}

Size MeasureText(FontId font, const char16_t* text, int32_t count) {
    const Font& f = detail::FindFont(font);
    int32_t width = 0;
    if (text != nullptr)
        for (int32_t i = 0; count < 0 ? text[i] != 0 : i < count; ++i) width += detail::Advance(f, text[i]);
    return Size{width, f.metrics.height};
}

TextMetrics FontMetrics(FontId font) { return detail::FindFont(font).metrics; }

}  // namespace plat::draw

// ---------------------------------------------------------------------------------------
// The public font operations
// ---------------------------------------------------------------------------------------

namespace plat {

FontDescription SystemFontDescription() {
    draw::Start();
    return FontDescription{draw::Fonts.slots[draw::DefaultSlot].font.pixels, draw::DefaultWeight};
}

FontId CreateFont(const FontDescription& description) {
    draw::Start();
    const auto face = description.weight >= draw::BoldWeight ? draw::detail::BoldFace : draw::detail::RegularFace;
    const int32_t pixels = std::clamp(std::abs(description.height), 1, draw::detail::MaxFontPixels);
    for (int32_t i = 0; i < draw::MaxFonts; ++i) {
        draw::FontSlot& s = draw::Fonts.slots[i];
        if (s.inUse) continue;
        s.inUse = true;
        s.generation = static_cast<uint16_t>((s.generation + 1) & 0x7FFF);
        s.font = draw::detail::Font{face, pixels, draw::MetricsOf(face, pixels)};
        return draw::MakeFontId(i, s.generation);
    }
    return 0;
}

void DeleteFont(FontId font) {
    draw::FontSlot* s = draw::FindSlot(font);
    if (s != nullptr && s != &draw::Fonts.slots[draw::DefaultSlot]) s->inUse = false;
}

int32_t ScreenDpiY() { return draw::LogicalDpi; }

TextMetrics DefaultFontMetrics() { return draw::FontMetrics(draw::DefaultFont()); }

}  // namespace plat
