// The shape of the glyph table that tools/glyphc bakes with FreeType at build time for a
// device without FreeType: every glyph of the reader's character set, at each face, em size
// and scale the reader draws, with the face metrics. Read by platform/web/font_table.cpp.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace plat::draw::table {

// One face at one em size (device pixels: a logical size times a scale). Its glyphs are
// Glyphs[firstGlyph .. firstGlyph + glyphCount), sorted by character; the first of them is
// the face's missing-glyph box, under the character 0.
struct SizeEntry {
    uint8_t face;
    uint16_t pixels;
    TextMetrics metrics;
    uint32_t firstGlyph;
    uint32_t glyphCount;
};

struct GlyphEntry {
    char16_t character;
    bool ownGlyph;  // false: the face draws its missing-glyph box for it
    int16_t advance;
    int16_t left, top;
    uint16_t width, rows;
    uint32_t offset;  // of the coverage in Coverage, width x rows bytes
};

struct GlyphTable {
    const SizeEntry* sizes;  // sorted by face, then pixels
    uint32_t sizeCount;
    const GlyphEntry* glyphs;
    const uint8_t* coverage;
};

// Defined by the generated unit.
extern const GlyphTable BakedGlyphs;

}  // namespace plat::draw::table
