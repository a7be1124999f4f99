// The scene pictures of the Reeve's country, the Saltings and the Weir, and the Black Pool
// with the drowned chapel of Orm, in story order.
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"
#include "scene_parts.h"

namespace shellart {

namespace {

// Stone courses cut into a wall's ink.
void Courses(Inking& art, const Mask& wall, Ink joint, double course, uint64_t seed) {
    art.PaintWith(wall, [&](double x, double y, Ink ink) {
        const double row = std::floor(y / course);
        const bool bed = Frac(y / course) < 0.12;
        const bool head = Frac((x + Hash(static_cast<int64_t>(row), seed) * 20) / (course * 2.2)) < 0.06;
        return bed || head ? joint : ink;
    });
}

// 1823: the Reeve's cells: straw, a barred window at river level, the lantern on the floor.
void Cells(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Mask wall = art.NewMask();
    wall.Add(Rect(0, 0, w, h));
    art.Paint(wall, AlderDark);
    Courses(art, wall, Black, 7, 1823);
    // The window high in the wall, grey river light through its bars.
    art.Paint(Rect(80, 14, 118, 34), Pewter);
    art.Paint(Rect(80, 28, 118, 34), Slate);
    for (double x : {86.0, 93.0, 100.0, 107.0, 114.0}) art.Paint(Rect(x, 14, x + 1.6, 34), Black);
    art.Paint(Polygon{{80, 34}, {118, 34}, {96, h}, {40, h}}, Alder);
    art.Paint(Rect(0, 96, w, h), Peat);
    // Straw on the floor.
    Random r(1823);
    Mask straw = art.NewMask();
    for (int k = 0; k < 60; ++k) {
        const double x = r.Uniform(4, w - 4), y = r.Uniform(98, h - 4), a = r.Uniform(-0.4, 0.4);
        straw.Add(Stroke({{x, y}, {x + 6 * std::cos(a), y + 6 * std::sin(a)}}, 0.7));
    }
    art.Paint(straw, Ochre);
    Lantern(art, 40, 112, 22, 3);
    Border(art);
}

// 1824: the Great Cut: a raw straight trench with its spoil causeway, navvies and carts.
void GreatCut(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 44;
    Sky(art, {{0, Alder}, {24, Pewter}, {Horizon, DaySky}}, Horizon);
    art.Paint(FarWood(0, w, Horizon, 7, 1824), SageDark);
    art.Paint(Rect(0, Horizon, w, h), Sage);
    // The trench: ruler-straight to the vanishing point, raw peat walls, water in the bottom.
    const double vx = 120;
    art.Paint(Polygon{{vx - 1, Horizon}, {vx + 1, Horizon}, {170, h}, {50, h}}, Peat);
    art.Paint(Polygon{{vx - 0.4, Horizon}, {vx + 0.4, Horizon}, {130, h}, {90, h}}, Slate);
    // The spoil causeway on the right, with a cart and navvies on it.
    art.Paint(Polygon{{vx + 2, Horizon}, {vx + 6, Horizon}, {w, h - 20}, {w, h}, {176, h}}, PeatLight);
    art.Shade([&](double x, double y, Ink ink) { return ink == PeatLight && Frac((x - y) / 4) < 0.2 ? Peat : ink; });
    Mask men = art.NewMask();
    AddFigure(men, {196, 98, 26, 1, 0.15, true});
    AddFigure(men, {160, 76, 16, 1, -0.1});
    men.Add(Stroke({{204, 78}, {214, 98}}, 1));  // a spade
    men.Add(Rect(168, 62, 184, 70));             // the cart
    men.Add(Ellipse(171, 71, 2.6, 2.6));
    men.Add(Ellipse(181, 71, 2.6, 2.6));
    art.Paint(men, Black);
    // Tents of the digging front far down the line.
    for (double x : {128.0, 136.0}) art.Paint(Polygon{{x - 3, Horizon + 3}, {x, Horizon - 1}, {x + 3, Horizon + 3}}, Bone);
    Border(art);
}

// 1825: the Saltings: creeks and mudflats under a huge sky, a boy in a coracle.
void Saltings(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 70;
    Sky(art, {{0, Slate}, {30, Pewter}, {56, DaySky}, {Horizon, DayHigh}}, Horizon);
    Cloud(art, 60, 24, 70, 4, Pewter);
    Cloud(art, 160, 40, 60, 3, DayHigh);
    art.Paint(Rect(0, Horizon, w, h), PeatLight);
    // Creeks winding through the mud, bright with the sky.
    Mask creeks = art.NewMask();
    Polygon c1, c2;
    for (double y = Horizon; y <= h; y += 2) {
        const double t = (y - Horizon) / (h - Horizon);
        c1.push_back({90 + 30 * std::sin(t * 5) * t, y});
        c2.push_back({170 - 40 * std::sin(t * 4 + 1) * t, y});
    }
    creeks.Add(Taper(c1, 0.8, 14));
    creeks.Add(Taper(c2, 0.6, 9));
    art.Paint(creeks, DaySky);
    art.Shade([&](double x, double y, Ink ink) { return ink == PeatLight && Frac(y / 3 + 0.2 * std::sin(x * 0.2)) < 0.2 ? Peat : ink; });
    // The boy in his coracle on the near creek.
    art.Paint(Ellipse(104, 112, 8, 3.4), Black);
    Mask boy = art.NewMask();
    boy.Add(Ellipse(104, 101, 2.6, 3));
    boy.Add(Polygon{{100, 110}, {101, 104}, {107, 104}, {108, 110}});
    boy.Add(Stroke({{96, 100}, {112, 116}}, 0.8));  // the paddle
    art.Paint(boy, Black);
    Border(art);
}

// 1826: the Creel: a hulk sunk in the marsh, roofed with turf, smoke from its hatch.
void Creel(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 84;
    Sky(art, {{0, Night}, {30, Violet}, {60, Plum}, {Ground, Rose}}, Ground);
    art.Paint(Rect(0, Ground, w, h), Peat);
    Random r(1826);
    Mask reeds = art.NewMask();
    AddReeds(reeds, r, 0, w, Ground + 4, 14, 1.4);
    art.Paint(reeds, Black);
    // The hulk: a long black hull sunk to its wale, a turf roof on it, ribs at the stern.
    Mask hulk = art.NewMask();
    hulk.Add(Polygon{{30, Ground + 6}, {36, Ground - 14}, {160, Ground - 16}, {176, Ground - 26}, {180, Ground - 12}, {170, Ground + 6}});
    hulk.Add(Polygon{{44, Ground - 14}, {60, Ground - 30}, {140, Ground - 32}, {154, Ground - 16}});
    art.Paint(hulk, Black);
    RimLight(art, hulk, -0.3, -1, 0.7, Rose);
    art.Paint(Polygon{{46, Ground - 15}, {60, Ground - 29}, {140, Ground - 31}, {152, Ground - 17}}, SageDark);
    art.Paint(Rect(92, Ground - 10, 98, Ground - 4), Amber);  // a lit port
    // Smoke curling from the hatch.
    Polygon smoke{{100, Ground - 32}};
    for (int k = 1; k <= 12; ++k) smoke.push_back({100 + 4 * std::sin(k * 0.7) + k * 1.5, Ground - 32 - k * 5});
    art.Paint(Taper(smoke, 2, 6), Haze);
    Border(art);
}

// 1827: the Weir of Nine Gates: a long stone dam with nine timber sluices.
void Weir(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Top = 46;
    Sky(art, {{0, Pewter}, {Top, DaySky}}, Top);
    art.Paint(Rect(0, 30, w, Top), Slate);  // the held water behind
    Mask dam = art.NewMask();
    dam.Add(Rect(0, Top - 4, w, 70));
    art.Paint(dam, Alder);
    Courses(art, dam, AlderDark, 6, 1827);
    // Nine timber gates, water pouring white through the two that stand open.
    for (int k = 0; k < 9; ++k) {
        const double x = 10 + k * 23.5;
        art.Paint(Rect(x, Top - 10, x + 12, 70), Peat);
        art.Paint(Rect(x + 1, Top - 10, x + 2.4, 70), PeatLight);
        art.Paint(Rect(x - 1, Top - 12, x + 13, Top - 9), Black);
        if (k == 3 || k == 6) {
            art.Paint(Rect(x + 2, 58, x + 10, h), Bone);
            art.Shade([&](double px, double py, Ink ink) { return px > x + 2 && px < x + 10 && py > 58 && Frac(py / 3 + px * 0.2) < 0.3 ? Pewter : ink; });
        }
    }
    art.Paint(Rect(0, 70, w, h), Slate);
    art.Shade([&](double x, double y, Ink ink) { return y > 70 && ink == Slate && Frac(y / 3 + 0.3 * std::sin(x * 0.3)) < 0.2 ? Pewter : ink; });
    Border(art);
}

// 1828: the keeper's stone in the Weir's wall, carved with forty names.
void KeepersStone(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Mask wall = art.NewMask();
    wall.Add(Rect(0, 0, w, h));
    art.Paint(wall, AlderDark);
    Courses(art, wall, Black, 10, 1828);
    Mask stone = art.NewMask();
    stone.Add(Rect(24, 22, w - 24, h - 26));
    art.Paint(stone, Alder);
    RimLight(art, stone, -1, -1, 0.8, Bone);
    // Forty names in four columns of ten, cut shallow in the invented hand; the light from the
    // upper left catches the lower lip of each cut.
    Random r(1828);
    Mask cuts = art.NewMask();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 10; ++row) {
            const double x = 30 + col * 21.5, y = 31 + row * 8.4;
            HandWord(cuts, r, x, y, r.Uniform(9, 17), 3.6, 0.7);
        }
    art.Paint(cuts, Black);
    RimLight(art, cuts, 0.5, 1, 0.5, Bone);
    art.Paint(Rect(0, h - 14, w, h), Slate);  // water lapping at the foot
    Border(art);
}

// 1829: a customs cutter lying across the Drowned Lode, a swivel-gun in its bow.
void Cutter(Inking& art) {
    const double w = art.Width();
    constexpr double Water = 78;
    Sky(art, {{0, Deep}, {40, Night}, {Water, Violet}}, Water);
    Random r(1829);
    Mask banks = art.NewMask();
    AddAlder(banks, r, 14, Water + 1, 60, 30);
    AddAlder(banks, r, 190, Water + 1, 56, 28);
    art.Paint(FarWood(0, w, Water, 8, 1830), Shade);
    art.Paint(banks, Black);
    // The cutter broadside on: hull, mast, furled sail, the gun at the bow, a lantern at the stern.
    Mask boat = art.NewMask();
    boat.Add(Polygon{{44, Water - 8}, {160, Water - 10}, {150, Water + 2}, {52, Water + 2}});
    boat.Add(Rect(98, 14, 100.6, Water - 9));
    boat.Add(Taper({{100, 22}, {140, Water - 14}}, 1.6, 1.2));
    boat.Add(Rect(52, Water - 14, 62, Water - 10));
    boat.Add(Stroke({{56, Water - 14}, {42, Water - 17}}, 1.8));  // the swivel-gun
    for (const Figure& f : {Figure{80, Water - 9, 18}, Figure{126, Water - 9, 17}}) AddFigure(boat, f);
    art.Paint(boat, Black);
    RimLight(art, boat, 1, -0.4, 0.7, Amber);
    Glow(art, 156, Water - 16, {{0, Pale}, {2, Amber}, {5, Ember}, {10, Night}}, {Night, Deep, Violet});
    Reflect(art, Water, 1829);
    Border(art);
}

// The Black Pool at the foot of the drowned chapel: the tower standing out of the water.
void Tower(Mask& m, double x, double baseY, double height, double width) {
    m.Add(Rect(x - width / 2, baseY - height, x + width / 2, baseY));
    m.Add(Polygon{{x - width / 2 - 1, baseY - height}, {x, baseY - height - width * 1.4}, {x + width / 2 + 1, baseY - height}});
}

// 1830: the Black Pool under a white sky, the church tower at its far end.
void BlackPool(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 70;
    Sky(art, {{0, DayHigh}, {Water, Bone}}, Water);
    art.Paint(FarWood(0, w, Water, 10, 1831), AlderDark);
    Mask tower = art.NewMask();
    Tower(tower, 170, Water + 1, 36, 10);
    art.Paint(tower, Black);
    art.Paint(Rect(168, Water - 30, 172, Water - 24), Bone);  // the belfry opening
    Random r(1830);
    Mask near = art.NewMask();
    AddAlder(near, r, 12, Water + 4, 64, 30);
    AddReeds(near, r, 0, 60, h, 26);
    art.Paint(near, Black);
    Reflect(art, Water, 1830, Black);
    art.Shade([&](double, double y, Ink ink) { return y > Water && (ink == Pewter || ink == DaySky) ? Pool : ink; });
    Border(art);
}

// 1831: the drowned lane of Orm under clear water, walls and a well-head, the tower beyond.
void DrownedLane(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Surface = 30;
    Sky(art, {{0, DaySky}, {Surface, Bone}}, Surface);
    Mask tower = art.NewMask();
    Tower(tower, 150, Surface + 1, 22, 8);
    art.Paint(tower, AlderDark);
    // Under the water: everything seen through green-grey, light in ripples.
    art.Shade([&](double x, double y, Ink ink) {
        if (y <= Surface) return ink;
        return CutGradient({{Surface, Sage}, {h, SageDark}}, y, 0.8 * std::sin(x * 0.2), 5);
    });
    Mask walls = art.NewMask();
    walls.Add(Polygon{{0, 70}, {60, 60}, {60, 100}, {0, 120}});
    walls.Add(Polygon{{w, 72}, {140, 62}, {140, 100}, {w, 122}});
    walls.Add(Polygon{{60, 60}, {70, 52}, {70, 62}, {60, 70}});
    art.Paint(walls, AlderDark);
    Courses(art, walls, Shade, 6, 1831);
    // The lane's cobbles leading away, and the well-head in the middle.
    // Cobbles in rows, set in perspective: joints between courses and between stones.
    art.Paint(Polygon{{60, 100}, {140, 100}, {w, h}, {0, h}}, Alder);
    art.Shade([&](double x, double y, Ink ink) {
        if (ink != Alder || y <= 100) return ink;
        const double v = 60 / (y - 94), row = std::floor(v * 2.2);
        const double u = (x - 100) / (y - 94) * 5 + row * 0.5;
        return Frac(v * 2.2) < 0.22 || Frac(u) < 0.16 ? AlderDark : ink;
    });
    art.Paint(Rect(86, 98, 114, 116), AlderDark);
    art.Paint(Ellipse(100, 98, 14, 4), Black);
    art.Paint(Rect(88, 80, 90, 98), Peat);
    art.Paint(Rect(110, 80, 112, 98), Peat);
    art.Paint(Rect(86, 78, 114, 81), Peat);
    // Light through the surface: its underside a band of broken bright lines, and on the
    // bottom a net of wavering light lines where the ripples focus it.
    art.Shade([&](double x, double y, Ink ink) {
        if (y <= Surface || ink == Black) return ink;
        if (y < Surface + 8) return Frac((y - Surface) / 2.6) < 0.35 * (1 - (y - Surface) / 8) && Noise(x / 7 + y * 0.3, 1833) > 0.3 ? Bone : ink;
        const bool net = Frac(x / 15 + 0.5 * std::sin(y * 0.16)) < 0.05 || Frac(y / 10 + 0.4 * std::sin(x * 0.13)) < 0.06;
        return y > 56 && net && Noise2(x / 14, y / 12, 1834) > 0.62 ? Bone : ink;
    });
    Border(art);
}

// 1832: two faces in lantern-light over dark water: a young woman and a young man, drowned.
void TwoFaces(Inking& art) {
    const double h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h * 0.6, Pool}, {h, Black}}, y, 0.4 * std::sin(x * 0.2)); });
    for (const auto& [x, woman] : {std::pair{52.0, true}, std::pair{110.0, false}}) {
        Person p = woman ? CastWynn() : CastRinger();
        p = Scaled(p, x, 60, 1.2);
        p.drowned = true;
        p.hair = woman ? Hair::TiedBack : Hair::Cropped;
        p.beard = false;
        p.eyes = Eyes::Open, p.brows = Brows::Worried, p.mouth = Mouth::Flat;
        p.tilt = woman ? 0.1 : -0.08;
        DrawPerson(art, p);
    }
    Reflect(art, 120, 1832);
    Border(art);
}

