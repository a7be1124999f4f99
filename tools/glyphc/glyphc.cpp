// glyphc: the glyph baker. Rasterises the reader's character set with the platform's own
// FreeType glyph source (the one the headless and desktop devices draw with) at each face,
// em size and scale the reader uses, and writes the glyphs, their advances and the face
// metrics as a C++ table (platform/web/glyph_table.h), so that a device without FreeType
// draws the same pixels. Run by the build of that device (platform/web/CMakeLists.txt).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw_private.h"

namespace {

using plat::draw::detail::Face;

struct Baked {
    int face, pixels;
    plat::TextMetrics metrics;
    uint32_t firstGlyph, glyphCount;
};

struct BakedGlyph {
    char16_t character;
    bool ownGlyph;
    plat::draw::detail::GlyphImage image;
    uint32_t offset;
};

// The characters the reader can show: its text is Windows-1252, widened.
std::vector<char16_t> CharacterSet() {
    std::set<char16_t> set;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) continue;
        const char narrow[2] = {static_cast<char>(byte), 0};
        char16_t wide[2] = {};
        plat::Widen(narrow, wide, 2);
        if (wide[0] >= 0x20) set.insert(wide[0]);
    }
    return {set.begin(), set.end()};
}

std::string Literal(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    int column = 0;
    out += "    \"";
    for (uint8_t b : bytes) {
        if (column >= 96) {
            out += "\"\n    \"";
            column = 0;
        }
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?' && !(b >= '0' && b <= '7')) {
            out += static_cast<char>(b);
            column += 1;
        } else {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            out += octal;
            column += 4;
        }
    }
    return out + "\"";
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "glyphc: %s\n", message.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::set<int> logicalSizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            const int size = std::atoi(argv[++i]);
            if (size < 1 || size > 80) Fail(std::string("not an em size from 1 to 80: ") + argv[i]);
            logicalSizes.insert(size);
        } else {
            std::fputs("usage: glyphc --out FILE.cpp [--size PIXELS]...\n"
                       "  bakes both faces at the default font's size and at each size given, at\n"
                       "  every scale from 1 to the largest the framebuffer has\n",
                       stderr);
            return 2;
        }
    }
    if (out.empty()) Fail("no --out file");
    if (!plat::draw::detail::StartGlyphSource()) Fail("FreeType cannot load the embedded faces");
    logicalSizes.insert(plat::SystemFontDescription().height);

    const std::vector<char16_t> characters = CharacterSet();
    std::vector<Baked> sizes;
    std::vector<BakedGlyph> glyphs;
    std::vector<uint8_t> coverage;
    for (int face = 0; face < plat::draw::detail::FaceCount; ++face) {
        std::set<int> pixels;
        for (int size : logicalSizes)
            for (int scale = 1; scale <= plat::draw::MaxScale; ++scale) pixels.insert(size * scale);
        for (int px : pixels) {
            const auto f = static_cast<Face>(face);
            sizes.push_back(Baked{face, px, plat::draw::detail::FaceMetrics(f, px), static_cast<uint32_t>(glyphs.size()), 0});
            std::vector<char16_t> set{0};  // 0: the missing-glyph box, drawn for U+FFFF
            set.insert(set.end(), characters.begin(), characters.end());
            for (char16_t c : set) {
                const char16_t asked = c == 0 ? char16_t{0xFFFF} : c;
                plat::draw::detail::GlyphImage measured{}, drawn{};
                if (!plat::draw::detail::LoadGlyphImage(f, px, asked, false, measured) ||
                    !plat::draw::detail::LoadGlyphImage(f, px, asked, true, drawn))
                    Fail("FreeType gives no glyph for U+" + std::to_string(asked));
                if (measured.advance != drawn.advance) Fail("a glyph's advance changes when it is rendered");
                BakedGlyph g{c, c != 0 && plat::draw::detail::FaceHasGlyph(f, c), drawn,
                             static_cast<uint32_t>(coverage.size())};
                if (drawn.coverage == nullptr) g.image.width = g.image.rows = 0;
                for (int y = 0; y < g.image.rows; ++y) {
                    const uint8_t* row = drawn.coverage + static_cast<ptrdiff_t>(y) * drawn.pitch;
                    coverage.insert(coverage.end(), row, row + drawn.width);
                }
                glyphs.push_back(g);
            }
            sizes.back().glyphCount = static_cast<uint32_t>(glyphs.size()) - sizes.back().firstGlyph;
        }
    }

    std::ostringstream o;
    o << "// Generated by glyphc from the reader's embedded font, rasterised by FreeType. Do not edit.\n"
      << "// " << sizes.size() << " face sizes, " << glyphs.size() << " glyphs, " << coverage.size()
      << " bytes of coverage.\n"
      << "#include \"platform/web/glyph_table.h\"\n\n"
      << "namespace plat::draw::table {\nnamespace {\n\nconst SizeEntry Sizes[] = {\n";
    for (const Baked& s : sizes)
        o << "    {" << s.face << ", " << s.pixels << ", {" << s.metrics.height << ", " << s.metrics.ascent << ", "
          << s.metrics.averageWidth << "}, " << s.firstGlyph << ", " << s.glyphCount << "},\n";
    o << "};\n\nconst GlyphEntry Glyphs[] = {\n";
    for (const BakedGlyph& g : glyphs)
        o << "    {" << static_cast<int>(g.character) << ", " << (g.ownGlyph ? "true" : "false") << ", "
          << g.image.advance << ", " << g.image.left << ", " << g.image.top << ", " << g.image.width << ", "
          << g.image.rows << ", " << g.offset << "},\n";
    o << "};\n\nconst uint8_t Coverage[] =\n" << Literal(coverage) << ";\n\n}  // namespace\n\n"
      << "extern const GlyphTable BakedGlyphs = {Sizes, " << sizes.size() << ", Glyphs, Coverage};\n\n"
      << "}  // namespace plat::draw::table\n";
    std::ofstream file(out, std::ios::binary);
    file << o.str();
    if (!file) Fail(out + ": cannot write");
    return 0;
}
