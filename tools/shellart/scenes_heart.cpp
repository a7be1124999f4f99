// The scene pictures of the chapel, Gallows Ait, the Alder Maze and the Wending Stone, in
// story order. The four great moments (the chancel, the Eelwife, the Stone under the
// Drowning Moon, the last dawn) are the 24-bit pictures.
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"
#include "scene_parts.h"

namespace shellart {

namespace {

void StoneWall(Inking& art, const Mask& wall, Ink joint, double course) {
    art.PaintWith(wall, [&](double x, double y, Ink ink) {
        const double row = std::floor(y / course);
        return Frac(y / course) < 0.12 || Frac((x + Hash(static_cast<int64_t>(row), 1837) * 20) / (course * 2.2)) < 0.06 ? joint : ink;
    });
}

// A picture that is all a shaded stone wall with black joints, courses this many pixels high.
void StoneBackdrop(Inking& art, double course) {
    Mask walls = art.NewMask();
    walls.Add(Rect(0, 0, art.Width(), art.Height()));
    art.Paint(walls, Shade);
    StoneWall(art, walls, Black, course);
}

// The Wending Stone on its knoll: a tall grey standing stone with a hearth hollow at its foot.
Polygon StoneShape(double x, double baseY, double height) {
    const double w = height * 0.32;
    return {{x - w * 0.55, baseY}, {x - w * 0.5, baseY - height * 0.7}, {x - w * 0.3, baseY - height * 0.95}, {x, baseY - height},
            {x + w * 0.35, baseY - height * 0.9}, {x + w * 0.5, baseY - height * 0.6}, {x + w * 0.55, baseY}};
}

// A line of the drowned standing or walking: green-gold shapes with a light at the breast.
// A drowned man stands on two legs; a woman wears a long skirt, her hair loose to the shoulders.
void Drowned(Inking& art, double x, double feetY, double height, bool man = false) {
    Mask m = art.NewMask();
    AddFigure(m, {x, feetY, height, man ? 0.9 : 0.8, 0, false, !man});
    if (!man) {
        const double head = height * 0.075, top = feetY - height * 0.95;
        for (int side : {-1, 1})
            m.Add(Taper({{x + side * head * 0.7, top}, {x + side * head * 1.05, top + head * 2.4}, {x + side * head * 1.5, top + head * 3.4}}, head * 0.7, head * 0.4));
    }
    art.Paint(m, LightDim);
    RimLight(art, m, 0, -1, 0.6, LightGold);
    MarshLight(art, x, feetY - height * 0.6, std::max(1.5, height * 0.12));
}

// 1837: the flooded nave: still clear water, pew-ends like reeds, the chancel dry beyond.
void FloodedNave(Inking& art) {
    StoneBackdrop(art, 7);
    // The chancel arch, lit beyond, steps up out of the water.
    Polygon arch{{80, 100}, {80, 50}};
    CubicTo(arch, {80, 24}, {140, 24}, {140, 50});
    arch.push_back({140, 100});
    art.Paint(arch, Peat);
    Glow(art, 110, 96, {{0, Amber}, {20, Ember}, {40, Peat}}, {Peat});
    art.Paint(Rect(84, 90, 136, 100), AlderDark);
    // The water, and the pew-ends standing out of it in two rows.
    Reflect(art, 100, 1837);
    Mask pewsLeft = art.NewMask(), pewsRight = art.NewMask();
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0, s = 1 + t * 2.2;
        for (int side : {-1, 1}) {
            Mask& m = side < 0 ? pewsLeft : pewsRight;
            const double x = 110 + side * (22 + t * 70);
            m.Add(Rect(x - 1.5 * s, 100 + t * 30 - 8 * s, x + 1.5 * s, 100 + t * 30));
            m.Add(Ellipse(x, 100 + t * 30 - 8 * s, 1.8 * s, 1.4 * s));
            // The lit edge's broken reflection under it.
            for (int k = 1; k <= 3; ++k) {
                const double ry = 100 + t * 30 + k * 2.2 * s * 0.6, rx = x - side * 1.5 * s;
                art.Paint(Rect(rx - side * 0.4 * k, ry, rx - side * 0.4 * k + (side < 0 ? 1 : -1) * 1.6 * s, ry + 0.7), Plum);
            }
        }
    }
    // The pew-ends stand black against the dark water; the chancel's light catches their tops
    // and the sides that face it.
    art.Paint(pewsLeft, Black);
    art.Paint(pewsRight, Black);
    RimLight(art, pewsLeft, 1, -0.6, 0.9, Amber);
    RimLight(art, pewsRight, -1, -0.6, 0.9, Amber);
    Border(art);
}

// 1838: the chancel: gilt name-boards, two lights by the altar rail, lantern-light on wet stone.
void Chancel(Inking& art) {
    const double w = art.Width(), h = art.Height();
    StoneBackdrop(art, 8);
    Glow(art, 40, 150, {{0, EmberWhite}, {8, EmberBlue}, {30, Violet}, {80, Shade}}, {Shade, Black});
    // The name-boards: dark panels, gilt edges, rows of gilt names.
    Random r(1838);
    for (int i = 0; i < 3; ++i) {
        const double x0 = 30 + i * 52, y0 = 20;
        art.Paint(Rect(x0, y0, x0 + 42, y0 + 62), Peat);
        art.Paint(Stroke({{x0, y0}, {x0 + 42, y0}, {x0 + 42, y0 + 62}, {x0, y0 + 62}, {x0, y0}}, 1.4), Brass);
        Mask names = art.NewMask();
        for (double y = y0 + 7; y < y0 + 58; y += 6)
            if (!(i == 2 && y > y0 + 40))  // the last board left blank at its foot
                names.Add(Stroke({{x0 + 5, y}, {x0 + 8 + r.Uniform(14, 30), y}}, 0.9));
        art.Paint(names, Gold);
    }
    // The altar rail, and the two lights standing by it.
    art.Paint(Rect(14, 118, w - 14, 122), Black);
    for (double x = 20; x < w - 14; x += 12) art.Paint(Rect(x, 122, x + 2.4, 146), Black);
    art.Paint(Rect(0, 146, w, h), AlderDark);
    art.Shade([&](double x, double y, Ink ink) { return y > 146 && Frac(y / 4 + 0.2 * std::sin(x * 0.2)) < 0.25 ? EmberBlue : ink; });
    Drowned(art, 120, 146, 44);
    Drowned(art, 146, 146, 40, true);
    Border(art);
}

// 1839: the hearth of Orm in the dry crypt, a coal glowing on the stone.
void Hearth(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Mask walls = art.NewMask();
    walls.Add(Rect(0, 0, w, h));
    art.Paint(walls, Black);
    // Low vaults.
    for (double x : {0.0, 80.0}) {
        Polygon vault{{x, 60}};
        CubicTo(vault, {x, 10}, {x + 80, 10}, {x + 80, 60});
        art.Paint(Stroke(vault, 3), Shade);
    }
    Glow(art, 80, 96, {{0, Amber}, {5, Fire}, {14, Blood}, {40, Peat}, {70, Black}});
    art.Paint(Polygon{{40, 104}, {120, 104}, {128, 116}, {32, 116}}, AlderDark);
    art.Paint(Rect(32, 116, 128, 124), Shade);
    art.Paint(Ellipse(80, 101, 6, 3), Fire);
    art.Paint(Ellipse(80, 100, 3, 1.5), Gold);
    RimLight(art,
             [&] {
                 Mask m = art.NewMask();
                 m.Add(Polygon{{40, 104}, {120, 104}, {128, 116}, {32, 116}});
                 return m;
             }(),
             0, -1, 0.7, Ember);
    (void)w;
    (void)h;
    Border(art);
}

// 1840: two grey boats crossing the Black Pool with lanterns at their bows.
void GreyBoats(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 50;
    Sky(art, {{0, Deep}, {30, Night}, {Water, Violet}}, Water);
    art.Paint(FarWood(0, w, Water, 8, 1840), Shade);
    Reflect(art, Water, 1840);
    for (const auto& [x, y, s] : {std::tuple{60.0, 74.0, 1.0}, std::tuple{150.0, 90.0, 1.3}}) {
        Mask boat = art.NewMask();
        boat.Add(Punt(x - 30 * s, x + 30 * s, y, 4 * s));
        for (int k = 0; k < 3; ++k) AddFigure(boat, {x - 14 * s + k * 12 * s, y - 3 * s, 18 * s, 0.9, 0, false, true});
        boat.Add(Stroke({{x + 30 * s, y - 4 * s}, {x + 36 * s, y - 16 * s}}, 1));
        art.Paint(boat, Alder);
        RimLight(art, boat, 1, -0.3, 0.6, Amber);
        Glow(art, x + 36 * s, y - 17 * s, {{0, Pale}, {2, Amber}, {6, Ember}, {12, Night}}, {Night, Deep, Violet, Pool, Black});
        art.Paint(Rect(x + 35 * s, y - 15 * s, x + 37 * s, y + 8 * s), Amber);
    }
    (void)h;
    Border(art);
}

// 1842: Kit's chart of the Alder Maze in pencil: channel, birch, stones, dead tree, plank.
void KitsChart(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return static_cast<Ink>(std::min({x, y, w - x, h - y}) < 3 ? 11 : 15); });
    Random r(1842);
    Mask ink = art.NewMask();
    // The channel wending up the page to the Stone at the top.
    Polygon channel;
    for (double y = h - 10; y > 24; y -= 6) channel.push_back({80 + 26 * std::sin(y * 0.05), y});
    Pen(ink, r, channel, 0.8);
    Polygon bank;
    for (const Point& p : channel) bank.push_back({p.x + 8, p.y});
    Pen(ink, r, bank, 0.6);
    Pen(ink, r, {{76, 22}, {78, 10}, {84, 10}, {86, 22}, {76, 22}}, 0.8);  // the Stone
    // The white birch (a circled tree), three stones, the dead tree pointing west, a plank crossed out.
    Pen(ink, r, Ellipse(40, 140, 6, 6), 0.6);
    Pen(ink, r, {{40, 146}, {40, 134}}, 0.7);
    for (double y : {110.0, 100.0, 90.0}) Pen(ink, r, Ellipse(98 + 26 * std::sin(y * 0.05), y, 2.5, 2), 0.6);
    Pen(ink, r, {{124, 64}, {124, 48}, {112, 42}}, 0.8);
    Pen(ink, r, {{112, 42}, {116, 40}}, 0.6);
    Pen(ink, r, {{64, 76}, {88, 72}}, 1.2);
    Pen(ink, r, {{62, 68}, {90, 80}}, 0.8);
    Pen(ink, r, {{62, 80}, {90, 68}}, 0.8);
    art.Paint(ink, static_cast<Ink>(4));  // pencil is greyer than ink
    // Little tree marks everywhere else: the maze.
    Mask trees = art.NewMask();
    for (int k = 0; k < 60; ++k) {
        const double x = r.Uniform(12, w - 12), y = r.Uniform(30, h - 12);
        if (std::abs(x - (84 + 26 * std::sin(y * 0.05))) < 12) continue;
        Pen(trees, r, {{x - 2, y}, {x, y - 3}, {x + 2, y}}, 0.5, 0.15);
    }
    art.Paint(trees, static_cast<Ink>(8));
    Border(art, static_cast<Ink>(4));
}

