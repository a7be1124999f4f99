// The title picture (bitmap 1864): the drowned bell-tower of Orm at dusk, a rising moon
// behind its belfry, a great alder and a hanging willow framing it, reeds, and the whole
// scene mirrored in the mire. Drawn as a woodcut in the master inks (woodcut.h): flat inks,
// gradients cut as engraved lines, no antialiasing.
#include <algorithm>
#include <array>
#include <cmath>

#include "kit.h"
#include "scenes.h"

namespace shellart {

namespace {

constexpr int Width = 200, Height = 240, Scale = Inking::Scale;
constexpr double Horizon = 152;  // the waterline; the water mirrors what stands above it

Mask NewMask() { return Mask(Width, Height, Scale); }

// ---------------------------------------------------------------------------------------
// Sky, moon and clouds

constexpr Stop SkyStops[] = {{0, Deep},    {14, Night},  {46, Violet}, {80, Plum}, {104, Rose},
                             {122, Ember}, {135, Amber}, {146, Gold},  {Horizon + 1, Gold}};

// Bands of flat ink, each passing into the next through engraved lines that thicken
// downwards, with a slight hand-cut waver.
Ink SkyInk(double x, double y) {
    for (size_t i = 0; i + 1 < std::size(SkyStops); ++i) {
        const Stop a = SkyStops[i], b = SkyStops[i + 1];
        if (y >= b.at) continue;
        const double t = std::clamp(((y - a.at) / (b.at - a.at) - 0.3) / 0.5, 0.0, 1.0);
        const double waver = 0.55 * std::sin(x * 0.09 + static_cast<double>(i)) + 0.35 * std::sin(x * 0.031 + y * 0.05);
        return Frac((y + waver) / 4.5) < t ? b.ink : a.ink;
    }
    return Gold;
}

constexpr double MoonX = 120, MoonY = 80, MoonR = 29;

void DrawSky(Inking& art) {
    art.Shade([](double x, double y, Ink) { return SkyInk(x, y); });

    Mask moon = NewMask();
    moon.Add(Ellipse(MoonX, MoonY, MoonR, MoonR));
    // The moon's rim is cut in Gold; its face keeps two faint maria lines.
    art.PaintWith(moon, [](double x, double y, Ink) {
        const double d = std::hypot(x - MoonX, y - MoonY);
        if (d > MoonR - 1.6) return Gold;
        const double band = Frac((y - MoonY + 0.4 * std::sin(x * 0.3)) / 6.0);
        return (d > MoonR * 0.55 && x > MoonX + 4 && band < 0.18) ? Gold : Pale;
    });

    // Long thin clouds drift across, cut as lens shapes.
    struct Cloud {
        double x, y, length, thickness;
        Ink ink;
    };
    const Cloud clouds[] = {
        {98, 70, 50, 1.6, Plum},  {150, 88, 44, 1.4, Plum},  {112, 97, 64, 2.0, Violet},
        {60, 40, 60, 1.8, Night}, {30, 112, 40, 1.4, Rose},
    };
    for (const Cloud& c : clouds) {
        Mask m = NewMask();
        Polygon lens;
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0, x = c.x - c.length / 2 + c.length * t;
            lens.push_back({x, c.y - c.thickness * std::sin(M_PI * t) * (1 + 0.4 * std::sin(t * 9))});
        }
        for (int i = 40; i >= 0; --i) {
            const double t = i / 40.0, x = c.x - c.length / 2 + c.length * t;
            lens.push_back({x, c.y + c.thickness * 0.7 * std::sin(M_PI * t)});
        }
        m.Add(lens);
        art.Paint(m, c.ink);
    }
}

// ---------------------------------------------------------------------------------------
// The far wood and the middle wood

void DrawWoods(Inking& art) {
    // The far wood, pale with distance: a ragged line of rounded crowns along the horizon.
    Random r(1864);
    struct Spire {
        double x, height, half;
    };
    std::vector<Spire> spires;
    for (double x = -4; x < Width + 4; x += r.Uniform(9, 22)) spires.push_back({x, r.Uniform(4, 10), r.Uniform(2, 3.2)});
    auto far = [&](double x) {
        double top = Horizon - 8 - 4 * Noise(x / 9, 7) - 2.5 * std::abs(std::sin(x * 0.37));
        for (const Spire& s : spires) {
            const double d = std::abs(x - s.x);
            if (d < s.half) top = std::min(top, Horizon - 10 - s.height * 0.6 * std::sqrt(1 - (d / s.half) * (d / s.half)));
        }
        return top;
    };
    Mask farWood = NewMask();
    farWood.Add(Skyline(0, Width, Horizon + 1, far));
    art.Paint(farWood, Haze);

    // The middle wood: rounded crowns, thick at both sides and thinning towards the tower.
    auto middle = [](double x) {
        const double edge = std::min(x, Width - x) / (Width / 2.0);  // 0 at the sides, 1 in the middle
        const double lift = 34 * std::pow(1 - edge, 1.6);
        const double crowns = 5 * std::abs(std::sin(x * 0.23)) + 3 * Noise(x / 5, 11);
        return Horizon - 3 - lift - crowns;
    };
    Mask middleWood = NewMask();
    middleWood.Add(Skyline(0, Width, Horizon + 1, middle));
    // Its crowns carry short horizontal cuts, the woodcut's way of showing foliage.
    art.PaintWith(middleWood, [&](double x, double y, Ink) {
        const double depth = y - middle(x);
        const bool cut = depth > 2 && Frac(y / 4 + Noise(x / 3, 21) * 0.8) < 0.16 && Noise(x / 2.5, 23) > 0.55;
        return cut ? Violet : Shade;
    });
}

// ---------------------------------------------------------------------------------------
// The drowned bell-tower

// Tower coordinates: u across (negative left), v up from the sunken base; it leans right.
constexpr double TowerX = 112, TowerBase = 160, Lean = 0.065;
Point T(double u, double v) {
    return {TowerX + u * std::cos(Lean) + v * std::sin(Lean), TowerBase + u * std::sin(Lean) - v * std::cos(Lean)};
}
Polygon Box(double u0, double v0, double u1, double v1) { return {T(u0, v0), T(u1, v0), T(u1, v1), T(u0, v1)}; }
Polygon Arch(double u0, double v0, double u1, double v1) {
    const double r = (u1 - u0) / 2, cu = (u0 + u1) / 2, top = v1 - r;
    Polygon p{T(u0, v0), T(u1, v0)};
    for (int i = 0; i <= 16; ++i) {
        const double a = M_PI * i / 16;
        p.push_back(T(cu + r * std::cos(a), top + r * std::sin(a)));
    }
    return p;
}

void DrawTower(Inking& art) {
    constexpr double Shaft = 12, BelfryBottom = 64, BelfryTop = 86;
    Mask body = NewMask();
    body.Add(Box(-Shaft, 0, Shaft, BelfryBottom));
    body.Add(Box(-Shaft - 1.6, 34, Shaft + 1.6, 37));                           // string course
    body.Add(Box(-Shaft - 1.8, BelfryBottom - 2, Shaft + 1.8, BelfryBottom + 1));  // belfry sill
    body.Add(Box(-Shaft + 0.5, BelfryBottom, Shaft - 0.5, BelfryTop));
    body.Add(Box(-Shaft - 2, BelfryTop, Shaft + 2, BelfryTop + 3));  // cornice
    body.Add(Polygon{T(-Shaft - 0.5, BelfryTop + 3), T(Shaft + 0.5, BelfryTop + 3), T(0.6, 122), T(-0.6, 122)});
    body.Add(Stroke({T(0, 121), T(0, 131)}, 1.1));  // finial and cross
    body.Add(Stroke({T(-3, 127.5), T(3, 127.5)}, 1.0));
    art.Paint(body, Black);

    // The belfry's arched opening shows the moon and sky behind; the bell hangs in it.
    Mask opening = NewMask();
    opening.Add(Arch(-6.5, BelfryBottom + 3, 6.5, BelfryTop - 3));
    art.PaintWith(opening, [](double x, double y, Ink) {
        const double d = std::hypot(x - MoonX, y - MoonY);
        return d < MoonR ? Pale : SkyInk(x, y);
    });
    Mask bell = NewMask();
    Polygon shape{T(-5.2, BelfryBottom + 5.5), T(5.2, BelfryBottom + 5.5)};
    CubicTo(shape, T(3.2, BelfryBottom + 8), T(3.2, BelfryBottom + 13), T(2.2, BelfryBottom + 15.5));
    CubicTo(shape, T(1.5, BelfryBottom + 17), T(-1.5, BelfryBottom + 17), T(-2.2, BelfryBottom + 15.5));
    CubicTo(shape, T(-3.2, BelfryBottom + 13), T(-3.2, BelfryBottom + 8), T(-5.2, BelfryBottom + 5.5));
    bell.Add(shape);
    bell.Add(Box(-7, BelfryBottom + 17, 7, BelfryBottom + 18.6));  // headstock beam
    bell.Add(Ellipse(T(0.3, BelfryBottom + 4.3).x, T(0.3, BelfryBottom + 4.3).y, 1.1, 1.1));  // clapper
    art.Paint(bell, Black);

    // Courses of stone, cut as short broken lines into the black.
    Mask stone = NewMask();
    Random r(421);
    for (double v = 3; v < BelfryBottom - 3; v += 4.2) {
        if (v > 32 && v < 39) continue;
        double u = -Shaft + 1.5 + r.Uniform(0, 3);
        while (u < Shaft - 2) {
            const double length = r.Uniform(3, 7);
            stone.Add(Stroke({T(u, v), T(std::min(u + length, Shaft - 1.5), v)}, 0.55));
            u += length + r.Uniform(1.2, 2.8);
        }
    }
    art.PaintWith(stone, [](double, double, Ink ink) { return ink == Black ? Shade : ink; });

    // A lit window halfway up: someone keeps a lamp in the drowned tower.
    Mask window = NewMask();
    window.Add(Arch(-1.8, 44, 1.8, 53));
    art.Paint(window, Amber);
    Mask flame = NewMask();
    flame.Add(Box(-0.6, 46, 0.6, 50));
    art.Paint(flame, Gold);
    Mask slit = NewMask();
    slit.Add(Arch(-1.3, 14, 1.3, 21));
    art.Paint(slit, Shade);

    // Moss hangs from the sill.
    Mask moss = NewMask();
    for (double u : {-11.5, -9.0, -4.0, 7.5, 10.5, 12.0}) {
        const double len = 4 + 5 * Noise(u, 5);
        moss.Add(Taper({T(u, BelfryBottom - 1), T(u + 0.4, BelfryBottom - 1 - len / 2), T(u - 0.2, BelfryBottom - 1 - len)}, 1.0, 0.4));
    }
    art.Paint(moss, Black);
}

// ---------------------------------------------------------------------------------------
// The near trees: a great alder on the left, a hanging willow on the right

// A crown mass of the alder: a rounded body with a leafy, bitten edge.
void AddCrown(Mask& m, Random& r, double cx, double cy, double rx, double ry) {
    m.Add(Ellipse(cx, cy, rx * 0.85, ry * 0.8));
    for (int i = 0; i < 26; ++i) {
        const double a = 2 * M_PI * i / 26 + r.Uniform(-0.1, 0.1);
        const double lr = r.Uniform(0.16, 0.3) * std::min(rx, ry * 1.6);
        m.Add(Ellipse(cx + std::cos(a) * rx * 0.8, cy + std::sin(a) * ry * 0.75, lr, lr * 0.8));
    }
}

void DrawNearTrees(Inking& art) {
    Mask tree = NewMask();
    Random r(1701);

    // The alder: two stems from one root plate in the water, leaning apart.
    tree.Add(Polygon{{-2, 176}, {6, 168}, {12, 152}, {14, 120}, {12, 80}, {14, 40}, {16, -2}, {25, -2},
                     {24, 40}, {24, 80}, {26, 118}, {30, 148}, {37, 166}, {46, 176}});
    tree.Add(Taper({{24, 128}, {30, 100}, {38, 70}, {44, 44}}, 4.5, 2.5));
    tree.Add(Taper({{18, 166}, {11, 172}, {4, 177}}, 3, 1));  // roots in the water
    tree.Add(Taper({{34, 168}, {42, 173}, {50, 176}}, 2.5, 1));
    const Polygon limbs[] = {
        {{24, 62}, {38, 54}, {54, 50}, {70, 46}},
        {{40, 72}, {52, 68}, {62, 70}},
        {{20, 34}, {34, 24}, {50, 20}, {64, 14}},
        {{16, 76}, {8, 70}, {0, 68}},
        {{42, 50}, {48, 36}, {56, 28}},
    };
    for (const Polygon& l : limbs) tree.Add(Taper(l, 2.8, 1.1));
    // Rounded crowns at the ends of the limbs, lumpy and bitten at the edge, as alders grow.
    struct Crown {
        double x, y, rx, ry;
    };
    const Crown crowns[] = {{68, 40, 16, 11}, {56, 64, 11, 8},  {62, 14, 18, 11}, {38, 22, 16, 11},
                            {14, 6, 24, 14},  {40, 0, 20, 10},  {6, 60, 12, 9},   {30, 44, 10, 8},
                            {84, 30, 9, 7},   {80, 8, 12, 8}};
    for (const Crown& c : crowns) AddCrown(tree, r, c.x, c.y, c.rx, c.ry);
    // Catkins hang from the outer twigs.
    for (const Crown& c : crowns)
        for (int i = 0; i < 3; ++i) {
            const double x = c.x + r.Uniform(-c.rx, c.rx) * 0.8, y = c.y + c.ry * 0.75;
            tree.Add(Taper({{x, y}, {x + 0.3, y + 3.5}}, 0.9, 0.6));
        }

    // The willow: a leaning trunk, a dome of leaves, and long curtains hanging to the water.
    tree.Add(Polygon{{174, 172}, {181, 150}, {183, 112}, {186, 76}, {190, 44}, {197, 44}, {194, 78},
                     {192, 114}, {193, 150}, {200, 170}, {204, 174}});
    tree.Add(Taper({{187, 70}, {176, 56}, {166, 46}}, 3.0, 1.5));
    tree.Add(Taper({{192, 50}, {200, 40}}, 3.0, 2.0));
    for (const Crown& c : {Crown{180, 32, 24, 14}, Crown{164, 44, 14, 9}, Crown{198, 22, 14, 12}}) AddCrown(tree, r, c.x, c.y, c.rx, c.ry);
    for (double x = 149; x < 204; x += r.Uniform(1.6, 2.8)) {
        const double edge = std::min(1.0, (x - 149) / 20);
        const double start = 36 + 10 * (1 - edge) + r.Uniform(-3, 3);
        const double len = (40 + 70 * edge) * r.Uniform(0.7, 1.0);
        const double sway = r.Uniform(-2, 2) - 2;
        tree.Add(Taper({{x, start}, {x + sway * 0.4, start + len * 0.5}, {x + sway, start + len}}, 1.5, 0.5));
    }
    art.Paint(tree, Black);

    // Cuts in the crowns: short curved lines of Shade, the gouge's way of showing leaves.
    art.PaintWith(tree, [](double x, double y, Ink ink) {
        const bool crown = (x < 100 && y < 76 && !(x > 12 && x < 27)) || (x > 150 && y < 52 && !(x > 184 && x < 196 && y > 44));
        const bool cut = crown && Frac(y / 3.2 + 0.5 * std::sin(x * 0.45)) < 0.2 && Noise(x / 2.2 + y, 23) > 0.55;
        return cut ? Shade : ink;
    });
}

// ---------------------------------------------------------------------------------------
// Water, mist, reeds and the last touches

void DrawWater(Inking& art) {
    // The water mirrors the scene above the horizon, one ink darker, shaken by ripples and
    // crossed by cut lines that spread apart towards the viewer.
    const int top = static_cast<int>(Horizon * Scale);
    for (int sy = top; sy < Height * Scale; ++sy) {
        const double y = (sy + 0.5) / Scale, d = y - Horizon;
        for (int sx = 0; sx < Width * Scale; ++sx) {
            const double x = (sx + 0.5) / Scale;
            const double shake = (0.6 + d / 30) * std::sin(y * 1.7 + 0.4 * std::sin(x * 0.11));
            const int mx = std::clamp(static_cast<int>((x + shake) * Scale), 0, Width * Scale - 1);
            const int my = std::clamp(static_cast<int>((Horizon - d * 0.9) * Scale), 0, top - 1);
            Ink ink = Reflected[art.At(mx, my)];
            const double n = std::sqrt(d) * 2.6;
            if (d > 1.5 && Frac(n + 0.25 * std::sin(x * 0.07 + n)) < 0.2 && Noise(x / 6 + n * 3, 41) > 0.35) ink = Pool;
            art.At(sx, sy) = ink;
        }
    }
}

void DrawMist(Inking& art) {
    // A band of mist lies on the water, cut as loose lines over the far wood and the tower.
    art.Shade([](double x, double y, Ink ink) {
        const double d = std::abs(y - (Horizon - 2));
        if (d > 7 || ink == Pale || ink == Gold || ink == Amber) return ink;
        const double line = Frac((y + 0.8 * std::sin(x * 0.05)) / 2.5);
        const double reach = (1 - d / 7) * Noise(x / 18, 53) * (0.4 + Noise(x / 3 + y, 59));
        return line < 0.5 && reach > 0.3 ? Mist : ink;
    });
}

void DrawForeground(Inking& art) {
    Mask near = NewMask();
    Random r(1100);
    // Reeds rise from muddy banks in both lower corners, tallest at the picture's edge.
    near.Add(Skyline(0, 70, 241, [](double x) { return 230 + 10 * std::pow(x / 70, 1.5) - 2 * Noise(x / 4, 61); }));
    near.Add(Skyline(134, 200, 241, [](double x) { return 240 - 12 * std::pow((x - 134) / 66, 1.2) - 2 * Noise(x / 4, 67); }));
    for (const auto& [from, to] : {std::pair{-2.0, 64.0}, std::pair{136.0, 202.0}}) {
        for (double x = from; x < to; x += r.Uniform(1.2, 3.2)) {
            const double edge = from < 0 ? (to - x) / (to - from) : (x - from) / (to - from);
            const double h = 8 + 64 * std::pow(edge, 1.3) * r.Uniform(0.55, 1);
            const double bend = r.Uniform(-6, 6) - (from < 0 ? -2 : 2);
            Polygon blade{{x, 241}};
            CubicTo(blade, {x + bend * 0.1, 241 - h * 0.5}, {x + bend * 0.6, 241 - h * 0.8}, {x + bend, 241 - h}, 8);
            near.Add(Taper(blade, 2.0, 0.5));
            if (h > 30 && r.Uniform(0, 1) < 0.25) {
                const Point head{x + bend * 0.85, 241 - h * 0.88};
                near.Add(Ellipse(head.x, head.y, 1.4, 3.8));
            }
        }
    }
    // Lily pads on the open water, each with its notch.
    struct Pad {
        double x, y, rx;
    };
    for (const Pad& p : {Pad{86, 214, 9}, Pad{102, 222, 6}, Pad{74, 226, 5}, Pad{118, 208, 4}}) {
        Polygon pad;
        for (int i = 0; i <= 40; ++i) {
            const double a = 0.35 + (2 * M_PI - 0.7) * i / 40;
            pad.push_back({p.x + p.rx * std::cos(a), p.y + p.rx * 0.32 * std::sin(a)});
        }
        pad.push_back({p.x, p.y});
        near.Add(pad);
    }
    art.Paint(near, Black);

    // Crows heading home, and two lights of the drowned over the water.
    Mask birds = NewMask();
    for (const Point& b : {Point{52, 66}, Point{61, 60}, Point{70, 69}, Point{150, 44}}) {
        birds.Add(Taper({{b.x - 2.6, b.y - 1.2}, {b.x - 1.2, b.y - 0.4}, {b.x, b.y + 0.6}}, 0.6, 0.9));
        birds.Add(Taper({{b.x, b.y + 0.6}, {b.x + 1.2, b.y - 0.4}, {b.x + 2.6, b.y - 1.2}}, 0.9, 0.6));
    }
    art.Paint(birds, Black);
    Mask glow = NewMask();
    Mask light = NewMask();
    for (const Point& p : {Point{62, 184}, Point{148, 192}}) {
        glow.Add(Ellipse(p.x, p.y, 1.8, 1.8));
        light.Add(Ellipse(p.x, p.y, 0.7, 0.7));
    }
    art.Paint(glow, LightGold);
    art.Paint(light, LightPale);

    // The key block's border.
    Mask border = NewMask();
    border.AddEvenOdd({Polygon{{0, 0}, {Width, 0}, {Width, Height}, {0, Height}},
                       Polygon{{2, 2}, {Width - 2, 2}, {Width - 2, Height - 2}, {2, Height - 2}}});
    art.Paint(border, Black);
}

}  // namespace

IndexedImage MakeTitlePicture() {
    Inking art(Width, Height);
    DrawSky(art);
    DrawWoods(art);
    DrawTower(art);
    DrawNearTrees(art);
    DrawWater(art);
    DrawMist(art);
    DrawForeground(art);
    return art.Resolve();
}

}  // namespace shellart