// 1833: a ring of white birches round a pool clear as air, lights waiting outside.
void BirchRing(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 100;
    Sky(art, {{0, Deep}, {50, Night}, {Water, Violet}}, Water);
    art.Paint(FarWood(0, w, Water, 10, 1833), Shade);
    // The clear pool inside the ring: pale, the bottom visible.
    art.Paint(Ellipse(100, 124, 70, 22), Pewter);
    art.Shade([&](double x, double y, Ink ink) { return ink == Pewter && Frac(y / 3 + 0.2 * std::sin(x * 0.2)) < 0.2 ? DaySky : ink; });
    // Birches round it, their trunks white; lights hanging back beyond the ring.
    for (const Point& l : {Point{16, 84}, Point{186, 90}, Point{40, 70}, Point{168, 66}}) MarshLight(art, l.x, l.y, 3);
    Random r(1833);
    Mask crowns = art.NewMask();
    std::vector<Polygon> trunks;
    for (int i = 0; i < 9; ++i) {
        const double a = M_PI * (0.1 + 0.8 * i / 8.0);
        const double x = 100 - std::cos(a) * 84, base = 124 - std::sin(a) * 22 + 8;
        trunks.push_back(AddBirch(crowns, r, x, base, 70 + 20 * std::sin(a)));
    }
    art.Paint(crowns, SageDark);
    for (size_t i = 0; i < trunks.size(); ++i) BirchBark(art, trunks[i], 1833 + i);
    (void)h;
    Border(art);
}