// 1843: the Eelwife rising from her clear pool: a woman's head and shoulders above the long
// grey body of an eel.
void Eelwife(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 120;
    Sky(art, {{0, Deep}, {60, Night}, {Water, Violet}}, Water);
    Random r(1843);
    Mask crowns = art.NewMask();
    std::vector<Polygon> trunks;
    for (double x : {10.0, 30.0, 150.0, 172.0}) trunks.push_back(AddBirch(crowns, r, x, Water + 2, 96));
    art.Paint(crowns, SageDark);
    for (size_t i = 0; i < trunks.size(); ++i) BirchBark(art, trunks[i], 1843 + i);
    // Her hair floating out on the water, grey-green.
    Mask hair = art.NewMask();
    for (int k = 0; k < 14; ++k) {
        const double a = M_PI * (0.05 + 0.9 * k / 13.0);
        const Point from{90 + std::cos(a) * 14, 74 - std::sin(a) * 8};
        hair.Add(Taper({from, {from.x + std::cos(a) * 30, Water + 2 + r.Uniform(-2, 2)}, {from.x + std::cos(a) * 50, Water + 6}}, 4, 1));
    }
    art.Paint(hair, SageDark);
    // Her head and shoulders: calm, amused.
    Person p;
    p.x = 90, p.y = 74, p.headW = 34, p.headH = 42, p.shoulders = 64;
    p.hair = Hair::TiedBack, p.hairInk = SageDark, p.coat = AlderDark;
    p.eyes = Eyes::Narrow, p.brows = Brows::OneUp, p.mouth = Mouth::Flat, p.tilt = 0.08;
    p.pale = true;
    p.seed = 1843;
    DrawPerson(art, p);
    // The clear pool mirrors the night, the birches and her; through it the eel's long body
    // curves down, seen as pale cut lines that thin out with depth.
    Reflect(art, Water + 4, 1843, Pewter);
    Polygon body;
    for (int k = 0; k <= 30; ++k) {
        const double t = k / 30.0;
        body.push_back({90 + 40 * std::sin(t * 4.5) * t, Water + 18 + t * 86});
    }
    Mask eel = art.NewMask();
    eel.Add(Taper(body, 28, 4));  // its round end just under the surface
    art.PaintWith(eel, [&](double x, double y, Ink ink) {
        const double depth = (y - Water - 4) / (h - Water - 4);
        if (Frac((x * 0.3 + y) / 4) < 0.55 - 0.35 * depth) return depth < 0.5 ? Alder : AlderDark;
        return ink == Black || ink == Pool ? Slate : ink;
    });
    RimLight(art, eel, -1, 0, 0.8, Pewter);
    art.Paint(Rect(0, Water + 4, w, Water + 5), Bone);
    Border(art);
}

