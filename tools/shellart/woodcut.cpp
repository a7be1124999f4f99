// The woodcut surface, its inks and the shape helpers. See woodcut.h.
#include "woodcut.h"

#include <algorithm>
#include <cmath>

namespace shellart {

// Indexed by Ink, so each entry's position must match the enum order in the header; Resolve writes
// Ink values straight into pixels that index this palette.
const std::array<Rgb, InkCount> MasterInks = {{
    {0x16, 0x13, 0x1d},  // Black: the key block
    {0x1c, 0x1d, 0x31},  // Pool: dark water
    {0x24, 0x23, 0x3f},  // Deep: the sky's top
    {0x2a, 0x24, 0x38},  // Shade: near trees, carving on black
    {0x33, 0x30, 0x5a},  // Night
    {0x4e, 0x42, 0x72},  // Violet
    {0x6a, 0x5a, 0x86},  // Haze: the far wood
    {0x7b, 0x50, 0x79},  // Plum
    {0xa5, 0x95, 0xb3},  // Mist
    {0xb5, 0x65, 0x6f},  // Rose
    {0xd8, 0x82, 0x5b},  // Ember (the colour; the glowing coal is EmberBlue/EmberWhite)
    {0xeb, 0xa9, 0x63},  // Amber: lamplight
    {0xf3, 0xcf, 0x8a},  // Gold: rims of light
    {0xf8, 0xec, 0xc8},  // Pale: the moon, highlights
    {0x3a, 0x2b, 0x22},  // Peat
    {0x5c, 0x44, 0x31},  // PeatLight
    {0xa8, 0x88, 0x4c},  // Ochre
    {0x72, 0x5c, 0x37},  // OchreDark
    {0x80, 0x8c, 0x69},  // Sage
    {0x4b, 0x56, 0x43},  // SageDark
    {0x72, 0x6d, 0x68},  // Alder
    {0x47, 0x43, 0x41},  // AlderDark
    {0x45, 0x51, 0x5e},  // Slate
    {0x8d, 0x95, 0x9d},  // Pewter
    {0xde, 0xd7, 0xc6},  // Bone
    {0x8f, 0xb8, 0xec},  // EmberBlue
    {0xee, 0xf6, 0xff},  // EmberWhite
    {0x5d, 0x6b, 0x36},  // LightDim
    {0xc6, 0xcf, 0x6a},  // LightGold
    {0xf0, 0xf2, 0xba},  // LightPale
    {0x86, 0x26, 0x22},  // Blood
    {0xcf, 0x45, 0x2c},  // Fire
    {0xef, 0xe4, 0xc8},  // Cream
    {0xd3, 0xc0, 0x96},  // Parchment
    {0x5a, 0x40, 0x2a},  // Sepia
    {0x3e, 0x4b, 0x67},  // Coat
    {0xb9, 0x93, 0x4a},  // Brass
    {0x96, 0xa2, 0x52},  // Moss
    {0xaf, 0xb8, 0xbf},  // DaySky
    {0xd2, 0xd7, 0xd6},  // DayHigh
}};

// Indexed by the ink being reflected, in the enum's order, with the ink it becomes in the water as
// the value.
const std::array<Ink, InkCount> Reflected = {
    Black, Pool, Pool, Black, Deep, Night, Night, Violet, Haze, Plum, Rose, Ember, Amber, Gold,
    Black, Peat,                 // Peat, PeatLight
    OchreDark, Peat,             // Ochre, OchreDark
    SageDark, Shade,             // Sage, SageDark
    AlderDark, Shade,            // Alder, AlderDark
    Pool, Slate,                 // Slate, Pewter
    Pewter,                      // Bone
    EmberBlue, EmberBlue,        // the Ember keeps its colour in water
    LightDim, LightGold, LightGold,
    Peat, Blood,                 // Blood, Fire
    Parchment, OchreDark, Peat,  // Cream, Parchment, Sepia
    Night, OchreDark, SageDark,  // Coat, Brass, Moss
    Pewter, DaySky,              // DaySky, DayHigh
};

// Sixteen browns from ink to page.
const std::array<Rgb, PaperTones> PaperInks = {{
    {0x2a, 0x1c, 0x12}, {0x36, 0x25, 0x18}, {0x43, 0x2f, 0x1f}, {0x51, 0x3a, 0x27},
    {0x60, 0x46, 0x30}, {0x70, 0x54, 0x3a}, {0x80, 0x63, 0x46}, {0x91, 0x74, 0x54},
    {0xa2, 0x86, 0x64}, {0xb2, 0x98, 0x75}, {0xc1, 0xaa, 0x88}, {0xcf, 0xbb, 0x9b},
    {0xdb, 0xcb, 0xad}, {0xe5, 0xd8, 0xbd}, {0xed, 0xe3, 0xcb}, {0xf4, 0xec, 0xd7},
}};

// Depth 4 gives the 16 paper tones and depth 8 the master inks padded to 256 entries with Black's
// colour; any other depth gets an empty palette.
std::vector<Rgb> PaletteFor(int depth) {
    if (depth == 4) return {PaperInks.begin(), PaperInks.end()};
    if (depth == 8) {
        std::vector<Rgb> p(MasterInks.begin(), MasterInks.end());
        p.resize(256, MasterInks[Black]);
        return p;
    }
    return {};
}

// Fractional part toward minus infinity, so it stays in [0, 1) for negatives too: Frac(-1.25) =
// -1.25 - (-2) = 0.75.
double Frac(double v) { return v - std::floor(v); }

double Hash(int64_t i, uint64_t seed) {
    // A fresh Random is seeded from both the seed and the index for each call, so one lattice
    // point's value does not depend on which other points were hashed before it.
    Random r(seed * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(i));
    return r.Uniform(0, 1);
}

double Noise(double x, uint64_t seed) {
    // s is the smoothstep of the fraction, which flattens the blend near each lattice point: at x
    // = 2.5, f = 0.5 and s = 0.5, an even mix of Hash(2) and Hash(3); at x = 2.0 it is exactly
    // Hash(2).
    const double i = std::floor(x), f = x - i, s = f * f * (3 - 2 * f);
    const auto n = static_cast<int64_t>(i);
    return Hash(n, seed) * (1 - s) + Hash(n + 1, seed) * s;
}

double Noise2(double x, double y, uint64_t seed) {
    const double j = std::floor(y), f = y - j, s = f * f * (3 - 2 * f);
    // Each integer row j gets its own 1-D noise by XOR-ing the seed with a multiple of j; the
    // result blends row j and row j + 1 with the same smoothstep as Noise.
    const auto n = static_cast<uint64_t>(static_cast<int64_t>(j));
    return Noise(x, seed ^ (n * 0x632be59bd9b4e019ULL)) * (1 - s) + Noise(x, seed ^ ((n + 1) * 0x632be59bd9b4e019ULL)) * s;
}

std::vector<Polygon> Taper(const Polygon& line, double w0, double w1) {
    std::vector<Polygon> out;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Segment i gets t = i / (size - 2), so the last segment is drawn at w1: for 4 points the
        // three segments have t = 0, 0.5, 1. A 2-point line is one segment at w0, and fewer points
        // give no polygons.
        const double t = line.size() > 2 ? static_cast<double>(i) / static_cast<double>(line.size() - 2) : 0;
        for (Polygon& p : Stroke({line[i], line[i + 1]}, w0 + (w1 - w0) * t)) out.push_back(std::move(p));
    }
    return out;
}

