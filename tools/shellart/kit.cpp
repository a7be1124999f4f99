// The picture kit. See kit.h.
#include "kit.h"

#include <algorithm>
#include <cmath>

namespace shellart {

// ---------------------------------------------------------------------------------------
// Skies

void Sky(Inking& art, const std::vector<Stop>& stops, double bottom) {
    // Samples at or below bottom keep their ink. Above it, CutGradient picks the band for y,
    // offset by a waver whose phase steps by one each 9 rows, so the band edges shift in strips.
    art.Shade([&](double x, double y, Ink ink) {
        if (y >= bottom) return ink;
        const double waver = 0.55 * std::sin(x * 0.09 + std::floor(y / 9)) + 0.35 * std::sin(x * 0.031 + y * 0.05);
        return CutGradient(stops, y, waver);
    });
}

void Stars(Inking& art, uint64_t seed, double bottom, int count) {
    Random r(seed);
    for (int i = 0; i < count; ++i) {
        // Stars keep 3 pixels clear of the side edges and fall between y 3 and bottom. About 15 in
        // 100 are bright.
        const int x = static_cast<int>(r.Uniform(3, art.Width() - 3)), y = static_cast<int>(r.Uniform(3, bottom));
        const bool bright = r.Uniform(0, 1) < 0.15;
        art.Dot(x, y, bright ? Pale : Mist);
        // A bright star gets a Haze pixel on each of its four sides.
        if (bright && y > 4) {
            art.Dot(x - 1, y, Haze);
            art.Dot(x + 1, y, Haze);
            art.Dot(x, y - 1, Haze);
            art.Dot(x, y + 1, Haze);
        }
    }
}

void Moon(Inking& art, double cx, double cy, double r, double phase, Ink lit, Ink rim, Ink dark) {
    Mask disc = art.NewMask();
    disc.Add(Ellipse(cx, cy, r, r));
    // The terminator is an ellipse of half-width r*cos(pi*phase): lit right of it.
    const double k = std::cos(M_PI * phase);
    art.PaintWith(disc, [&](double x, double y, Ink) {
        const double dy = (y - cy) / r, dx = (x - cx) / r;
        // This is the disc's normalised half-width on this row; the max keeps the square root at
        // zero or above.
        const double half = std::sqrt(std::max(0.0, 1 - dy * dy));
        if (dx < k * half) return dark;
        const double d = std::hypot(dx, dy);
        // The rim is about 1.3 pixels thick whatever the radius. For r 13, samples with d above
        // 0.9 take rim.
        if (d > 1 - 1.3 / r) return rim;
        // Maria: two soft blots cut as short lines.
        const double m1 = std::hypot(dx + 0.2, dy + 0.25), m2 = std::hypot(dx - 0.25, dy - 0.05);
        // Inside the two maria circles, only the part of each 2.2-pixel period below 0.45 is cut,
        // wavered by sin(x), which gives short hatch lines.
        if ((m1 < 0.32 || m2 < 0.26) && Frac((y + 0.4 * std::sin(x)) / 2.2) < 0.45) return rim;
        return lit;
    });
}

// The top edge is 41 points running left to right, lifted by thickness * sin(pi t) with a ripple.
// The bottom edge returns right to left, bulging 0.7 thickness downward, and both meet at x +-
// length / 2.
void Cloud(Inking& art, double x, double y, double length, double thickness, Ink ink) {
    Polygon lens;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0, px = x - length / 2 + length * t;
        lens.push_back({px, y - thickness * std::sin(M_PI * t) * (1 + 0.4 * std::sin(t * 9))});
    }
    for (int i = 40; i >= 0; --i) {
        const double t = i / 40.0, px = x - length / 2 + length * t;
        lens.push_back({px, y + thickness * 0.7 * std::sin(M_PI * t)});
    }
    art.Paint(lens, ink);
}

// ---------------------------------------------------------------------------------------
// Water and mist