// 1844: the drowned forest of Orm under clear water, trunks standing, a mussel bed.
void DrownedForest(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Sage}, {60, SageDark}, {h, Shade}}, y, 0.8 * std::sin(x * 0.1), 5); });
    Random r(1844);
    Mask trunks = art.NewMask();
    for (double x = 10; x < w; x += r.Uniform(22, 34)) {
        const double width = r.Uniform(5, 10);
        trunks.Add(Rect(x - width / 2, 0, x + width / 2, h - 20 + r.Uniform(-4, 4)));
        trunks.Add(Taper({{x - width / 2, h - 24}, {x - width * 1.6, h - 10}}, 3, 1.6));
        trunks.Add(Taper({{x + width / 2, h - 24}, {x + width * 1.6, h - 10}}, 3, 1.6));
    }
    art.Paint(trunks, Black);
    RimLight(art, trunks, -1, 0, 0.8, Sage);
    // The mussel bed: dark shells among the roots, one lit.
    for (int k = 0; k < 30; ++k) {
        const double x = r.Uniform(60, 140), y = r.Uniform(h - 18, h - 6);
        art.Paint(Ellipse(x, y, 2, 1.2), Pool);
        art.Dot(static_cast<int>(x), static_cast<int>(y), k % 5 ? Slate : Pale);
    }
    // Light from the surface in shafts.
    art.Shade([&](double x, double y, Ink ink) { return ink != Black && Frac((x + y * 0.3) / 26) < 0.08 && Noise(y / 10, 1845) > 0.4 ? Moss : ink; });
    Border(art);
}

// 1845: hounds and their handler waiting at the edge of the birch wood.
void Hounds(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 90;
    Sky(art, {{0, Night}, {40, Violet}, {Ground, Haze}}, Ground);
    Random r(1845);
    Mask crowns = art.NewMask();
    std::vector<Polygon> trunks;
    for (double x = 130; x < w; x += r.Uniform(14, 22)) trunks.push_back(AddBirch(crowns, r, x, Ground + 2, r.Uniform(60, 80)));
    art.Paint(crowns, SageDark);
    for (size_t i = 0; i < trunks.size(); ++i) BirchBark(art, trunks[i], 1845 + i);
    art.Paint(Rect(0, Ground, w, h), Black);
    // The handler with his lantern held out, the light behind the figures so that they stand
    // black against it, and three hounds on their leashes: two alert, one nose to the ground.
    const Point hand{114, Ground - 30};
    Glow(art, hand.x + 5, hand.y + 2, {{0, Pale}, {2, Amber}, {6, Ember}, {13, Plum}, {22, Violet}}, {Violet, Haze, Night, SageDark});
    Mask m = art.NewMask();
    AddFigure(m, {103, Ground + 1, 60, 1.1, 0.05, true});
    m.Add(Taper({{108, Ground - 44}, {112, Ground - 36}, hand}, 3, 2.2));  // the arm with the lantern
    m.Add(Stroke({hand, {hand.x + 5, hand.y + 3}}, 0.6));
    const double houndX[] = {22, 53, 84};
    for (int k = 0; k < 3; ++k) {
        const Point collar = AddHound(m, houndX[k], Ground + 1, 0.95, k == 1);
        m.Add(Stroke({collar, {100, Ground - 27}}, 0.6));
    }
    art.Paint(m, Black);
    RimLight(art, m, 1, -0.3, 0.8, Amber);
    // The handler's lantern: a small iron frame round the flame.
    art.Paint(Rect(hand.x + 3, hand.y + 3, hand.x + 7, hand.y + 8), Gold);
    art.Paint(Stroke({{hand.x + 3, hand.y + 3}, {hand.x + 7, hand.y + 3}}, 0.7), Black);
    art.Dot(static_cast<int>(hand.x + 5), static_cast<int>(hand.y + 5), Pale);
    // The hounds' eyes catch the light.
    for (int k = 0; k < 3; ++k)
        if (k != 1) art.Dot(static_cast<int>(houndX[k] - 16 * 0.95), static_cast<int>(Ground + 1 - 20 * 0.95), Amber);
    Border(art);
}

