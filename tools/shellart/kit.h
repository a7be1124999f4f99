// The picture kit: seeded generators for the things every picture of the Mirewood is made
// of. Skies and water, mist, the trees of the mire (alder, willow, birch) and its reeds, the
// lights of the drowned, the Ember and Ansel's lantern. Each paints into an Inking or adds
// a silhouette to a Mask for the caller to paint in one ink.
#pragma once

#include <vector>

#include "woodcut.h"

namespace shellart {

// ---- Skies

// Fills everything above `bottom` with engraved bands; stops are y positions in pixels.
void Sky(Inking& art, const std::vector<Stop>& stops, double bottom);
// Scatters stars (one Pale or Mist pixel each, a few with a cross) above `bottom`.
void Stars(Inking& art, uint64_t seed, double bottom, int count);
// A moon of radius r, `lit` the lit fraction's phase angle: 0 new, 0.5 first quarter, 1 full.
// Waxing: the lit side is the right. The dark part takes `dark` (or is left as it is when
// dark is the background). Maria are cut faintly into the lit face.
void Moon(Inking& art, double cx, double cy, double r, double phase, Ink lit, Ink rim, Ink dark);
// A long thin cloud as a lens, centred at (x, y).
void Cloud(Inking& art, double x, double y, double length, double thickness, Ink ink);

// ---- Water and mist

// Mirrors everything above the horizon into the water below, one ink darker, shaken
// sideways, crossed by broken cut lines that spread apart towards the viewer.
void Reflect(Inking& art, double horizon, uint64_t seed, Ink ripple = Pool);
// A band of mist cut as loose lines over whatever lies at y +- half; lights stay clear.
void MistBand(Inking& art, double y, double half, Ink ink, uint64_t seed, double amount = 0.3);

// ---- The trees and reeds of the mire (silhouettes)

// An alder: a dark trunk, often forked low, under a rounded, lumpy crown.
void AddAlder(Mask& m, Random& r, double x, double baseY, double height, double spread);
// A willow. Pollard: a short thick bole with a knuckled head and a crown of upright withies.
// Otherwise a leaning trunk with long hanging curtains of leaves.
void AddWillow(Mask& m, Random& r, double x, double baseY, double height, bool pollard);
// A birch: a slender trunk and a light crown of drooping twigs. The trunk (returned) is for
// painting in Bone with black marks by BirchBark.
Polygon AddBirch(Mask& crown, Random& r, double x, double baseY, double height);
void BirchBark(Inking& art, const Polygon& trunk, uint64_t seed);
// Reeds from x0 to x1 standing on baseY, up to `height` tall; some carry heads.
void AddReeds(Mask& m, Random& r, double x0, double x1, double baseY, double height, double density = 1);
// A distant wood along the horizon: rounded crowns, a few taller alders.
Polygon FarWood(double x0, double x1, double horizon, double height, uint64_t seed);

// ---- Light

// Rings of light cut round (cx, cy): stops are distances in pixels, inks brightest first.
// Only samples whose current ink is in `over` (or all, when over is empty) are changed.
void Glow(Inking& art, double cx, double cy, const std::vector<Stop>& stops, const std::vector<Ink>& over = {});
// A light of the drowned: a soft round green-gold glow with a faint darker core.
void MarshLight(Inking& art, double x, double y, double r);
// Lights the edge of a silhouette: samples of `shape` whose neighbour `width` pixels towards
// the light (direction dx, dy) lies outside the shape take `ink`.
void RimLight(Inking& art, const Mask& shape, double dx, double dy, double width, Ink ink);
// Ansel's horn lantern standing with its base at (x, baseY), `height` tall; strength 0 to 6
// is the Ember's, 7 a blaze. With `shutter` the horn is closed and only a slit shows.
void Lantern(Inking& art, double x, double baseY, double height, int strength, bool shutter = false);

}  // namespace shellart
