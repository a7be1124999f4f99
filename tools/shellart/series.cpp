// The seven series: pictures a variable chooses between. Every picture of a series has the
// same size, frame and viewpoint; only the thing the value stands for changes.
#include <algorithm>
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "scene_parts.h"

namespace shellart {

// ---------------------------------------------------------------------------------------
// The moon, nights before the Drowning Moon (0 to 9). The phase is the moon's true one: at
// full on the last night, about six days old nine nights before, half lit at seven.

void DrawMoon(Inking& art, int nightsLeft) {
    constexpr double Horizon = 33;
    Sky(art, {{0, Deep}, {14, Night}, {Horizon + 1, Violet}}, Horizon);
    Stars(art, 1701, Horizon - 4, 7);
    art.Paint(FarWood(0, 46, Horizon, 4, 1702), Black);
    Random r(1703);
    Mask near = art.NewMask();
    AddAlder(near, r, 5, Horizon + 1, 22, 10);
    art.Paint(near, Black);
    const double age = 14.8 - nightsLeft;  // days since new moon
    if (nightsLeft == 0) {
        // The Drowning Moon: full and red, rising out of the water.
        Moon(art, 26, Horizon - 4, 10, 1.0, Fire, Blood, Blood);
    } else {
        const Ink lit = nightsLeft == 1 ? Gold : Pale, rim = nightsLeft == 1 ? Amber : Gold;
        Moon(art, 26, 16, 10, age / 14.77, lit, rim, Deep);
    }
    Reflect(art, Horizon, 1704);
    Border(art);
}

// ---------------------------------------------------------------------------------------
// The Ember in its iron cup, seen through the lantern's open door: 0 a cold coal to 6 a
// blue-white blaze.

void DrawEmber(Inking& art, int strength) {
    const double w = art.Width(), h = art.Height();
    const double cx = w / 2, coalY = h * 0.62;
    // The inside of the horn: dark, warmed by the light.
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h * 0.5, Shade}, {h, Black}}, y, 0.4 * std::sin(x)); });
    struct Light {
        std::vector<Stop> stops;
        Ink coal;
    };
    const double r = 5 + strength * 3.2;
    const Light lights[] = {
        {{{0, PeatLight}, {1, Black}}, AlderDark},
        {{{0, Fire}, {2.5, Blood}, {5, Black}}, Peat},
        {{{0, Fire}, {r * 0.3, Blood}, {r, Shade}}, Blood},
        {{{0, Amber}, {r * 0.2, Ember}, {r * 0.4, Plum}, {r, Shade}}, Ember},
        {{{0, Pale}, {r * 0.2, Gold}, {r * 0.4, Amber}, {r, Shade}}, Gold},
        {{{0, EmberWhite}, {r * 0.2, EmberBlue}, {r * 0.45, Night}, {r, Shade}}, EmberWhite},
        {{{0, EmberWhite}, {r * 0.3, EmberBlue}, {r * 0.55, Violet}, {r, Night}}, EmberWhite},
    };
    const Light& l = lights[std::clamp(strength, 0, 6)];
    if (strength > 0) Glow(art, cx, coalY - 2, l.stops, {Black, Shade});
    // The horn's frame at the sides, and the iron cup on its stem.
    Mask iron = art.NewMask();
    iron.Add(Rect(0, 0, 5, h));
    iron.Add(Rect(w - 5, 0, w, h));
    iron.Add(Polygon{{cx - 9, coalY - 1}, {cx + 9, coalY - 1}, {cx + 6, coalY + 5}, {cx - 6, coalY + 5}});
    iron.Add(Rect(cx - 1.5, coalY + 5, cx + 1.5, h - 8));
    iron.Add(Polygon{{cx - 8, h - 4}, {cx - 4, h - 8}, {cx + 4, h - 8}, {cx + 8, h - 4}});
    art.Paint(iron, Black);
    // At a blaze the light spills through the horn: the panes at the sides shine.
    if (strength == 6) {
        Mask panes = art.NewMask();
        panes.Add(Rect(2, 3, 4, h - 3));
        panes.Add(Rect(w - 4, 3, w - 2, h - 3));
        art.Paint(panes, EmberBlue);
    }
    Mask rivets = art.NewMask();
    for (double y = 8; y < h; y += 12) {
        rivets.Add(Ellipse(2.5, y, 0.9, 0.9));
        rivets.Add(Ellipse(w - 2.5, y, 0.9, 0.9));
    }
    art.Paint(rivets, strength >= 5 ? EmberBlue : strength >= 2 ? OchreDark : Shade);
    // The coal.
    Mask coal = art.NewMask();
    coal.Add(Ellipse(cx, coalY - 2, 5.5, 3.4));
    art.Paint(coal, l.coal);
    if (strength == 0) {
        art.Dot(static_cast<int>(cx) - 2, static_cast<int>(coalY) - 4, Alder);  // a grey skin of ash
        art.Dot(static_cast<int>(cx) + 1, static_cast<int>(coalY) - 4, Alder);
    } else if (strength == 1) {
        art.Dot(static_cast<int>(cx), static_cast<int>(coalY) - 3, Fire);
    } else {
        Mask heart = art.NewMask();
        heart.Add(Ellipse(cx, coalY - 2.5, 2.5, 1.5));
        art.Paint(heart, strength >= 5 ? EmberWhite : strength == 4 ? Pale : strength == 3 ? Amber : Fire);
    }
    // The cup's rim catches the light.
    Mask rim = art.NewMask();
    rim.Add(Rect(cx - 9, coalY - 1, cx + 9, coalY));
    art.Paint(rim, strength >= 5 ? EmberBlue : strength >= 3 ? Amber : strength >= 1 ? Blood : AlderDark);
    Border(art);
}