// 1834: the drowned chapel's tower rising from the Pool, an arched window with a rope stub.
void ChapelTower(Inking& art) {
    const double w = art.Width();
    constexpr double Water = 200;
    Sky(art, {{0, Deep}, {120, Night}, {Water, Violet}}, Water);
    Stars(art, 1834, 120, 16);
    Mask tower = art.NewMask();
    tower.Add(Rect(34, 50, 86, Water + 1));
    tower.Add(Polygon{{30, 50}, {60, 8}, {90, 50}});
    art.Paint(tower, Black);
    Courses(art, tower, Shade, 6, 1834);
    RimLight(art, tower, 1, -0.3, 0.8, Violet);
    // The arched window, the stub of the bell-rope hanging in it.
    Polygon arch{{50, 110}, {50, 84}};
    CubicTo(arch, {50, 74}, {70, 74}, {70, 84});
    arch.push_back({70, 110});
    art.Paint(arch, Night);
    art.Paint(Rect(59.4, 78, 60.8, 96), Ochre);
    art.Paint(Ellipse(60, 97, 1.4, 1.8), Ochre);
    Reflect(art, Water, 1834);
    (void)w;
    Border(art);
}

// 1835: the bell of Orm, green with age, letters round its lip.
void Bell(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h, Shade}}, y, 0.4 * std::sin(x * 0.2)); });
    Glow(art, 0, h, {{0, Ember}, {30, Plum}, {70, Shade}}, {Black, Shade});
    art.Paint(Rect(20, 20, w - 20, 28), Peat);  // the headstock
    Polygon bell{{66, 28}, {94, 28}};
    CubicTo(bell, {104, 40}, {106, 90}, {122, 124});
    bell.push_back({38, 124});
    CubicTo(bell, {54, 90}, {56, 40}, {66, 28});
    art.Paint(bell, SageDark);
    art.PaintWith([&] {
        Mask m = art.NewMask();
        m.Add(bell);
        return m;
    }(), [](double x, double y, Ink ink) { return CutGradient({{40, Sage}, {80, SageDark}, {120, Shade}}, x, 0.5 * std::sin(y * 0.3), 3.5) == Sage ? Moss : ink; });
    art.Paint(Ellipse(80, 124, 42, 6), Black);
    // The lip band with its letters (names, too worn to read at this size).
    Random r(1835);
    Mask band = art.NewMask();
    for (double x = 46; x < 116; x += r.Uniform(4, 7)) band.Add(Stroke({{x, 114}, {x + r.Uniform(1.5, 3), 114 + r.Uniform(-1, 1)}}, 1.0));
    art.Paint(band, Brass);
    art.Paint(Ellipse(80, 132, 4, 4), Black);  // the clapper
    Border(art);
}

}  // namespace