// 1846: the reed beds burning in a long red line under smoke.
void ReedsBurning(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Line = 80;
    art.Shade([&](double x, double y, Ink) {
        return CutGradient({{0, AlderDark}, {40, Alder}, {66, Rose}, {Line, Fire}}, y, 3 * Noise(x / 14, 1846) - 1.5, 5);
    });
    MistBand(art, 30, 14, Haze, 1847, 0.2);
    // The fire line: flames along the horizon, the reeds black before it.
    Random r(1846);
    Mask flames = art.NewMask();
    for (double x = 0; x < w; x += r.Uniform(2, 4)) flames.Add(Taper({{x, Line + 2}, {x + r.Uniform(-2, 2), Line - r.Uniform(6, 22)}}, 3, 0.5));
    art.Paint(flames, Fire);
    Mask cores = art.NewMask();
    for (double x = 0; x < w; x += r.Uniform(5, 9)) cores.Add(Taper({{x, Line + 2}, {x, Line - r.Uniform(3, 9)}}, 2, 0.5));
    art.Paint(cores, Amber);
    art.Shade([&](double x, double y, Ink ink) { return y >= Line ? CutGradient({{Line, Blood}, {Line + 20, Peat}, {h, Black}}, y, 0.5 * std::sin(x * 0.3), 3) : ink; });
    Mask reeds = art.NewMask();
    AddReeds(reeds, r, 0, w, h, 50, 1.0);
    art.Paint(reeds, Black);
    RimLight(art, reeds, -0.3, -1, 0.6, Fire);
    Border(art);
}

// 1848: the Lamphouse on Gallows Ait: a tall stone tower, an iron beacon cage, the gibbet alder.
void Lamphouse(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 330;
    Sky(art, {{0, Deep}, {160, Night}, {280, Violet}, {Ground, Haze}}, Ground);
    Stars(art, 1848, 200, 24);
    Mask tower = art.NewMask();
    tower.Add(Polygon{{62, Ground + 4}, {66, 70}, {104, 70}, {108, Ground + 4}});
    tower.Add(Rect(58, 62, 112, 70));
    art.Paint(tower, Black);
    StoneWall(art, tower, Shade, 8);
    RimLight(art, tower, -1, 0, 0.8, Violet);
    for (double y : {120.0, 190.0, 260.0}) art.Paint(Rect(82, y, 88, y + 10), Amber);
    // The beacon cage, dark now, at the top.
    Mask cage = art.NewMask();
    for (double x = 64; x <= 106; x += 7) cage.Add(Rect(x, 36, x + 1.2, 62));
    cage.Add(Rect(62, 34, 108, 37));
    cage.Add(Polygon{{62, 34}, {85, 18}, {108, 34}});
    art.Paint(cage, Black);
    // The gibbet alder, dead, leaning, its chains hanging.
    Random r(1848);
    Mask tree = art.NewMask();
    tree.Add(Taper({{30, Ground + 4}, {24, 250}, {30, 200}}, 6, 3));
    tree.Add(Taper({{28, 230}, {10, 214}, {4, 200}}, 3, 1.2));
    tree.Add(Taper({{30, 210}, {44, 196}, {50, 180}}, 3, 1.2));
    art.Paint(tree, Black);
    art.Paint(Stroke({{44, 196}, {44, 220}}, 0.8), AlderDark);
    art.Paint(Stroke({{12, 212}, {12, 236}}, 0.8), AlderDark);
    art.Paint(Rect(0, Ground, w, h), Black);
    Mask thorn = art.NewMask();
    AddReeds(thorn, r, 0, w, Ground + 6, 14, 1.5);
    art.Paint(thorn, Black);
    Reflect(art, Ground + 20, 1849);
    Border(art);
}

// 1849: the beacon cage blazing white at the top of the tower, lights circling below.
void Beacon(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Deep}, {h, Night}}, y, 0.4 * std::sin(x * 0.2)); });
    Glow(art, w / 2, 44, {{0, Pale}, {10, Bone}, {22, Mist}, {46, Haze}, {80, Night}}, {Deep, Night});
    Mask tower = art.NewMask();
    tower.Add(Polygon{{50, h}, {54, 70}, {96, 70}, {100, h}});
    art.Paint(tower, Black);
    StoneWall(art, tower, Shade, 8);
    Mask cage = art.NewMask();
    for (double x = 50; x <= 100; x += 7) cage.Add(Rect(x, 26, x + 1.4, 68));
    cage.Add(Rect(46, 24, 104, 28));
    cage.Add(Rect(46, 66, 104, 70));
    art.Paint(cage, Black);
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * M_PI * k / 8;
        MarshLight(art, w / 2 + std::cos(a) * 60, 130 + std::sin(a) * 14, 3.2);
    }
    Border(art);
}

