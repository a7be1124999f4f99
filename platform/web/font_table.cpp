// The glyph source of the web device: looks glyphs up in the table that glyphc baked with
// FreeType at build time, so the page is drawn with the very pixels of the headless device.
// A size the table lacks gives no glyphs; a character it lacks draws the missing-glyph box.
#include <emscripten.h>

#include <algorithm>

#include "platform/draw_private.h"
#include "platform/web/glyph_table.h"

namespace plat::draw::detail {
namespace {

const table::SizeEntry* FindSize(Face face, int32_t pixels) {
    const table::GlyphTable& t = table::BakedGlyphs;
    const table::SizeEntry* end = t.sizes + t.sizeCount;
    const table::SizeEntry* s = std::lower_bound(t.sizes, end, std::pair{face, pixels}, [](const table::SizeEntry& e, auto key) {
        return e.face != key.first ? e.face < key.first : e.pixels < key.second;
    });
    return s != end && s->face == face && s->pixels == pixels ? s : nullptr;
}

// The glyph of c at a size, or the size's missing-glyph box (its first glyph).
const table::GlyphEntry* FindGlyph(const table::SizeEntry& size, char16_t c) {
    const table::GlyphEntry* first = table::BakedGlyphs.glyphs + size.firstGlyph;
    const table::GlyphEntry* end = first + size.glyphCount;
    const table::GlyphEntry* g =
        std::lower_bound(first, end, c, [](const table::GlyphEntry& e, char16_t key) { return e.character < key; });
    return g != end && g->character == c ? g : first;
}

}  // namespace

bool StartGlyphSource() { return table::BakedGlyphs.sizeCount > 0; }

TextMetrics FaceMetrics(Face face, int32_t pixels) {
    const table::SizeEntry* s = FindSize(face, pixels);
    return s != nullptr ? s->metrics : TextMetrics{pixels + pixels / 4, pixels, pixels / 2};
}

bool LoadGlyphImage(Face face, int32_t pixels, char16_t c, bool, GlyphImage& out) {
    out = GlyphImage{};
    const table::SizeEntry* s = FindSize(face, pixels);
    if (s == nullptr) {
        // A font the reader did not ask for when the table was baked: its text stays blank,
        // and the console says which size to bake (platform/web/CMakeLists.txt).
        static bool told = false;
        if (!told) EM_ASM({ console.error("mirewood: no glyphs baked for face " + $0 + " at " + $1 + " pixels"); }, face, pixels);
        told = true;
        return false;
    }
    const table::GlyphEntry& g = *FindGlyph(*s, c);
    out = GlyphImage{g.advance, g.left, g.top, g.width, g.rows, g.width,
                     g.width != 0 ? table::BakedGlyphs.coverage + g.offset : nullptr};
    return true;
}

bool FaceHasGlyph(Face face, char16_t c) {
    // Every size of a face holds the same characters: the first one answers.
    const table::GlyphTable& t = table::BakedGlyphs;
    for (uint32_t i = 0; i < t.sizeCount; ++i) {
        if (t.sizes[i].face != face) continue;
        const table::GlyphEntry& g = *FindGlyph(t.sizes[i], c);
        return g.character == c && g.ownGlyph;
    }
    return false;
}

}  // namespace plat::draw::detail
