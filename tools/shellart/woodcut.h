// The woodcut every picture of the book is cut in: one ink per sample, three samples per
// pixel each way, each pixel taking the ink most of its samples got (no antialiasing, no
// dithering). The inks are the master palette below, shared by every 256-colour picture so
// that pictures shown one after another never shift in colour, and sixteen browns on cream
// for the ink-on-paper documents.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "raster.h"

namespace shellart {

// The master inks, darkest first within each family. Entries 0 to 13 are the title's
// original inks; the rest of the 256 palette entries are black.
enum Ink : uint8_t {
    Black, Pool, Deep, Shade, Night, Violet, Haze, Plum, Mist, Rose, Ember, Amber, Gold, Pale,
    Peat, PeatLight,          // peat and mud, dead wood
    Ochre, OchreDark,         // reed ochre: reed beds, thatch, straw
    Sage, SageDark,           // leaves, sedge, moss in shade
    Alder, AlderDark,         // alder bark grey, stone
    Slate, Pewter,            // daylight water
    Bone,                     // mist by day, bone, white birch bark
    EmberBlue, EmberWhite,    // the Ember, and nothing else
    LightDim, LightGold, LightPale,  // the lights of the drowned, and nothing else
    Blood, Fire,              // red: fire, the Drowning Moon, dusk
    Cream, Parchment, Sepia,  // paper and ink: the map and the Roll
    Coat,                     // the Reeve's men's dull blue
    Brass,                    // the lantern's crown, the tally, the chain
    Moss,                     // the bright moss lawns
    DaySky, DayHigh,          // a day sky
    InkCount
};

extern const std::array<Rgb, InkCount> MasterInks;
// What each ink becomes in the water's reflection: one step darker.
extern const std::array<Ink, InkCount> Reflected;

// The sixteen tones of the documents (4 bits per pixel): index 0 the darkest brown ink,
// 15 the cream page.
constexpr int PaperTones = 16;
extern const std::array<Rgb, PaperTones> PaperInks;

// The palette a picture of the given depth is stored with: the master inks padded to 256
// (depth 8), the paper tones (depth 4); depth 24 has none.
std::vector<Rgb> PaletteFor(int depth);

// Smooth value noise in [0, 1), and a hash in [0, 1), both seeded.
double Hash(int64_t i, uint64_t seed);
double Noise(double x, uint64_t seed);
double Noise2(double x, double y, uint64_t seed);
double Frac(double v);

// A filled shape under the outline y = top(x), from left to right, down to y = bottom.
template <class Fn>
Polygon Skyline(double left, double right, double bottom, Fn top) {
    Polygon p{{left, bottom}};
    for (double x = left; x <= right; x += 0.25) p.push_back({x, top(x)});
    p.push_back({right, bottom});
    return p;
}

// A tapering stroke along a polyline: width runs from w0 at the first point to w1 at the last.
std::vector<Polygon> Taper(const Polygon& line, double w0, double w1);
// An axis-aligned rectangle.
Polygon Rect(double x0, double y0, double x1, double y1);

// A gradient stop for engraved gradients: at position `at` the ink is `ink`.
struct Stop {
    double at;
    Ink ink;
};

// The ink of an engraved gradient at position t along stops (ascending): each band of flat
// ink passes into the next through cut lines `spacing` apart that thicken towards the next
// ink; `waver` shifts the lines a little, as a gouge would.
Ink CutGradient(const std::vector<Stop>& stops, double t, double waver, double spacing = 4.5);

// The picture as one ink per sample.
class Inking {
public:
    static constexpr int Scale = 3;
    Inking(int width, int height, Ink background = Deep);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Ink& At(int sx, int sy) { return samples_[static_cast<size_t>(sy) * width_ * Scale + sx]; }
    Ink At(int sx, int sy) const { return samples_[static_cast<size_t>(sy) * width_ * Scale + sx]; }
    Mask NewMask() const { return Mask(width_, height_, Scale); }

    void Paint(const Mask& mask, Ink ink);
    void Paint(const Polygon& shape, Ink ink);
    void Paint(const std::vector<Polygon>& shapes, Ink ink);
    // fn(x, y, current ink) -> new ink, for every sample the mask covers at least half.
    template <class Fn>
    void PaintWith(const Mask& mask, Fn fn) {
        for (int sy = 0; sy < height_ * Scale; ++sy)
            for (int sx = 0; sx < width_ * Scale; ++sx)
                if (mask.At(sx, sy) >= 128) {
                    Ink& s = At(sx, sy);
                    s = fn((sx + 0.5) / Scale, (sy + 0.5) / Scale, s);
                }
    }
    // fn(x, y, current ink) -> new ink, for every sample.
    template <class Fn>
    void Shade(Fn fn) {
        for (int sy = 0; sy < height_ * Scale; ++sy)
            for (int sx = 0; sx < width_ * Scale; ++sx) {
                Ink& s = At(sx, sy);
                s = fn((sx + 0.5) / Scale, (sy + 0.5) / Scale, s);
            }
    }
    // Sets one whole pixel (a highlight, an eye).
    void Dot(int x, int y, Ink ink);

    // Gives each pixel the ink most of its samples hold; a tie goes to the centre sample's
    // ink when it is among the tied, else to the lowest ink. Indices are master inks.
    IndexedImage Resolve() const;
    // The same for a document: inks are paper tones 0 to 15.
    IndexedImage ResolvePaper() const;
    // A fuller painting for the 24-bit pictures: each pixel the mean of its samples' inks,
    // so edges soften by a pixel while the inks and cut lines stay.
    RgbImage ResolveSoft() const;

private:
    int width_, height_;
    std::vector<Ink> samples_;
};

// The 2-pixel key-block border every full picture has.
void Border(Inking& art, Ink ink = Black);

}  // namespace shellart