// 1850: the dead gibbet alder with rusted chains, smoke drifting past.
void GibbetAlder(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Alder}, {h * 0.7, Pewter}, {h, Rose}}, y, 2 * Noise(x / 10, 1850) - 1, 5); });
    MistBand(art, 80, 20, Mist, 1851, 0.2);
    Random r(1850);
    Mask tree = art.NewMask();
    tree.Add(Taper({{70, h}, {64, 130}, {72, 60}}, 12, 6));
    tree.Add(Taper({{70, 90}, {40, 60}, {22, 54}}, 5, 2));
    tree.Add(Taper({{72, 70}, {104, 44}, {118, 40}}, 5, 2));
    tree.Add(Taper({{72, 62}, {76, 24}, {70, 10}}, 4, 1.5));
    for (const Point& p : {Point{22, 54}, Point{118, 40}, Point{70, 10}}) {
        tree.Add(Taper({p, {p.x - 8, p.y - 6}}, 1.5, 0.6));
        tree.Add(Taper({p, {p.x + 6, p.y - 8}}, 1.5, 0.6));
    }
    art.Paint(tree, Black);
    Mask chains = art.NewMask();
    for (double x : {40.0, 100.0})
        for (double y = 60; y < 110; y += 3) chains.Add(Ellipse(x + std::sin(y * 0.3) * 0.5, y, 1, 1.4));
    art.Paint(chains, PeatLight);
    art.Paint(Rect(0, h - 16, w, h), Black);
    Border(art);
}

// 1851: the cell under the Lamphouse: sweating stone and a grating.
void LamphouseCell(Inking& art) {
    const double w = art.Width(), h = art.Height();
    StoneBackdrop(art, 8);
    Random r(1851);
    // The sweat: water running down the stones in short runnels, a drop of light at each head.
    for (int k = 0; k < 26; ++k) {
        const double x = r.Uniform(4, w - 4), y = r.Uniform(34, h - 30), len = r.Uniform(3, 8);
        art.Paint(Rect(x, y, x + 0.7, y + len), Slate);
        art.Dot(static_cast<int>(x), static_cast<int>(y), Pewter);
    }
    // The grating overhead: grey light through its bars, falling in a shaft of cut lines that
    // thin out towards the floor, so the wet wall shows through it.
    art.Paint(Rect(36, 10, 84, 30), Pewter);
    for (double x = 40; x < 84; x += 8) art.Paint(Rect(x, 10, x + 2, 30), Black);
    for (double y : {16.0, 23.0}) art.Paint(Rect(36, y, 84, y + 1.6), Black);
    art.PaintWith([&] {
        Mask m = art.NewMask();
        m.Add(Polygon{{36, 30}, {84, 30}, {100, h - 20}, {20, h - 20}});
        return m;
    }(), [&](double x, double y, Ink ink) {
        const double fade = (y - 30) / (h - 50), u = 60 + (x - 60) / (1 + 0.667 * fade);  // along the rays
        return Frac(u / 3) < 0.62 - 0.45 * fade ? AlderDark : ink;
    });
    art.Paint(Rect(0, h - 20, w, h), Black);
    art.Paint(Ellipse(60, h - 16, 38, 5), AlderDark);  // where the light lands on the wet floor
    art.Shade([&](double x, double y, Ink ink) { return ink == AlderDark && y > h - 21 && Frac(y / 2.2 + 0.2 * std::sin(x * 0.3)) < 0.3 ? Alder : ink; });
    Border(art);
}

// 1852: the Book of the Dark open on a lectern, names written in red.
void BookOfTheDark(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h * 0.5, Shade}, {h, Black}}, y, 0.4 * std::sin(x * 0.2)); });
    Glow(art, w - 20, 40, {{0, Gold}, {5, Amber}, {14, Ember}, {40, Plum}, {80, Shade}}, {Black, Shade});
    art.Paint(Polygon{{60, 100}, {90, 100}, {84, h}, {66, h}}, Black);  // the lectern's stem
    art.Paint(Polygon{{20, 96}, {130, 96}, {120, 60}, {30, 60}}, Black);
    // The open pages, names in red ruled lines.
    art.Paint(Polygon{{30, 92}, {74, 94}, {74, 58}, {36, 56}}, Cream);
    art.Paint(Polygon{{76, 94}, {120, 92}, {114, 56}, {76, 58}}, Cream);
    Random r(1852);
    Mask names = art.NewMask();
    for (double y = 62; y < 90; y += 4.5) {
        names.Add(Stroke({{40, y}, {40 + r.Uniform(18, 30), y + 0.2}}, 0.8));
        names.Add(Stroke({{80, y}, {80 + r.Uniform(18, 30), y - 0.2}}, 0.8));
    }
    art.Paint(names, Blood);
    Border(art);
}

// 1853: the Alder Maze: green light, identical alders, water between the roots.
void AlderMaze(Inking& art) {
    const double w = art.Width();
    constexpr double Water = 110;
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, SageDark}, {50, Sage}, {Water, SageDark}}, y, 0.6 * std::sin(x * 0.2)); });
    Random r(1853);
    for (int layer = 0; layer < 3; ++layer) {
        Mask trees = art.NewMask();
        const double s = 0.6 + layer * 0.35;
        for (double x = r.Uniform(-10, 10); x < w + 10; x += 34 * s) {
            AddAlder(trees, r, x, Water + layer * 6, 90 * s, 40 * s);
            for (int k = -1; k <= 1; ++k) trees.Add(Taper({{x, Water - 6 + layer * 6}, {x + k * 8 * s, Water + 4 + layer * 6}}, 3 * s, 1.5));
        }
        art.Paint(trees, layer == 0 ? Sage : layer == 1 ? SageDark : Black);
    }
    Reflect(art, Water + 10, 1853);
    Border(art);
}