// ---------------------------------------------------------------------------------------
// The Roll of Orm, 0 to 9 of its nine parts legible.

void DrawRoll(Inking& art, int legible) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h, Peat}}, y, 0.3 * std::sin(x * 0.2), 5); });
    // The sheet and its two rollers.
    const double left = 16, right = w - 16, top = 14, bottom = h - 12;
    Polygon sheet{{left, top}, {right, top + 2}, {right, bottom + 1}, {left, bottom}};
    art.Paint(sheet, Parchment);
    art.Shade([&](double x, double y, Ink ink) {
        if (ink != Parchment) return ink;
        const double edge = std::min({x - left, right - x, y - top, bottom - y});
        return CutGradient({{0, Parchment}, {4, Parchment}, {12, Cream}}, edge, 0.4 * std::sin(x * 0.5 + y), 2.5);
    });
    Mask rollers = art.NewMask();
    for (double x : {left, right}) {
        rollers.Add(Rect(x - 4, top - 4, x + 4, bottom + 4));
        rollers.Add(Ellipse(x, top - 5, 3, 2));
        rollers.Add(Ellipse(x, bottom + 5, 3, 2));
    }
    art.Paint(rollers, Peat);
    Mask rollerLight = art.NewMask();
    for (double x : {left, right}) rollerLight.Add(Rect(x - 2.5, top - 3, x - 1.2, bottom + 3));
    art.Paint(rollerLight, PeatLight);
    if (legible >= 9) {
        Mask gilt = art.NewMask();
        gilt.AddEvenOdd({Rect(left + 5, top + 3, right - 5, bottom - 3), Rect(left + 7, top + 5, right - 7, bottom - 5)});
        art.Paint(gilt, Brass);
        for (double x : {left, right}) art.Paint(Rect(x - 2.5, top - 3, x - 1.2, bottom + 3), Gold);
    }
    // Nine parts in three columns of three, each a few lines of names.
    Random r(1758);
    const double colW = (right - left - 20) / 3;
    for (int part = 0; part < 9; ++part) {
        const int col = part / 3, row = part % 3;
        const bool clear = part < legible;
        Mask names = art.NewMask();
        const double x0 = left + 10 + col * colW, y0 = top + 12 + row * ((bottom - top - 16) / 3);
        for (int line = 0; line < 4; ++line) {
            double x = x0 + r.Uniform(0, 3);
            while (x < x0 + colW - 8) {
                const double len = r.Uniform(6, 14);
                HandWord(names, r, x, y0 + line * 6.5, std::min(len, x0 + colW - 4 - x), 2.2, clear ? 0.55 : 0.5);
                x += len + 3;
            }
        }
        if (clear) {
            art.Paint(names, Sepia);
        } else {
            // A faded part: the ink broken up and pale.
            art.PaintWith(names, [&](double x, double y, Ink ink) { return Noise2(x / 2, y / 2, 1759) > 0.55 ? Ochre : ink; });
        }
    }
    Border(art);
}