void AddEastScenes(std::vector<Recipe>& r) {
    AddScene(r, 1823, 140, 130, 8, "stone courses, barred window at river level, grey light, straw, the lantern", Cells);
    AddScene(r, 1824, 227, 120, 8, "grey sky, far wood, sedge, the straight trench, spoil causeway, navvies, cart, tents", GreatCut);
    AddScene(r, 1825, 220, 130, 8, "huge day sky, mudflats, creeks, a boy in a coracle", Saltings);
    AddScene(r, 1826, 200, 120, 8, "dusk, reeds, the sunk hulk with its turf roof, a lit port, smoke", Creel);
    AddScene(r, 1827, 227, 100, 8, "day sky, held water, the stone dam, nine timber gates, two pouring", Weir);
    AddScene(r, 1828, 140, 140, 8, "wall courses, the keeper's stone, forty cut names, water", KeepersStone);
    AddScene(r, 1829, 200, 120, 8, "night, alders, the cutter broadside with its gun and stern lantern, water", Cutter);
    AddScene(r, 1830, 227, 140, 8, "white sky, dark far wood, the tower, alder and reeds, black water", BlackPool);
    AddScene(r, 1831, 200, 150, 8, "surface, far tower, clear water: walls, lane, well-head, ripples of light", DrownedLane);
    AddScene(r, 1832, 160, 140, 8, "dark water, two drowned faces in green-gold", TwoFaces);
    AddScene(r, 1833, 200, 160, 8, "night, far wood, clear pool, ring of white birches, lights waiting outside", BirchRing);
    AddScene(r, 1834, 120, 260, 8, "night, stars, the tower, arched window with the rope stub, water", ChapelTower);
    AddScene(r, 1835, 160, 160, 8, "dark belfry, lamplight, headstock, the green bell, lettered lip, clapper", Bell);
}

}  // namespace shellart