// 1854: a lone white birch among the dark alders.
void LoneBirch(Inking& art) {
    const double h = art.Height();
    constexpr double Water = 160;
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, SageDark}, {80, Sage}, {Water, SageDark}}, y, 0.6 * std::sin(x * 0.2)); });
    Random r(1854);
    Mask alders = art.NewMask();
    for (double x : {10.0, 40.0, 106.0, 136.0}) AddAlder(alders, r, x, Water, 150, 50);
    art.Paint(alders, Black);
    Mask crown = art.NewMask();
    const Polygon trunk = AddBirch(crown, r, 72, Water + 2, 140);
    art.Paint(crown, Moss);
    BirchBark(art, trunk, 1854);
    Reflect(art, Water, 1855);
    (void)h;
    Border(art);
}

// 1855: a great white lamp coming through the alders, carried by grey figures.
void GreatLamp(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 120;
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {Ground, Shade}}, y, 0.5 * std::sin(x * 0.2)); });
    Glow(art, 110, 60, {{0, Pale}, {6, Bone}, {16, Mist}, {34, Haze}, {70, Shade}}, {Black, Shade});
    Random r(1855);
    Mask alders = art.NewMask();
    for (double x : {12.0, 40.0, 170.0, 196.0}) AddAlder(alders, r, x, Ground, 110, 36);
    art.Paint(alders, Black);
    // The lamp on its pole and the Sisters carrying it.
    art.Paint(Rect(108.6, 66, 111.4, Ground), Black);
    art.Paint(Polygon{{102, 66}, {118, 66}, {116, 50}, {104, 50}}, Black);
    art.Paint(Polygon{{104.5, 64}, {115.5, 64}, {114, 52}, {106, 52}}, Pale);
    Mask sisters = art.NewMask();
    for (double x : {90.0, 126.0, 146.0}) AddFigure(sisters, {x, Ground, 42, 0.9, 0, false, true});
    art.Paint(sisters, Alder);
    RimLight(art, sisters, 0, -1, 0.7, Bone);
    art.Paint(Rect(0, Ground, w, h), Black);
    Border(art);
}

// 1856: the Deep Sinks: alders on roots like stilts over bottomless black water.
void DeepSinks(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 96;
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, SageDark}, {60, Sage}, {Water, SageDark}}, y, 0.6 * std::sin(x * 0.2)); });
    Random r(1856);
    // Alders raised on their roots as on stilts: each root leaves the trunk at its own height
    // and arches out to the water, so that no two trees stand alike. Far ones first, smaller,
    // in the shade ink; the near ones black and large.
    auto stilted = [&](Mask& m, double x, double size) {
        const double base = Water - 24 * size;
        AddAlder(m, r, x, base, 70 * size, 34 * size);
        const int roots = 5 + static_cast<int>(r.Uniform(0, 3));
        for (int k = 0; k < roots; ++k) {
            const double dir = (k % 2 ? 1 : -1) * r.Uniform(0.4, 1.2), top = base - r.Uniform(-2, 6) * size;
            m.Add(Taper({{x + dir * 1.5 * size, top}, {x + dir * r.Uniform(6, 10) * size, Water - r.Uniform(8, 16) * size},
                         {x + dir * r.Uniform(10, 16) * size, Water + 2}}, 2.4 * size, 1.2 * size));
        }
    };
    Mask far = art.NewMask();
    for (double x : {50.0, 104.0, 156.0}) stilted(far, x + r.Uniform(-6, 6), 0.55);
    art.Paint(far, Shade);
    Mask trees = art.NewMask();
    for (const auto& [x, size] : {std::pair{18.0, 1.1}, std::pair{86.0, 0.85}, std::pair{176.0, 1.2}}) stilted(trees, x, size);
    art.Paint(trees, Black);
    art.Paint(Rect(0, Water, w, h), Black);
    Reflect(art, Water, 1856, Black);
    art.Shade([&](double, double y, Ink ink) { return y > Water + 30 ? Black : ink; });
    Border(art);
}

// 1857: the last water before the knoll, lights gathering on it in hundreds.
void LastWater(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 44;
    Sky(art, {{0, Deep}, {24, Night}, {Water, Violet}}, Water);
    art.Paint(Ellipse(w / 2, Water + 2, 40, 8), Black);  // the knoll
    art.Paint(StoneShape(w / 2, Water - 2, 22), Black);
    art.Paint(FarWood(0, 60, Water, 8, 1857), Black);
    art.Paint(FarWood(167, w, Water, 8, 1858), Black);
    Reflect(art, Water, 1857);
    Random r(1857);
    for (int k = 0; k < 140; ++k) {
        const double y = r.Uniform(Water + 4, h - 4), s = 0.6 + (y - Water) / (h - Water) * 1.8;
        const double x = r.Uniform(4, w - 4);
        if (s < 1.1) art.Dot(static_cast<int>(x), static_cast<int>(y), k % 3 ? LightGold : LightPale);
        else MarshLight(art, x, y, s);
    }
    Border(art);
}

// 1858: the procession of the drowned walking on the water to the Stone, a gap in the line.
void Procession(Inking& art) {
    const double h = art.Height();
    constexpr double Water = 60;
    Sky(art, {{0, Deep}, {30, Night}, {Water, Violet}}, Water);
    art.Paint(Ellipse(196, Water + 2, 30, 7), Black);
    art.Paint(StoneShape(196, Water - 2, 34), Black);
    Reflect(art, Water, 1858);
    for (int k = 0; k < 12; ++k) {
        if (k == 5) continue;  // the gap where one should walk
        const double t = k / 11.0;
        Drowned(art, 20 + t * 150, Water + 60 - t * 54, 34 - t * 22, k % 3 == 1);
    }
    (void)h;
    Border(art);
}