void Reflect(Inking& art, double horizon, uint64_t seed, Ink ripple) {
    // Reflect works on the supersampled grid: Inking::Scale samples per pixel along each axis.
    const int s = Inking::Scale, w = art.Width() * s, h = art.Height() * s;
    const int top = static_cast<int>(horizon * s);
    for (int sy = top; sy < h; ++sy) {
        // d is the distance below the horizon in pixels.
        const double y = (sy + 0.5) / s, d = y - horizon;
        for (int sx = 0; sx < w; ++sx) {
            const double x = (sx + 0.5) / s;
            // The sideways shake grows with depth: 0.6 pixels at the horizon, 1.6 at 30 pixels
            // below.
            const double shake = (0.6 + d / 30) * std::sin(y * 1.7 + 0.4 * std::sin(x * 0.11));
            const int mx = std::clamp(static_cast<int>((x + shake) * s), 0, w - 1);
            // The source row is horizon - 0.9d, so the reflection is slightly squashed. It is
            // clamped to the rows above the water, so water never mirrors water. For example, with
            // horizon 100 and d 10, the source row is y 91.
            const int my = std::clamp(static_cast<int>((horizon - d * 0.9) * s), 0, std::max(0, top - 1));
            Ink ink = Reflected[art.At(mx, my)];
            // Ripple lines fall where n is near a whole number, that is at d = (n / 2.6)^2. n 4
            // gives d of about 2.4, n 5 about 3.7 and n 10 about 14.8, so the gaps widen with
            // depth.
            const double n = std::sqrt(d) * 2.6;
            // No ripple is cut within the first 1.5 pixels. Each line covers a fifth of its period
            // and is broken wherever the noise is 0.35 or below.
            if (d > 1.5 && Frac(n + 0.25 * std::sin(x * 0.07 + n)) < 0.2 && Noise(x / 6 + n * 3, seed) > 0.35) ink = ripple;
            art.At(sx, sy) = ink;
        }
    }
}

void MistBand(Inking& art, double y0, double half, Ink ink, uint64_t seed, double amount) {
    art.Shade([&](double x, double y, Ink current) {
        const double d = std::abs(y - y0);
        if (d > half) return current;
        // Samples already painted in these light inks are left alone, so lights show through the
        // mist.
        if (current == Pale || current == Gold || current == Amber || current == EmberWhite || current == EmberBlue ||
            current == LightGold || current == LightPale)
            return current;
        const double line = Frac((y + 0.8 * std::sin(x * 0.05)) / 2.5);
        // reach falls linearly from the band's centre line to zero at its edge, scaled by two
        // noises. A larger amount therefore leaves less mist.
        const double reach = (1 - d / half) * Noise(x / 18, seed) * (0.4 + Noise(x / 3 + y, seed + 1));
        // Only the first half of each 2.5-pixel line period takes the mist ink.
        return line < 0.5 && reach > amount ? ink : current;
    });
}

// ---------------------------------------------------------------------------------------
// Trees and reeds

namespace {

// A lumpy blob of overlapping ellipses round (cx, cy).
void AddClump(Mask& m, Random& r, double cx, double cy, double rx, double ry, int lumps) {
    // A core ellipse is surrounded by lumps set at random angles about 0.6 of the radii out. Each
    // lump is 0.35 to 0.55 of rx and ry.
    m.Add(Ellipse(cx, cy, rx * 0.8, ry * 0.75));
    for (int i = 0; i < lumps; ++i) {
        const double a = r.Uniform(0, 2 * M_PI);
        const double lr = r.Uniform(0.35, 0.55);
        m.Add(Ellipse(cx + std::cos(a) * rx * 0.6, cy + std::sin(a) * ry * 0.55, rx * lr, ry * lr));
    }
}

// Each call adds one tapered segment through a jittered midpoint. Above depth 0 it forks into a
// shorter, thinner left twig and right twig, so depth 1 adds three segments.
void AddBranch(Mask& m, Random& r, Point from, double angle, double length, double width, int depth) {
    const Point mid{from.x + std::cos(angle) * length * 0.5 + r.Uniform(-1, 1), from.y + std::sin(angle) * length * 0.5 + r.Uniform(-1, 1)};
    const Point end{from.x + std::cos(angle) * length, from.y + std::sin(angle) * length};
    m.Add(Taper({from, mid, end}, width, width * 0.6));
    if (depth == 0) return;
    AddBranch(m, r, end, angle + r.Uniform(-0.7, -0.25), length * r.Uniform(0.55, 0.75), width * 0.6, depth - 1);
    AddBranch(m, r, end, angle + r.Uniform(0.2, 0.6), length * r.Uniform(0.5, 0.7), width * 0.55, depth - 1);
}

}  // namespace