Polygon Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Ink CutGradient(const std::vector<Stop>& stops, double t, double waver, double spacing) {
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Stop a = stops[i], b = stops[i + 1];
        // Skips bands that t has already passed; for ascending stops, t below the first stop
        // returns the first ink on the next line.
        if (t >= b.at) continue;
        if (t < a.at) return a.ink;
        // f is the share of the next ink within the band: zero over the band's first 30%, full
        // from 80% on. At the middle of a 0-to-1 band, f = (0.5 - 0.3) / 0.5 = 0.4.
        const double f = std::clamp(((t - a.at) / (b.at - a.at) - 0.3) / 0.5, 0.0, 1.0);
        return Frac((t + waver) / spacing) < f ? b.ink : a.ink;
    }
    // Reached when t is at or past the last stop, or when there is only one stop.
    return stops.back().ink;
}

// Samples are stored row by row, (width * Scale) by (height * Scale), all starting as the
// background ink.
Inking::Inking(int width, int height, Ink background)
    : width_(width), height_(height), samples_(static_cast<size_t>(width) * Scale * height * Scale, background) {}

void Inking::Paint(const Mask& mask, Ink ink) {
    PaintWith(mask, [ink](double, double, Ink) { return ink; });
}

void Inking::Paint(const Polygon& shape, Ink ink) {
    Mask m = NewMask();
    m.Add(shape);
    Paint(m, ink);
}