// 1859: the Wending Stone on its knoll under the red Drowning Moon, the drowned ring on ring.
void StoneUnderTheMoon(Inking& art) {
    const double w = art.Width();
    constexpr double Water = 170;
    Sky(art, {{0, Deep}, {60, Night}, {120, Plum}, {150, Rose}, {Water, Ember}}, Water);
    Moon(art, 150, 84, 30, 1.0, Fire, Blood, Blood);
    Stars(art, 1859, 60, 20);
    art.Paint(Ellipse(w / 2, Water + 4, 70, 16), Black);
    Mask stone = art.NewMask();
    stone.Add(StoneShape(w / 2, Water - 4, 110));
    art.Paint(stone, Black);
    art.PaintWith(stone, [](double x, double y, Ink ink) { return Frac(x / 4 + 0.2 * std::sin(y * 0.1)) < 0.15 ? Shade : ink; });
    RimLight(art, stone, 1, -0.3, 0.9, Fire);
    art.Paint(Ellipse(w / 2, Water - 8, 10, 5), Shade);  // the hearth hollow
    Reflect(art, Water, 1859);
    // The drowned standing ring on ring on the water, smaller with distance.
    for (int ring = 0; ring < 4; ++ring) {
        const double y = Water + 14 + ring * 26, s = 14 + ring * 9;
        int n = ring;
        for (double x = 10 + ring * 6; x < w - 8; x += s * 0.9) Drowned(art, x, y + std::sin(x) * 2, s, ++n % 2 == 0);
    }
    Border(art);
}

// 1860: Pell at the Stone's hearth, the lantern held out over the rising water.
void PellAtTheHearth(Inking& art) {
    constexpr double Water = 150;
    Sky(art, {{0, Deep}, {70, Night}, {120, Plum}, {Water, Rose}}, Water);
    Mask stone = art.NewMask();
    stone.Add(StoneShape(122, Water, 140));
    art.Paint(stone, Black);
    RimLight(art, stone, -1, 0, 0.8, EmberBlue);
    Reflect(art, Water, 1860);
    Person p = Scaled(CastPell(), 84, 74, 1.3);
    p.eyes = Eyes::Wide, p.brows = Brows::Raised, p.mouth = Mouth::Smile, p.tilt = -0.06;
    p.blueLight = true;
    p.hands = {{28, 92, 56, 150, 34, false}};  // the lantern held out over the water
    DrawPerson(art, p);
    Lantern(art, 28, 120, 22, 5);
    Border(art);
}

// 1861: the lantern set in the hearth of the Stone, the Ember burning, the drowned leaning in.
void LanternInTheHearth(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Mask stone = art.NewMask();
    stone.Add(Rect(0, 0, w, h));
    art.Paint(stone, Shade);
    art.PaintWith(stone, [](double x, double y, Ink ink) { return Frac(x / 5 + 0.3 * std::sin(y * 0.08)) < 0.12 ? Black : ink; });
    // The hearth: an arched hollow worn into the foot of the Stone.
    Polygon hearth{{56, h}, {56, 112}};
    CubicTo(hearth, {56, 70}, {144, 70}, {144, 112});
    hearth.push_back({144, h});
    art.Paint(hearth, Black);
    Glow(art, w / 2, 128, {{0, EmberWhite}, {10, EmberBlue}, {24, Violet}, {40, Night}}, {Black});
    art.Paint(Stroke(hearth, 1.0), EmberBlue);  // the hollow's worn lip catching the light
    // Further off, more of the drowned gathering as soft lights over the Stone's shoulder.
    for (const auto& [x, y, r] : {std::tuple{64.0, 34.0, 5.0}, std::tuple{100.0, 22.0, 4.0}, std::tuple{138.0, 38.0, 5.5},
                                  std::tuple{30.0, 20.0, 3.0}, std::tuple{172.0, 16.0, 3.5}})
        MarshLight(art, x, y, r);
    // Two of the drowned leaning in close from either side, cut by the frame: a woman in her
    // shawl and a man, at different heights, heads bowed towards the light. Below the
    // shoulders they thin into the dark in cut lines, water running from them.
    Person woman;
    woman.x = 24, woman.y = 90, woman.headW = 27, woman.headH = 33, woman.shoulders = 44, woman.tilt = 0.5;
    woman.hair = Hair::Wimple, woman.veil = LightDim, woman.band = LightDim;
    woman.drowned = true, woman.eyes = Eyes::Down, woman.mouth = Mouth::Flat;
    DrawPerson(art, woman);
    Person man;
    man.x = 178, man.y = 72, man.headW = 25, man.headH = 31, man.shoulders = 42, man.tilt = -0.45, man.lookDown = 2;
    man.hair = Hair::Cropped, man.drowned = true, man.eyes = Eyes::Closed, man.mouth = Mouth::Down;
    DrawPerson(art, man);
    art.Shade([&](double x, double y, Ink ink) {
        if (ink != LightDim && ink != LightGold && ink != LightPale) return ink;
        const double from = (x < w / 2 ? woman.y : man.y) + 30, fade = (y - from) / 36;
        if (fade <= 0) return ink;
        if (fade < 0.8 && Frac(x / 9 + 0.3 * Noise(y / 6, 1861)) < 0.07) return LightGold;  // runnels of water
        return Frac(y / 3.5 + 0.2 * std::sin(x * 0.4)) < fade ? Shade : ink;
    });
    Lantern(art, w / 2, 150, 50, 6);
    Border(art);
}

// 1862: two lights standing at the hearth beside the keeper: a woman and a man.
void TwoLights(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 130;
    Sky(art, {{0, Deep}, {60, Night}, {Ground, Violet}}, Ground);
    art.Paint(StoneShape(w / 2, Ground, 120), Black);
    art.Paint(Rect(0, Ground, w, h), Black);
    Drowned(art, 40, Ground + 6, 70);
    Drowned(art, 120, Ground + 6, 76, true);
    Lantern(art, w / 2, Ground + 10, 16, 6);
    Border(art);
}

