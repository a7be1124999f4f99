// The parts the scene pictures share: whole figures, Hollin End's stilt houses, punts, and
// the pen, page and hatching of the ink-on-paper documents (tones 0 ink to 15 paper).
#pragma once

#include "woodcut.h"

namespace shellart {

// A standing figure seen whole, feet at (x, feetY): head, coat to the knee, legs. Added to
// the mask for painting in the key block.
struct Figure {
    double x, feetY, height;
    double breadth = 1;  // 1 an ordinary build; Hobb is 1.6
    double lean = 0;     // radians, positive leans right
    bool cap = false, skirt = false, limp = false;
};

void AddFigure(Mask& m, const Figure& f);
// A hound side on, facing left, feet at (x, feetY), `size` 1 about 40 pixels nose to tail and
// 24 high: deep chest, tucked belly, long legs, drop ears. Alert with the head up and the tail
// raised, or nose down to the ground. Returns the collar, where a leash is tied.
Point AddHound(Mask& m, double x, double feetY, double size, bool noseDown);
// Stilt houses along a waterline: reed-thatched roofs on legs, a lit window here and there.
void StiltHouses(Inking& art, double x0, double x1, double waterY, double size, Ink ink, uint64_t seed);
// A punt: a long flat boat lying on the water at y, from x0 to x1.
Polygon Punt(double x0, double x1, double y, double depth);
// A word in the book's invented hand (the names on the Roll, the register and the keeper's
// stone): a run of small loops and downstrokes, jittered, on baseline y; nothing reads as a word.
void HandWord(Mask& m, Random& r, double x, double y, double length, double size, double pen);
// A jittered pen line.
void Pen(Mask& m, Random& r, const Polygon& line, double width, double jitter = 0.35);
// A journal page: cream paper, a ruled margin and a faint stain.
void JournalPage(Inking& art);
// Parallel pen lines inside a shape.
void HatchShape(Inking& art, const Polygon& shape, Ink ink, double spacing);

constexpr Ink PenInk = static_cast<Ink>(1), Wash = static_cast<Ink>(9), Hatch = static_cast<Ink>(6);

}  // namespace shellart