void AddAlder(Mask& m, Random& r, double x, double baseY, double height, double spread) {
    // Stem width is 6 per cent of height with a floor of 1.2 pixels; height 50 gives 3.
    const double w = std::max(1.2, height * 0.06);
    // One or two stems from a root plate standing in the water.
    const int stems = r.Uniform(0, 1) < 0.5 ? 2 : 1;
    m.Add(Ellipse(x, baseY, w * 2.2, w * 0.7));
    for (int i = 0; i < stems; ++i) {
        // With two stems, each gets 0.12 extra lean in opposite directions, so they splay.
        const double lean = r.Uniform(-0.12, 0.12) + (stems == 2 ? (i ? 0.12 : -0.12) : 0);
        const Point top{x + lean * height * 0.7, baseY - height * 0.7};
        // The root x is offset by (i - 0.5) * 0.6w only when there are two stems, which puts them
        // at +- 0.3w. A single stem starts at x.
        m.Add(Taper({{x + (i - 0.5) * w * 0.6 * (stems - 1), baseY}, {x + lean * height * 0.35, baseY - height * 0.35}, top}, w, w * 0.5));
        AddBranch(m, r, top, -M_PI / 2 + lean - 0.5, height * 0.18, w * 0.5, 1);
        AddBranch(m, r, top, -M_PI / 2 + lean + 0.5, height * 0.18, w * 0.5, 1);
    }
    // The crown: a tall rounded mass of clumps, narrower at the top.
    const double top = baseY - height, cw = spread / 2;
    // The crown gets more clumps on taller trees; height 40 gives 3 + 2 = 5.
    const int clumps = 3 + static_cast<int>(height / 18);
    for (int i = 0; i < clumps; ++i) {
        const double t = (i + 0.5) / clumps;  // 0 top .. 1 bottom of the crown
        const double cy = top + height * 0.08 + t * height * 0.55;
        // The width factor peaks at 1 near t 0.29 and falls to 0.55 once t * 1.2 + 0.15 reaches 1,
        // which covers the lowest clumps.
        const double width = cw * (0.55 + 0.45 * std::sin(M_PI * std::min(1.0, t * 1.2 + 0.15)));
        AddClump(m, r, x + r.Uniform(-0.25, 0.25) * width, cy, width * r.Uniform(0.7, 0.95), height * 0.13, 4);
    }
}