// ---------------------------------------------------------------------------------------
// The water-mark post at the Hollin End jetty, the water at level 0 (summer low) to 7
// (only the post's top above the flood).

void DrawWaterMark(Inking& art, int level) {
    const double w = art.Width(), h = art.Height();
    constexpr double Levels[] = {142, 128, 121, 104, 96, 80, 66, 22};
    const double water = Levels[std::clamp(level, 0, 7)];
    Sky(art, {{0, Slate}, {h * 0.5, Pewter}, {h, DaySky}}, h);
    // The stilt houses of Hollin End, far behind.
    Mask far = art.NewMask();
    far.Add(Polygon{{0, 120}, {0, 104}, {8, 96}, {16, 104}, {16, 120}});
    far.Add(Polygon{{30, 120}, {30, 100}, {39, 91}, {48, 100}, {48, 120}});
    for (double x : {2.0, 14.0, 32.0, 46.0}) far.Add(Rect(x, 118, x + 1, 140));
    far.Add(FarWood(0, w, 140, 5, 1768));
    art.Paint(far, Alder);
    // The jetty boards at 78, their legs, and the post with its notches.
    Mask wood = art.NewMask();
    wood.Add(Rect(0, 76, 18, 80));
    wood.Add(Rect(4, 80, 6, h));
    wood.Add(Rect(14, 80, 16, h));
    wood.Add(Rect(20, 8, 30, h));
    wood.Add(Polygon{{20, 8}, {25, 4}, {30, 8}});
    art.Paint(wood, Peat);
    Mask grain = art.NewMask();
    grain.Add(Rect(21, 10, 22.2, h));
    grain.Add(Rect(0, 76, 18, 77));
    art.Paint(grain, PeatLight);
    Mask notches = art.NewMask();
    for (double y = 20; y < h; y += 8) notches.Add(Rect(24, y, 30, y + 0.8));
    notches.Add(Rect(20, 101, 30, 103.2));  // the old flood notch, cut deep
    art.Paint(notches, Bone);
    // The water, mirroring the post.
    Reflect(art, water, 1769, Slate);
    art.Shade([&](double, double y, Ink ink) { return y > water && y < water + 0.8 ? Bone : ink; });
    Border(art);
}

// ---------------------------------------------------------------------------------------
// The sky over the mire: 0 clear day, 1 morning mist, 2 rain, 3 storm over the downs, 4 dusk,
// 5 clear night, 6 night fog, 7 the red moonrise.