// 1863: dawn after the Drowning Moon: the water gone down, the Stone quiet, the keeper asleep.
void Dawn(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 120;
    Sky(art, {{0, DaySky}, {50, DayHigh}, {90, Gold}, {Water, Pale}}, Water);
    art.Paint(FarWood(0, w, Water, 10, 1863), Sage);
    Random r(1863);
    Mask trees = art.NewMask();
    AddAlder(trees, r, 14, Water + 2, 70, 30);
    AddWillow(trees, r, 206, Water + 2, 64, false);
    art.Paint(trees, SageDark);
    art.Paint(Ellipse(w / 2, Water + 6, 80, 18), Sage);  // the knoll, green again
    Mask stone = art.NewMask();
    stone.Add(StoneShape(w / 2, Water + 2, 96));
    art.Paint(stone, Alder);
    art.PaintWith(stone, [](double x, double y, Ink ink) { return Frac(x / 5 + 0.2 * std::sin(y * 0.1)) < 0.15 ? AlderDark : ink; });
    RimLight(art, stone, 1, -0.5, 0.9, Gold);
    Reflect(art, Water + 14, 1863, Pewter);
    // The keeper asleep against the Stone, seen from behind and a little to the side: sitting
    // with the knees drawn up, an arm over them, the hooded head fallen back against the Stone;
    // the lantern on the grass beside, burning low.
    Mask keeper = art.NewMask();
    keeper.Add(Polygon{{112, Water + 5}, {113, Water - 12}, {118, Water - 19}, {127, Water - 20}, {134, Water - 13}, {136, Water + 5}});
    keeper.Add(Ellipse(117, Water - 24, 5.5, 6.5));                                          // the hooded head, tipped back
    keeper.Add(Ellipse(140, Water - 3, 7, 5.5));                                            // the knees
    keeper.Add(Taper({{131, Water - 15}, {139, Water - 9}, {145, Water - 5}}, 4.2, 3.2));    // the arm over the knees
    keeper.Add(Rect(134, Water - 2, 147, Water + 5));                                       // shins and boots
    art.Paint(keeper, Peat);
    art.Paint(Stroke({{120, Water - 18}, {124, Water - 4}}, 0.7), Black);  // the fold of the cloak down the back
    RimLight(art, keeper, 1, -0.5, 0.8, Gold);
    Lantern(art, 156, Water + 8, 14, 2);
    MistBand(art, Water + 10, 8, Bone, 1864, 0.25);
    (void)h;
    Border(art);
}

}  // namespace

void AddHeartScenes(std::vector<Recipe>& r) {
    AddScene(r, 1837, 220, 150, 8, "stone walls, lit chancel arch, flood water, pew-ends in two rows", FloodedNave);
    AddScene(r, 1838, 200, 180, 24, "stone, Ember light, three gilt name-boards, altar rail, two drowned, wet floor", Chancel);
    AddScene(r, 1839, 160, 130, 8, "dark crypt, vaults, the hearth-stone, the glowing coal", Hearth);
    AddScene(r, 1840, 220, 110, 8, "night, far wood, water, two grey boats of Sisters, bow lanterns", GreyBoats);
    AddScene(r, 1842, 160, 200, 4, "paper, the channel in pencil, the Stone, birch, stones, dead tree, plank crossed out, tree marks", KitsChart);
    AddScene(r, 1843, 180, 220, 24, "night, white birches, clear pool, the eel's body, floating hair, her head and shoulders", Eelwife);
    AddScene(r, 1844, 200, 150, 8, "green water, standing trunks with roots, the mussel bed, shafts of light", DrownedForest);
    AddScene(r, 1845, 200, 120, 8, "dusk, birch wood edge, the handler with his lantern, three hounds", Hounds);
    AddScene(r, 1846, 227, 130, 8, "smoke over red, the fire line, black reeds rimmed with fire", ReedsBurning);
    AddScene(r, 1848, 150, 397, 8, "night, stars, the stone tower, the dark beacon cage, the gibbet alder, thorn, water", Lamphouse);
    AddScene(r, 1849, 150, 200, 8, "night, white glow, the tower top, the blazing cage, lights circling", Beacon);
    AddScene(r, 1850, 140, 200, 8, "smoke, the dead alder, rusted chains", GibbetAlder);
    AddScene(r, 1851, 120, 140, 8, "sweating stone, the grating, grey light", LamphouseCell);
    AddScene(r, 1852, 150, 180, 8, "dark, lamplight, the lectern, open pages, names in red", BookOfTheDark);
    AddScene(r, 1853, 220, 160, 8, "green light, three ranks of identical alders, roots, water", AlderMaze);
    AddScene(r, 1854, 140, 190, 8, "green light, dark alders, the white birch, water", LoneBirch);
    AddScene(r, 1855, 200, 140, 8, "dark, white glow, alders, the great lamp on its pole, grey Sisters", GreatLamp);
    AddScene(r, 1856, 200, 150, 8, "green light, alders on stilt roots, bottomless black water", DeepSinks);
    AddScene(r, 1857, 227, 110, 8, "night, the knoll and Stone, the last water, hundreds of lights", LastWater);
    AddScene(r, 1858, 227, 140, 8, "night, the Stone, water, the procession of the drowned with a gap", Procession);
    AddScene(r, 1859, 227, 300, 24, "dusk to night, the red Drowning Moon, the Stone on its knoll, the drowned ring on ring", StoneUnderTheMoon);
    AddScene(r, 1860, 150, 180, 8, "night, the Stone, water, Pell limping with the lantern held out", PellAtTheHearth);
    AddScene(r, 1861, 200, 180, 8, "the Stone's face, the hearth, the lantern blazing, the drowned leaning in", LanternInTheHearth);
    AddScene(r, 1862, 160, 160, 8, "night, the Stone, two drowned standing, the lantern in the hearth", TwoLights);
    AddScene(r, 1863, 220, 180, 24, "dawn sky, far wood, alder and willow, green knoll, the quiet Stone, the keeper asleep, mist", Dawn);
}

}  // namespace shellart