void AddWillow(Mask& m, Random& r, double x, double baseY, double height, bool pollard) {
    if (pollard) {
        // The pollard bole is 16 per cent of height wide, with its head at 45 per cent of height.
        const double w = height * 0.16;
        const double headY = baseY - height * 0.45;
        m.Add(Polygon{{x - w * 0.7, baseY}, {x - w * 0.55, headY + w * 0.4}, {x - w * 0.9, headY}, {x + w * 0.9, headY},
                      {x + w * 0.55, headY + w * 0.4}, {x + w * 0.7, baseY}});
        AddClump(m, r, x, headY, w * 1.1, w * 0.55, 3);
        // Withies: straight rods fanning up from the head.
        for (int i = 0; i < 16; ++i) {
            const double a = -M_PI / 2 + r.Uniform(-0.7, 0.7);
            const double len = height * r.Uniform(0.35, 0.55);
            const Point from{x + r.Uniform(-w * 0.8, w * 0.8), headY};
            m.Add(Taper({from, {from.x + std::cos(a) * len, from.y + std::sin(a) * len}}, 0.9, 0.4));
        }
        return;
    }
    const double w = std::max(1.4, height * 0.07);
    const double lean = r.Uniform(-0.25, 0.25);
    const Point top{x + lean * height * 0.5, baseY - height * 0.75};
    m.Add(Taper({{x, baseY}, {x + lean * height * 0.2, baseY - height * 0.4}, top}, w, w * 0.55));
    AddBranch(m, r, top, -M_PI / 2 - 0.8, height * 0.22, w * 0.5, 1);
    AddBranch(m, r, top, -M_PI / 2 + 0.8, height * 0.22, w * 0.5, 1);
    // A dome of leaves with long curtains hanging from it, almost to the water.
    const double crownY = baseY - height, cw = height * 0.42;
    AddClump(m, r, top.x, crownY + height * 0.15, cw, height * 0.16, 5);
    // The strands lie close enough to close into one hanging mass, with a fringe at the foot.
    for (double dx = -cw; dx <= cw; dx += r.Uniform(0.9, 1.6)) {
        // edge is 1 at the middle and 0 at the sides. Side strands start lower and run longer:
        // length factor about 0.67 at the middle and 0.8 at the edge, before the random 0.7 to 1.
        const double edge = 1 - std::abs(dx) / cw;
        const double startY = crownY + height * (0.12 + 0.1 * (1 - edge));
        const double len = height * (0.35 + 0.45 * std::sqrt(std::max(0.0, 1 - edge * 0.5))) * r.Uniform(0.7, 1.0);
        const double sway = r.Uniform(-1.5, 1.5) + dx * 0.12;
        m.Add(Taper({{top.x + dx, startY}, {top.x + dx + sway * 0.5, startY + len * 0.5}, {top.x + dx * 1.1 + sway, startY + len}}, 2.2, 0.8));
    }
}

// The trunk is not added to any mask. Only twigs and leaf clumps go into crown, and the trunk
// polygon is returned for BirchBark.
Polygon AddBirch(Mask& crown, Random& r, double x, double baseY, double height) {
    const double w = std::max(1.0, height * 0.035);
    const double lean = r.Uniform(-0.06, 0.06);
    Polygon trunk{{x - w, baseY}, {x + lean * height - w * 0.4, baseY - height}, {x + lean * height + w * 0.4, baseY - height}, {x + w, baseY}};
    const double top = baseY - height;
    // Seven twigs alternate sides, starting between 5 and 60 per cent of height below the top.
    for (int i = 0; i < 7; ++i) {
        const double t = r.Uniform(0.05, 0.6);
        const double side = i % 2 ? 1 : -1;
        const Point from{x + lean * height * (1 - t), top + height * t};
        AddBranch(crown, r, from, -M_PI / 2 + side * r.Uniform(0.4, 0.9), height * 0.15, 0.7, 1);
    }
    // A light crown: small clumps of leaf, open between.
    for (int i = 0; i < 6; ++i) {
        const double t = r.Uniform(0, 0.55);
        crown.Add(Ellipse(x + lean * height + r.Uniform(-height * 0.14, height * 0.14), top + height * t, height * 0.07, height * 0.05));
    }
    return trunk;
}

void BirchBark(Inking& art, const Polygon& trunk, uint64_t seed) {
    Mask m = art.NewMask();
    m.Add(trunk);
    art.PaintWith(m, [seed](double x, double y, Ink) {
        // The band noise varies with y only, which gives horizontal marks. Within a marked band,
        // the second noise breaks it into patches of Black.
        const double band = Noise(y / 2.5, seed);
        return band > 0.78 && Noise(x * 0.8 + y, seed + 3) > 0.35 ? Black : Bone;
    });
}