void DrawSky(Inking& art, int kind) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 44;
    const bool night = kind >= 5;
    const std::vector<Stop> skies[] = {
        {{0, DaySky}, {30, DayHigh}, {Horizon, Bone}},
        {{0, Pewter}, {26, DaySky}, {Horizon, Bone}},
        {{0, AlderDark}, {24, Alder}, {Horizon, Pewter}},
        {{0, Black}, {14, AlderDark}, {30, Slate}, {Horizon, Pewter}},
        {{0, Night}, {14, Violet}, {26, Rose}, {36, Fire}, {Horizon, Amber}},
        {{0, Deep}, {24, Night}, {Horizon, Violet}},
        {{0, Deep}, {20, Night}, {Horizon, Haze}},
        {{0, Deep}, {18, Night}, {32, Plum}, {Horizon, Rose}},
    };
    Sky(art, skies[kind], Horizon);
    if (kind == 3) {
        for (int i = 0; i < 5; ++i) Cloud(art, 30 + i * 38, 10 + (i % 2) * 6, 60, 6, i % 2 ? Black : AlderDark);
        art.Paint(Skyline(0, w, Horizon, [](double x) { return Horizon - 8 - 6 * std::sin(x * 0.018 + 1); }), Slate);
    }
    if (kind == 2) {
        for (int i = 0; i < 4; ++i) Cloud(art, 25 + i * 50, 7 + (i % 2) * 4, 70, 4, AlderDark);
    }
    if (kind == 5) Stars(art, 1781, Horizon - 6, 40);
    if (kind == 7) {
        Moon(art, 150, Horizon - 10, 9, 1.0, Fire, Blood, Blood);
        Stars(art, 1783, 20, 10);
    }
    if (kind == 0) Cloud(art, 60, 14, 40, 2, Bone);
    if (kind == 4) {
        Cloud(art, 50, 20, 60, 1.6, Plum);
        Cloud(art, 140, 28, 50, 1.4, Rose);
    }
    // The same wood and reeds in every sky; by day they are coloured, at night black.
    const Ink far = kind <= 1 ? Sage : kind <= 3 ? SageDark : kind == 4 ? Violet : Shade;
    const Ink near = kind <= 3 ? Peat : Black;
    art.Paint(FarWood(0, w, Horizon, 7, 1776), far);
    Random r(1777);
    Mask trees = art.NewMask();
    AddAlder(trees, r, 172, Horizon + 1, 30, 18);
    AddAlder(trees, r, 186, Horizon + 1, 24, 14);
    AddWillow(trees, r, 22, Horizon + 1, 26, false);
    art.Paint(trees, kind <= 3 ? SageDark : Black);
    Reflect(art, Horizon, 1778, night ? Pool : Slate);
    Mask reeds = art.NewMask();
    AddReeds(reeds, r, 0, 60, h, 20);
    AddReeds(reeds, r, 150, w, h, 16);
    art.Paint(reeds, kind <= 1 ? OchreDark : near);
    if (kind == 1 || kind == 6) {
        MistBand(art, Horizon - 2, 10, kind == 1 ? Bone : Mist, 1779, 0.15);
        MistBand(art, Horizon + 8, 6, kind == 1 ? Bone : Mist, 1780, 0.25);
    }
    if (kind == 6) art.Shade([](double x, double y, Ink ink) { return ink == Haze && Noise2(x / 9, y / 5, 1782) > 0.5 ? Mist : ink; });
    if (kind == 2) {
        art.Shade([](double x, double y, Ink ink) {
            return Frac((x + y * 0.45) / 5.5) < 0.1 && Noise2(x / 4, y / 3, 1784) > 0.45 ? (ink == Pewter ? Alder : Pewter) : ink;
        });
    }
    Border(art);
}

// ---------------------------------------------------------------------------------------
// The lights over dark water among alders: 0 none to 6 the procession of the drowned.