void Inking::Paint(const std::vector<Polygon>& shapes, Ink ink) {
    Mask m = NewMask();
    m.Add(shapes);
    Paint(m, ink);
}

void Inking::Dot(int x, int y, Ink ink) {
    // Pixels off the picture are ignored; otherwise all Scale * Scale samples of the pixel are
    // set.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    for (int sy = 0; sy < Scale; ++sy)
        for (int sx = 0; sx < Scale; ++sx) At(x * Scale + sx, y * Scale + sy) = ink;
}

IndexedImage Inking::Resolve() const {
    IndexedImage out{width_, height_, PaletteFor(8), {}};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Sized 256 so that any Ink byte can index it; only the first InkCount entries are
            // scanned.
            std::array<int, 256> count{};
            for (int sy = 0; sy < Scale; ++sy)
                for (int sx = 0; sx < Scale; ++sx) ++count[At(x * Scale + sx, y * Scale + sy)];
            // Scale / 2 is 1, the middle sample of the 3 by 3 block.
            const int centre = At(x * Scale + Scale / 2, y * Scale + Scale / 2);
            int best = centre;
            // best starts at the centre ink and is the only value that can lie above a later i. So
            // with 4 Pool, 4 Night and the centre in Gold, Pool wins; if the centre were Night,
            // Night would keep the tie.
            for (int i = 0; i < InkCount; ++i)
                if (count[i] > count[best] || (count[i] == count[best] && i < best && count[centre] < count[i])) best = i;
            out.pixels.push_back(static_cast<uint8_t>(best));
        }
    return out;
}

IndexedImage Inking::ResolvePaper() const {
    IndexedImage out = Resolve();
    out.palette = PaletteFor(4);
    // Inks are read as tone numbers, so a document must be cut in inks 0 to 15; any higher ink
    // prints as the cream page.
    for (uint8_t& p : out.pixels) p = std::min<uint8_t>(p, PaperTones - 1);
    return out;
}

RgbImage Inking::ResolveSoft() const {
    RgbImage out{width_, height_, {}};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < Scale; ++sy)
                for (int sx = 0; sx < Scale; ++sx) {
                    const Rgb c = MasterInks[At(x * Scale + sx, y * Scale + sy)];
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            const int n = Scale * Scale;
            // Adding n / 2 rounds the mean to nearest: a sum of 13 over 9 samples gives (13 + 4) /
            // 9 = 1.
            out.pixels.push_back({static_cast<uint8_t>((sum[0] + n / 2) / n), static_cast<uint8_t>((sum[1] + n / 2) / n),
                                  static_cast<uint8_t>((sum[2] + n / 2) / n)});
        }
    return out;
}

void Border(Inking& art, Ink ink) {
    const double w = art.Width(), h = art.Height();
    Mask m = art.NewMask();
    // Even-odd filling of the full frame and a rectangle inset by 2 covers only the 2-pixel ring
    // between them.
    m.AddEvenOdd({Rect(0, 0, w, h), Rect(2, 2, w - 2, h - 2)});
    art.Paint(m, ink);
}

}  // namespace shellart