void AddReeds(Mask& m, Random& r, double x0, double x1, double baseY, double height, double density) {
    // The gap between blades is 1.2 to 3.2 pixels divided by density, so density 2 halves it.
    for (double x = x0; x < x1; x += r.Uniform(1.2, 3.2) / density) {
        const double h = height * r.Uniform(0.45, 1);
        const double bend = r.Uniform(-0.18, 0.18) * h;
        Polygon blade{{x, baseY}};
        CubicTo(blade, {x + bend * 0.1, baseY - h * 0.5}, {x + bend * 0.6, baseY - h * 0.8}, {x + bend, baseY - h}, 8);
        // Blade width grows with the clump's height up to 2 pixels; height 24 gives 1.2.
        m.Add(Taper(blade, std::min(2.0, 0.6 + height / 40), 0.4));
        // Only blades taller than 16 pixels can carry a head, each with a 22 per cent chance.
        if (h > 16 && r.Uniform(0, 1) < 0.22) m.Add(Ellipse(x + bend * 0.85, baseY - h * 0.88, std::max(0.8, h / 40), std::max(1.6, h / 14)));
    }
}

Polygon FarWood(double x0, double x1, double horizon, double height, uint64_t seed) {
    return Skyline(x0, x1, horizon + 1, [=](double x) {
        const double crowns = height * (0.55 + 0.3 * std::abs(std::sin(x * 0.21 + Noise(x / 7, seed) * 3)) + 0.25 * Noise(x / 4, seed + 1));
        // The tall-tree bump exists only where that noise exceeds 0.7. It grows linearly from zero
        // there to 0.35 of height at a noise of 1.
        const double tall = Noise(x / 13, seed + 2) > 0.7 ? height * 0.35 * (Noise(x / 13, seed + 2) - 0.7) / 0.3 : 0;
        return horizon - crowns - tall;
    });
}

// ---------------------------------------------------------------------------------------
// Light

void Glow(Inking& art, double cx, double cy, const std::vector<Stop>& stops, const std::vector<Ink>& over) {
    // The last stop sets the reach, so stops must be non-empty and end with the farthest distance.
    const double reach = stops.back().at;
    art.Shade([&](double x, double y, Ink ink) {
        const double d = std::hypot(x - cx, y - cy);
        if (d >= reach) return ink;
        if (!over.empty() && std::find(over.begin(), over.end(), ink) == over.end()) return ink;
        // The angle term gives a five-lobed wobble to the ring edges.
        const Ink g = CutGradient(stops, d, 0.3 * std::sin(std::atan2(y - cy, x - cx) * 5), 2.2);
        // A sample that falls in the outermost ring keeps its ink, so the last stop's ink is never
        // painted; it only ends the glow.
        return g == stops.back().ink ? ink : g;
    });
}

void MarshLight(Inking& art, double x, double y, double r) {
    // The glow reaches 1.5r and only changes samples already in the dark inks listed.
    Glow(art, x, y, {{0, LightPale}, {r * 0.45, LightGold}, {r * 0.8, LightDim}, {r * 1.5, Black}},
         {Black, Pool, Deep, Shade, Night, Violet, Haze, Slate, Peat, AlderDark, SageDark});
    // The faint darker core.
    Mask core = art.NewMask();
    core.Add(Ellipse(x, y + r * 0.05, r * 0.16, r * 0.2));
    art.Paint(core, LightGold);
}

void RimLight(Inking& art, const Mask& shape, double dx, double dy, double width, Ink ink) {
    const int s = Inking::Scale, w = art.Width() * s, h = art.Height() * s;
    const double len = std::hypot(dx, dy);
    // The light direction is normalised and scaled to width pixels in samples, then rounded to a
    // whole-sample offset.
    const int ox = static_cast<int>(std::lround(dx / len * width * s)), oy = static_cast<int>(std::lround(dy / len * width * s));
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            // A sample counts as inside the shape at a mask value of 128 or more.
            if (shape.At(sx, sy) < 128) continue;
            const int nx = sx + ox, ny = sy + oy;
            // A neighbour off the art does not count as outside, so shape edges at the image
            // border stay unlit.
            const bool outside = nx >= 0 && ny >= 0 && nx < w && ny < h && shape.At(nx, ny) < 128;
            if (outside) art.At(sx, sy) = ink;
        }
}