void DrawLights(Inking& art, int kind) {
    const double w = art.Width();
    constexpr double Horizon = 46;
    Sky(art, {{0, Deep}, {30, Night}, {Horizon, Violet}}, Horizon);
    Stars(art, 1784, 30, 12);
    art.Paint(FarWood(0, w, Horizon, 8, 1785), Shade);
    Random r(1786);
    Mask trees = art.NewMask();
    AddAlder(trees, r, 12, Horizon + 2, 44, 22);
    AddAlder(trees, r, 30, Horizon + 1, 30, 16);
    AddAlder(trees, r, 176, Horizon + 2, 40, 20);
    AddWillow(trees, r, 194, Horizon + 1, 28, false);
    art.Paint(trees, Black);
    if (kind == 4) {
        // A small camp on a spit: a tent and a fire.
        art.Paint(Polygon{{88, Horizon + 1}, {100, Horizon - 9}, {112, Horizon + 1}}, Black);
        art.Paint(Rect(80, Horizon, 120, Horizon + 2), Black);
        Glow(art, 104, Horizon - 1, {{0, Amber}, {1.5, Fire}, {3, Black}});
    }
    Reflect(art, Horizon, 1787);
    struct L {
        double x, y, r;
    };
    std::vector<L> lights;
    switch (kind) {
    case 1: lights = {{120, Horizon - 2, 2.2}}; break;
    case 2: lights = {{80, Horizon - 6, 3}, {118, Horizon - 3, 2.6}}; break;
    case 3: lights = {{64, Horizon - 5, 3}, {98, Horizon - 10, 3}, {140, Horizon - 4, 3.2}}; break;
    case 4:
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * M_PI * i / 8 + 0.3;
            lights.push_back({100 + 26 * std::cos(a), Horizon - 4 + 8 * std::sin(a), 2.4});
        }
        break;
    case 5:
        for (int i = 0; i < 26; ++i) lights.push_back({r.Uniform(40, 165), Horizon - r.Uniform(-12, 14), r.Uniform(1.6, 3)});
        break;
    case 6:
        for (int i = 0; i < 9; ++i) lights.push_back({46 + i * 14.5, Horizon + 6 + i * 1.2, 2.6});
        break;
    default: break;
    }
    for (size_t i = 0; i < lights.size(); ++i) {
        const L& l = lights[i];
        if (kind == 6) {
            // The drowned walking: a tall soft shape over each light, and its reflection.
            Mask figure = art.NewMask();
            figure.Add(Ellipse(l.x, l.y - 9, 1.8, 2));
            figure.Add(Polygon{{l.x - 2.6, l.y}, {l.x - 1.6, l.y - 7.5}, {l.x + 1.6, l.y - 7.5}, {l.x + 2.6, l.y}});
            art.Paint(figure, LightDim);
            MarshLight(art, l.x, l.y - 4, 3.6);
            art.Paint(Rect(l.x - 0.6, l.y + 1, l.x + 0.6, l.y + 6), LightDim);
            continue;
        }
        MarshLight(art, l.x, l.y, l.r);
        // A light's reflection, and the wavy trail of a bobbing light.
        art.Paint(Rect(l.x - 0.5, 2 * Horizon - l.y - 1, l.x + 0.5, 2 * Horizon - l.y + 2), LightDim);
        const bool still = kind == 3 && i == 1;
        if (!still && kind >= 2 && kind <= 3) {
            Polygon wave;
            for (int k = 0; k <= 12; ++k) wave.push_back({l.x - 10 + k * 0.8, l.y + 1.5 * std::sin(k * 0.9)});
            art.Paint(Stroke(wave, 0.5), LightDim);
        }
    }
    Border(art);
}

// ---------------------------------------------------------------------------------------
// Ansel's map of the Mirewood, with your place (0 to 9) marked by a lantern.

namespace {

struct Place {
    double x, y;
};
constexpr Place Places[] = {
    {22, 150},   // Hollin End
    {44, 140},   // the Withy Beds and the Wishing Stile
    {70, 150},   // the Old Road
    {78, 190},   // the Heronry and the Sinking Meadows
    {116, 52},   // Brackwater and the Great Cut
    {194, 150},  // the Saltings and the Weir
    {158, 198},  // the Black Pool
    {188, 214},  // the Drowned Chapel and the Eelwife's Water
    {124, 118},  // Gallows Ait
    {103, 170},  // the Alder Maze, beside the Wending Stone
};

}  // namespace

