// Text on surfaces: selecting fonts, metrics and extents in logical pixels, and drawing one
// line of text in a rectangle with the glyphs rasterised at the framebuffer's scale. Called
// by the page code (line fitting and drawing, page buttons) and the window system's chrome.
#include <algorithm>

#include "platform/draw_private.h"

namespace plat {
namespace {

using draw::detail::Surface;

int32_t Length(const char16_t* text, int32_t count) {
    if (text == nullptr) return 0;
    if (count >= 0) return count;
    int32_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// The ink last drawn with, blended over the page's white paper at every coverage: most
// glyph pixels land on paper, and for them a lookup gives the blend.
struct InkOnPaper {
    uint32_t ink = 0xFFFFFFFF;  // no ink yet
    uint32_t blended[256];
};
InkOnPaper Paper;
constexpr uint32_t PaperColour = 0xFFFFFF;

const uint32_t* BlendsOnPaper(uint32_t ink) {
    if (Paper.ink != ink) {
        Paper.ink = ink;
        for (uint32_t a = 0; a < 256; ++a) Paper.blended[a] = draw::detail::BlendPixel(PaperColour, ink, a);
    }
    return Paper.blended;
}

// Kept out of line, so the loop over a glyph's pixels stays a lookup and a store.
__attribute__((noinline)) uint32_t BlendOverInk(uint32_t under, uint32_t ink, uint32_t coverage) {
    return draw::detail::BlendPixel(under, ink, coverage);
}

// Draws one glyph with its pen at device (penX, baseline), inside the device clip, and
// returns the device rectangle it drew in.
Rect DrawGlyph(const draw::detail::Glyph& g, int32_t penX, int32_t baseline, const Rect& clip, uint32_t ink,
               const uint32_t* onPaper) {
    const int32_t left = penX + g.left, top = baseline - g.top;
    const Rect area = draw::detail::Intersect(Rect{left, top, left + g.width, top + g.rows}, clip);
    if (draw::detail::IsEmpty(area)) return area;
    // Glyph columns from, to (exclusive) are inside the clip.
    const int32_t from = area.left - left, to = area.right - left;
    const draw::detail::Glyph::Columns* columns = g.columns + (area.top - top);
    const uint8_t* coverage = g.coverage + static_cast<size_t>(area.top - top) * g.width;
    uint32_t* row = draw::detail::DeviceRow(area.top) + left;
    for (int32_t y = area.top; y < area.bottom;
         ++y, ++columns, coverage += g.width, row += draw::detail::DeviceRowPixels) {
        const int32_t first = std::max<int32_t>(from, columns->first), end = std::min<int32_t>(to, columns->end);
        for (int32_t x = first; x < end; ++x) {
            // On paper a lookup gives the blend, coverage 0 included, without a branch on the
            // coverage, which would be hard to predict; ink on ink is rare.
            const uint32_t a = coverage[x], under = row[x];
            if (__builtin_expect(under == PaperColour, 1)) row[x] = onPaper[a];
            else if (a != 0) row[x] = BlendOverInk(under, ink, a);
        }
    }
    return area;
}

}  // namespace

FontId SelectFont(SurfaceId surface, FontId font) {
    Surface* s = draw::detail::FindSurface(surface);
    if (s == nullptr || font == 0) return 0;
    const FontId previous = s->font;
    s->font = font;
    return previous;
}

TextMetrics GetTextMetrics(SurfaceId surface) {
    const Surface* s = draw::detail::FindSurface(surface);
    return draw::FontMetrics(s != nullptr ? s->font : draw::DefaultFont());
}

Size GetTextExtent(SurfaceId surface, const char16_t* text, int32_t count) {
    const Surface* s = draw::detail::FindSurface(surface);
    if (s == nullptr) return Size{0, 0};
    return draw::MeasureText(s->font, text, count);
}

void DrawText(SurfaceId surface, const char16_t* text, int32_t count, const Rect& rect, uint32_t flags) {
    const Surface* s = draw::detail::FindSurface(surface);
    if (s == nullptr || text == nullptr) return;
    const int32_t n = Length(text, count);
    const draw::detail::Font& font = draw::detail::FindFont(s->font);
    draw::detail::Report({draw::DrawOp::Text, surface, draw::detail::Offset(rect, s->originX, s->originY), s->clip,
                          flags, s->textColor, s->font, 0, text, n});
    const Rect area = draw::detail::DrawableArea(*s, rect);
    if (draw::detail::IsEmpty(area)) return;

    // Place the line by its measured size; text wider or taller than the rectangle is cut.
    const Rect r = draw::detail::Offset(rect, s->originX, s->originY);
    int32_t x = r.left;
    if ((flags & (TextRight | TextCenter)) != 0) {
        const int32_t width = draw::MeasureText(s->font, text, n).width;
        x = (flags & TextRight) != 0 ? r.right - width : (r.left + r.right - width) / 2;
    }
    int32_t y = r.top;
    if ((flags & TextVCenter) != 0) y = r.top + (r.bottom - r.top - font.metrics.height) / 2;

    const int32_t scale = draw::Scale();
    const Rect clip{area.left * scale, area.top * scale, area.right * scale, area.bottom * scale};
    const int32_t baseline = (y + font.metrics.ascent) * scale;
    const uint32_t* onPaper = BlendsOnPaper(s->textColor);
    draw::detail::PrepareRows(clip.top, clip.bottom);
    int32_t pen = x;
    Rect inked{0, 0, 0, 0};
    for (int32_t i = 0; i < n && pen - font.pixels < area.right; ++i) {
        const int32_t advance = draw::detail::Advance(font, text[i]);
        if (pen + advance + font.pixels > area.left) {  // glyphs may overhang their advance
            const draw::detail::Glyph* g = draw::detail::RenderedGlyph(font, scale, text[i]);
            // A glyph rasterised larger is a little wider or narrower than its logical
            // advance times the scale: centre it in that room to keep the spacing even.
            if (g != nullptr)
                inked = draw::detail::Union(inked, DrawGlyph(*g, pen * scale + (advance * scale - g->advance) / 2,
                                                             baseline, clip, s->textColor, onPaper));
        }
        pen += advance;
    }
    draw::detail::MarkInk(inked);
    draw::detail::MarkChanged(area);
}

}  // namespace plat