void Lantern(Inking& art, double x, double baseY, double height, int strength, bool shutter) {
    const double h = height, w = h * 0.56;
    const double top = baseY - h;
    // The light first, so that the frame is cut over it.
    if (!shutter && strength > 0) {
        // The glow radius grows by 0.2h per strength step and stops growing at 7. Strength 1 gives
        // 0.45h; strength 7 and above gives 1.65h.
        const double r = h * (0.25 + 0.2 * std::min(strength, 7));
        // From strength 4 the glow is blue-white, otherwise amber. The amber list of inks to
        // change leaves out SageDark.
        if (strength >= 4)
            Glow(art, x, baseY - h * 0.48, {{0, EmberWhite}, {r * 0.3, EmberBlue}, {r * 0.7, Night}, {r, Black}},
                 {Black, Pool, Deep, Shade, Night, Violet, Haze, Slate, Peat, AlderDark, SageDark});
        else
            Glow(art, x, baseY - h * 0.48, {{0, Amber}, {r * 0.35, Ember}, {r * 0.8, Plum}, {r, Black}},
                 {Black, Pool, Deep, Shade, Night, Violet, Haze, Slate, Peat, AlderDark});
    }
    // Horn body: a barrel between the crown and the base ring.
    Polygon horn{{x - w * 0.42, top + h * 0.24}, {x + w * 0.42, top + h * 0.24}, {x + w * 0.5, top + h * 0.55},
                 {x + w * 0.42, baseY - h * 0.12}, {x - w * 0.42, baseY - h * 0.12}, {x - w * 0.5, top + h * 0.55}};
    const Ink hornInk = shutter || strength == 0 ? PeatLight : strength >= 4 ? EmberBlue : Amber;
    art.Paint(horn, hornInk);
    if (!shutter && strength > 0) {
        Mask coal = art.NewMask();
        coal.Add(Ellipse(x, baseY - h * 0.42, w * 0.13, h * 0.06));
        // The coal is EmberWhite from strength 4, Gold at 2 or 3, and Ember at 1.
        art.Paint(coal, strength >= 4 ? EmberWhite : strength >= 2 ? Gold : Ember);
    }
    // Brass crown with its ring, the base, and the frame's uprights.
    Mask frame = art.NewMask();
    frame.Add(Polygon{{x - w * 0.5, top + h * 0.26}, {x - w * 0.3, top + h * 0.12}, {x + w * 0.3, top + h * 0.12}, {x + w * 0.5, top + h * 0.26}});
    frame.Add(Stroke(Ellipse(x, top + h * 0.05, w * 0.16, h * 0.06), h * 0.03 + 0.5));
    frame.Add(Rect(x - w * 0.52, baseY - h * 0.13, x + w * 0.52, baseY));
    // There are three uprights, at the sides and the middle, drawn slightly inward at the foot,
    // with a stroke of at least 0.7 pixels.
    for (double u : {-0.47, 0.0, 0.47}) frame.Add(Stroke({{x + u * w, top + h * 0.24}, {x + u * w * 0.9, baseY - h * 0.12}}, std::max(0.7, h * 0.03)));
    art.Paint(frame, Black);
    Mask brass = art.NewMask();
    brass.Add(Rect(x - w * 0.3, top + h * 0.14, x + w * 0.3, top + h * 0.18));
    brass.Add(Rect(x - w * 0.46, baseY - h * 0.1, x + w * 0.46, baseY - h * 0.06));
    art.Paint(brass, Brass);
    if (shutter) {
        Mask slit = art.NewMask();
        slit.Add(Rect(x - w * 0.3, baseY - h * 0.46, x + w * 0.3, baseY - h * 0.42));
        // The slit takes the same colour rule as the horn, so a shuttered lantern still shows its
        // strength.
        art.Paint(slit, strength >= 4 ? EmberBlue : strength > 0 ? Amber : PeatLight);
    }
}

}  // namespace shellart