void DrawMap(Inking& art, int place) {
    const double w = art.Width(), h = art.Height();
    // Old paper: cream, browning towards the edges in cut lines.
    art.Shade([&](double x, double y, Ink) {
        const double edge = std::min({x, y, w - x, h - y}) + 6 * Noise2(x / 9, y / 9, 1711);
        return CutGradient({{0, Parchment}, {14, Parchment}, {26, Cream}}, edge, 0.5 * std::sin((x + y) * 0.3), 3);
    });
    // The mire: a wash of sage cut with short horizontal marsh strokes.
    Polygon mire;
    for (int i = 0; i < 120; ++i) {
        const double a = 2 * M_PI * i / 120;
        const double rr = 1 + 0.12 * std::sin(a * 3 + 1) + 0.08 * std::sin(a * 7) + 0.1 * (Noise(a * 2, 1712) - 0.5);
        mire.push_back({112 + 88 * rr * std::cos(a), 168 + 100 * rr * std::sin(a)});
    }
    art.Paint(mire, Bone);
    art.Shade([&](double x, double y, Ink ink) {
        if (ink != Bone) return ink;
        return Frac(y / 4 + 0.3 * std::sin(x * 0.3)) < 0.22 && Noise2(x / 3, y / 4, 1713) > 0.45 ? Sage : ink;
    });
    // The sea on the east edge, and the Sallow coming down from the downs in the north.
    art.Paint(Skyline(0, w, h, [&](double x) { return x < 208 ? h + 1 : 60 + 6 * std::sin(x); }), Pewter);
    art.Paint(Polygon{{206, 40}, {w, 30}, {w, h}, {212, h}, {206, 200}, {210, 120}}, Pewter);
    art.Shade([&](double x, double y, Ink ink) { return ink == Pewter && Frac(y / 3.5 + 0.4 * std::sin(x * 0.5)) < 0.3 ? Slate : ink; });
    Mask river = art.NewMask();
    river.Add(Taper({{100, 2}, {108, 24}, {116, 44}, {114, 62}}, 2.4, 3.4));
    river.Add(Stroke({{116, 60}, {117, 116}}, 1.4));  // the Great Cut, ruler-straight
    river.Add(Taper({{190, 150}, {176, 170}, {162, 190}}, 1.2, 1.6));  // the Drowned Lode
    art.Paint(river, Slate);
    // Meres: the Black Pool, the Heronry's mere, the Eelwife's Water.
    art.Paint(Ellipse(160, 204, 16, 10), Slate);
    art.Paint(Ellipse(72, 196, 8, 5), Slate);
    art.Paint(Ellipse(190, 216, 5, 4), Pewter);
    // Woods as little tree marks, thick in the heart (the Alder Maze).
    Mask trees = art.NewMask();
    Random r(1714);
    for (int i = 0; i < 260; ++i) {
        const double a = r.Uniform(0, 2 * M_PI), d = std::sqrt(r.Uniform(0, 1));
        const double x = 118 + std::cos(a) * d * (i < 120 ? 26 : 70), y = 166 + std::sin(a) * d * (i < 120 ? 22 : 80);
        if (std::hypot(x - 160, (y - 204) * 1.6) < 18 || std::hypot(x - 118, y - 166) < 5) continue;
        trees.Add(Ellipse(x, y - 1.6, 1.5, 1.5));
        trees.Add(Rect(x - 0.3, y - 0.5, x + 0.3, y + 1));
    }
    art.Paint(trees, SageDark);
    // Hills of the downs, heath tufts, the Old Road, villages and the Stone.
    Mask ink = art.NewMask();
    for (double x = 20; x < 200; x += 22) {
        Polygon hill;
        for (int k = 0; k <= 10; ++k) hill.push_back({x + k * 1.6, 34 + (x == 108 ? 6 : 0) - 5 * std::sin(M_PI * k / 10) + 4 * Noise(x, 3)});
        ink.Add(Stroke(hill, 0.7));
    }
    for (int i = 0; i < 40; ++i) {
        const double x = r.Uniform(6, 30), y = r.Uniform(90, 250);
        ink.Add(Stroke({{x - 1, y}, {x, y - 1.5}, {x + 1, y}}, 0.5));
    }
    Polygon road;
    for (int k = 0; k <= 20; ++k) {
        const double t = k / 20.0;
        road.push_back({50 + 50 * t, 138 + 30 * t + 1.5 * std::sin(t * 9)});
    }
    for (size_t k = 0; k + 1 < road.size(); k += 2) ink.Add(Stroke({road[k], road[k + 1]}, 1.3));  // a dashed road
    for (double x : {68.0, 73.0, 78.0}) ink.Add(Polygon{{x - 2, 192}, {x, 189.5}, {x + 2, 192}, {x + 1.2, 192}, {x + 1.2, 195}, {x - 1.2, 195}, {x - 1.2, 192}});  // the Heronry
    ink.Add(Rect(48, 135, 49.2, 141));  // Orm's Gate
    ink.Add(Rect(51, 135, 52.2, 141));
    for (const Place& p : {Places[0], Places[4]}) {  // Hollin End and Brackwater: houses
        for (int k = 0; k < 4; ++k) {
            const double x = p.x - 5 + (k % 2) * 6, y = p.y - 3 + (k / 2) * 5;
            ink.Add(Polygon{{x, y}, {x + 2, y - 2.5}, {x + 4, y}, {x + 4, y + 2.5}, {x, y + 2.5}});
        }
    }
    ink.Add(Rect(186, 146, 200, 148.5));  // the Weir
    for (int k = 0; k < 9; ++k) ink.Add(Rect(186.5 + k * 1.5, 145, 187.2 + k * 1.5, 150));
    ink.Add(Rect(158, 196, 161, 204));  // the chapel tower in the Pool
    ink.Add(Polygon{{157.5, 196}, {159.5, 192}, {161.5, 196}});
    ink.Add(Ellipse(124, 118, 6, 4));  // Gallows Ait
    // The Wending Stone, tall on a knoll cleared out of the maze so that it stands out.
    art.Paint(Ellipse(118.5, 170, 11, 5.5), Parchment);
    art.Paint(Stroke(Ellipse(118.5, 170, 11, 5.5), 0.7), Sepia);
    ink.Add(Polygon{{114, 172}, {115, 160}, {117, 153.5}, {119.5, 152.5}, {121.5, 157}, {123, 172}});
    for (int k = 0; k < 5; ++k) ink.Add(Rect(186 + k * 2.5, 186, 187 + k * 2.5, 191));  // the Creel's ribs
    art.Paint(ink, Sepia);
    art.Paint(Ellipse(124, 118, 4.5, 2.6), Ochre);
    art.Paint(Rect(123.2, 113, 125, 118), Sepia);  // the Lamphouse
    // A compass rose in the corner: a plain four-point star.
    Mask rose = art.NewMask();
    rose.Add(Polygon{{200, 262}, {202, 270}, {210, 272}, {202, 274}, {200, 282}, {198, 274}, {190, 272}, {198, 270}});
    art.Paint(rose, Sepia);
    art.Dot(200, 272, Cream);
    // Your place: Ansel's lantern, its light ringed round it.
    const Place p = Places[std::clamp(place, 0, 9)];
    art.Paint(Ellipse(p.x, p.y - 1, 9, 9), Cream);
    art.Paint(Stroke(Ellipse(p.x, p.y - 1, 9, 9), 1.2), Sepia);
    Lantern(art, p.x, p.y + 5, 13, 5);
    Border(art, Sepia);
    Mask frame = art.NewMask();
    frame.AddEvenOdd({Rect(4, 4, w - 4, h - 4), Rect(5, 5, w - 5, h - 5)});
    art.Paint(frame, Sepia);
}

}  // namespace shellart
