// The scene pictures of the book, in story order: Hollin End and the west edge of the mire
// (chapters 1 and 2), then the Old Road.
#include <algorithm>
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"
#include "scene_parts.h"

namespace shellart {

namespace {

// ---------------------------------------------------------------------------------------
// Chapter 1: Hollin End

// 1791: Ansel slumped in his punt at the jetty, the lantern blue-white against his chest.
void AnselInHisPunt(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 82;
    Sky(art, {{0, Deep}, {50, Night}, {Water, Violet}}, Water);
    Stars(art, 1791, 50, 14);
    art.Paint(FarWood(0, w, Water, 6, 1791), Shade);
    StiltHouses(art, 6, 150, Water, 12, Black, 1792);
    Reflect(art, Water, 1791);
    // The jetty on the right, running out over the water.
    Mask jetty = art.NewMask();
    jetty.Add(Rect(162, 98, w, 103));
    for (double x : {168.0, 190.0}) jetty.Add(Rect(x, 103, x + 3, h));
    art.Paint(jetty, Black);
    // The punt close in, tied to the jetty, and Ansel slumped back in it along its length:
    // big enough that his shape reads at actual size. The light stays close round the
    // lantern so that it picks him out rather than swallowing him.
    const double py = 134;
    Glow(art, 67, py - 32, {{0, EmberWhite}, {3, EmberBlue}, {8, Haze}, {20, Violet}, {30, Night}},
         {Pool, Deep, Night, Violet, Black, Haze, Shade});
    Mask punt = art.NewMask();
    punt.Add(Punt(4, 184, py, 10));
    punt.Add(Stroke({{180, py - 8}, {186, 103}}, 0.8));  // the mooring line
    // Ansel: lying back against the stern, his head fallen to one side under his knitted cap,
    // the long oilskin, his legs along the punt, his boots up on the bow.
    punt.Add(Polygon{{14, py - 8}, {20, py - 34}, {36, py - 45}, {59, py - 42}, {90, py - 31}, {118, py - 20}, {126, py - 8}});
    punt.Add(Ellipse(28, py - 50, 9.5, 11));
    punt.Add(Taper({{112, py - 17}, {148, py - 22}, {172, py - 15}}, 9.5, 7));
    punt.Add(Polygon{{168, py - 12}, {171, py - 26}, {178, py - 26}, {180, py - 12}});  // boots
    punt.Add(Taper({{22, py - 11}, {2, py + 4}}, 2.6, 1.8));  // the pole trailing in the water
    art.Paint(punt, Black);
    RimLight(art, punt, 1, -0.7, 1.0, EmberBlue);
    Mask cap = art.NewMask();
    cap.Add(Ellipse(25, py - 57, 11, 7));
    art.Paint(cap, Peat);
    RimLight(art, cap, 1, -0.3, 0.8, EmberBlue);
    // The lantern held against his chest, blazing, his big hand round it.
    Lantern(art, 67, py - 22, 21, 6);
    Mask hand = art.NewMask();
    hand.Add(Taper({{47, py - 28}, {56, py - 32}, {64, py - 32}}, 5.6, 4.4));
    art.Paint(hand, Black);
    RimLight(art, hand, 1, -0.4, 0.8, EmberWhite);
    for (int k = 0; k < 5; ++k) art.Dot(31 + k, static_cast<int>(py) - 42 + (k % 2), k < 3 ? Pale : Mist);  // white stubble
    art.Dot(33, static_cast<int>(py) - 48, EmberBlue);  // an eye shut, catching the light
    Border(art);
}

// 1792: the horn lantern close up in your hands, the Ember flaring.
void LanternInYourHands(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h * 0.5, Deep}, {h, Black}}, y, 0.4 * std::sin(x * 0.3)); });
    Glow(art, w / 2, h * 0.45, {{0, EmberWhite}, {10, EmberBlue}, {24, Violet}, {48, Night}, {70, Deep}}, {Black, Deep});
    const double cx = w / 2, base = h * 0.78;
    Lantern(art, cx, base, 92, 6);
    // The Ember flaring in its iron cup: a white tongue of flame licking up the horn, blue at
    // its edges, over the black cup on its stem.
    Mask flame = art.NewMask();
    flame.Add(Polygon{{cx - 9, 90}, {cx - 6, 78}, {cx - 1, 66}, {cx + 1, 58}, {cx + 3, 68}, {cx + 8, 78}, {cx + 9, 90}});
    art.Paint(flame, EmberBlue);
    flame = art.NewMask();
    flame.Add(Polygon{{cx - 6, 91}, {cx - 3, 80}, {cx, 68}, {cx + 3, 79}, {cx + 6, 91}});
    art.Paint(flame, EmberWhite);
    Mask cup = art.NewMask();
    cup.Add(Polygon{{cx - 10, 90}, {cx + 10, 90}, {cx + 7, 97}, {cx - 7, 97}});
    cup.Add(Rect(cx - 1.5, 97, cx + 1.5, 107));
    cup.Add(Rect(cx - 6, 106, cx + 6, 109));
    art.Paint(cup, Black);
    // Your hands gripping the horn by its sides, seen from behind the light and black against
    // it: no face, only the forearms rising from the bottom corners in the sleeves of your
    // coat, the curled fingers knuckled along the outer edge, the thumbs laid across the horn.
    for (int side : {-1, 1}) {
        Mask hand = art.NewMask();
        hand.Add(Taper({{cx + side * 66, h + 4}, {cx + side * 46, 128}, {cx + side * 33, 106}}, 19, 12));
        hand.Add(Ellipse(cx + side * 30, 98, 8, 12));
        for (int k = 0; k < 4; ++k) hand.Add(Ellipse(cx + side * (37 - k * 0.4), 88 + k * 5.2, 3, 2.8));  // knuckles
        hand.Add(Taper({{cx + side * 27, 94}, {cx + side * 19, 89}, {cx + side * 13, 88}}, 5, 3.4));         // the thumb
        art.Paint(hand, Black);
        RimLight(art, hand, -side * 0.3, -1, 0.9, EmberBlue);
        RimLight(art, hand, -side * 0.3, -1, 0.45, EmberWhite);
        Mask sleeve = art.NewMask();
        sleeve.Add(Taper({{cx + side * 70, h + 6}, {cx + side * 52, 138}}, 24, 20));
        art.Paint(sleeve, Peat);
        art.Paint(Stroke({{cx + side * 62, 131}, {cx + side * 42, 143}}, 1.4), Black);  // the cuff
        art.Dot(static_cast<int>(cx + side * 15), 87, EmberWhite);                      // a thumbnail
    }
    Border(art);
}

// 1793: Ansel's stilt hut: ladder, eel-traps, the chest under the bunk, the journal open.
void AnselsHut(Inking& art) {
    const double w = art.Width(), h = art.Height();
    // Reed walls in lamplight: vertical cut lines, warm near the lamp.
    art.Shade([&](double x, double y, Ink) {
        const Ink lit = CutGradient({{0, OchreDark}, {30, Peat}, {70, Black}}, std::hypot(x - 92, y - 118), 0.5 * std::sin(y * 0.4), 3);
        return Frac(x / 3 + 0.2 * std::sin(y * 0.2)) < 0.3 ? (lit == Black ? Shade : Black) : lit;
    });
    // The window: night, a star.
    art.Paint(Rect(20, 30, 52, 62), Night);
    art.Paint(Rect(35, 30, 37, 62), Black);
    art.Dot(28, 38, Pale);
    Glow(art, 92, 116, {{0, Gold}, {3, Amber}, {8, Ember}, {16, OchreDark}}, {OchreDark, Peat});
    // The floor, the bunk on the left with the chest beneath, the table on the right.
    art.Paint(Rect(0, 168, w, h), Peat);
    art.Shade([&](double, double y, Ink ink) { return y > 168 && Frac(y / 4) < 0.2 ? Black : ink; });
    Mask wood = art.NewMask();
    wood.Add(Rect(4, 128, 60, 136));            // bunk
    wood.Add(Rect(6, 136, 9, 170));
    wood.Add(Rect(55, 136, 58, 170));
    wood.Add(Rect(70, 128, 128, 132));          // table top
    wood.Add(Rect(74, 132, 77, 170));
    wood.Add(Rect(121, 132, 124, 170));
    // The ladder up through the floor, on the far right.
    wood.Add(Rect(126, 40, 129, h));
    wood.Add(Rect(136, 40, 139, h));
    for (double y = 48; y < h; y += 14) wood.Add(Rect(126, y, 139, y + 2.2));
    art.Paint(wood, Black);
    RimLight(art, wood, -0.3, -1, 0.7, Amber);
    // The chest under the bunk, brass lock catching the light.
    art.Paint(Rect(14, 146, 48, 168), PeatLight);
    art.Paint(Rect(14, 146, 48, 149), Black);
    art.Paint(Rect(29, 152, 33, 157), Brass);
    // The journal open on the table, the lamp beside it.
    art.Paint(Polygon{{80, 127}, {96, 124}, {112, 127}, {112, 129}, {80, 129}}, Cream);
    art.Paint(Stroke({{96, 124}, {96, 129}}, 0.6), Sepia);
    for (double x : {84.0, 100.0}) art.Paint(Stroke({{x, 126.5}, {x + 8, 126}}, 0.5), Sepia);
    Lantern(art, 92, 124, 16, 3);
    // Eel-traps hanging from the rafters: long withy cones.
    Mask traps = art.NewMask();
    for (double x : {66.0, 84.0, 102.0}) {
        traps.Add(Stroke({{x, 0}, {x, 14}}, 0.6));
        traps.Add(Polygon{{x - 4, 14}, {x + 4, 14}, {x + 1, 46}, {x - 1, 46}});
    }
    art.Paint(traps, OchreDark);
    art.PaintWith(traps, [](double, double y, Ink ink) { return Frac(y / 3) < 0.3 ? Peat : ink; });
    Border(art);
}

// 1794 to 1797: Ansel's journal sketches in brown ink.
void SketchHesper(Inking& art) {
    JournalPage(art);
    Random r(1794);
    Mask ink = art.NewMask();
    // Drowning roofs: gables sinking in wavy water.
    for (double x : {30.0, 58.0, 118.0, 140.0}) Pen(ink, r, {{x - 10, 92}, {x, 80.0 + (x > 100 ? 6 : 0)}, {x + 10, 92}}, 0.8);
    for (double y = 92; y < 114; y += 5) {
        Polygon wave;
        for (double x = 16; x < 152; x += 4) wave.push_back({x, y + 1.2 * std::sin(x * 0.35 + y)});
        Pen(ink, r, wave, 0.6, 0.2);
    }
    // Hesper: a woman standing in a boat, the lantern held high.
    Pen(ink, r, {{64, 96}, {100, 96}, {96, 101}, {68, 101}, {64, 96}}, 0.8);
    Pen(ink, r, {{80, 96}, {76, 70}, {84, 46}, {92, 70}, {88, 96}}, 0.9);
    Pen(ink, r, {{84, 44}, {84, 38}}, 3.2);
    Pen(ink, r, {{86, 52}, {96, 36}, {98, 26}}, 0.9);
    Pen(ink, r, {{95, 26}, {101, 26}, {101, 16}, {95, 16}, {95, 26}}, 0.8);
    art.Paint(ink, PenInk);
    HatchShape(art, {{78, 70}, {90, 70}, {88, 94}, {80, 94}}, Hatch, 2.5);
    // Rays from the lantern.
    Mask rays = art.NewMask();
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        Pen(rays, r, {{98 + std::cos(a) * 8, 21 + std::sin(a) * 8}, {98 + std::cos(a) * 13, 21 + std::sin(a) * 13}}, 0.5);
    }
    art.Paint(rays, Wash);
    Border(art, PenInk);
}

void SketchThreeRoads(Inking& art) {
    JournalPage(art);
    Random r(1795);
    Mask ink = art.NewMask();
    // The mire's edge, the Stone in the middle, three roads wending to it.
    Polygon edge;
    for (int k = 0; k <= 40; ++k) {
        const double a = 2 * M_PI * k / 40;
        edge.push_back({84 + 62 * std::cos(a) * (1 + 0.08 * std::sin(a * 5)), 62 + 46 * std::sin(a) * (1 + 0.08 * std::sin(a * 3))});
    }
    Pen(ink, r, edge, 0.7);
    Pen(ink, r, {{82, 52}, {84, 44}, {87, 52}, {86, 64}, {82, 64}, {82, 52}}, 0.9);  // the Stone
    // Each road comes in from beyond the edge and wends to the Stone, drawn as a pair of pen
    // lines a road's width apart.
    const Polygon roads[] = {{{8, 72}, {24, 66}, {40, 70}, {54, 62}, {68, 66}, {80, 60}},
                             {{80, 2}, {86, 14}, {80, 24}, {87, 34}, {84, 43}},
                             {{154, 82}, {140, 72}, {124, 76}, {110, 66}, {98, 66}, {88, 60}}};
    for (const Polygon& road : roads)
        for (double side : {-1.3, 1.3}) {
            Polygon line;
            for (size_t k = 0; k < road.size(); ++k) {
                const Point a = road[k > 0 ? k - 1 : k], b = road[k + 1 < road.size() ? k + 1 : k];
                const double len = std::hypot(b.x - a.x, b.y - a.y);
                line.push_back({road[k].x - side * (b.y - a.y) / len, road[k].y + side * (b.x - a.x) / len});
            }
            Pen(ink, r, line, 0.7);
        }
    art.Paint(ink, PenInk);
    // Tree marks and reed hatching over the mire.
    Mask marks = art.NewMask();
    for (int k = 0; k < 30; ++k) {
        const double x = r.Uniform(34, 136), y = r.Uniform(26, 100);
        if (std::hypot(x - 84, y - 56) < 12) continue;
        Pen(marks, r, {{x - 1.5, y}, {x, y - 2.5}, {x + 1.5, y}}, 0.5, 0.15);
    }
    art.Paint(marks, Hatch);
    Border(art, PenInk);
}

void SketchThreeLights(Inking& art) {
    JournalPage(art);
    Random r(1796);
    Mask ink = art.NewMask();
    Polygon water;
    for (double x = 18; x < 152; x += 3) water.push_back({x, 86 + std::sin(x * 0.3)});
    Pen(ink, r, water, 0.6);
    const Point lights[] = {{46, 50}, {86, 40}, {124, 54}};
    for (int i = 0; i < 3; ++i) {
        const Point p = lights[i];
        Pen(ink, r, Ellipse(p.x, p.y, 6, 6), 0.8);
        if (i != 1) {  // the bobbing ones: wavy lines beneath
            for (int k = 0; k < 2; ++k) {
                Polygon wave;
                for (double x = -9; x <= 9; x += 1.5) wave.push_back({p.x + x, p.y + 11 + k * 4 + 1.4 * std::sin(x * 0.8)});
                Pen(ink, r, wave, 0.5, 0.15);
            }
        } else {  // the still one: a plumb line straight down
            Pen(ink, r, {{p.x, p.y + 8}, {p.x, p.y + 38}}, 0.5, 0.1);
        }
    }
    art.Paint(ink, PenInk);
    Mask glow = art.NewMask();
    for (const Point& p : lights) glow.Add(Ellipse(p.x, p.y, 4.5, 4.5));
    art.Paint(glow, Wash);
    Border(art, PenInk);
}

void SketchStone(Inking& art) {
    JournalPage(art);
    Random r(1797);
    Mask ink = art.NewMask();
    Pen(ink, r, {{20, 100}, {50, 92}, {110, 92}, {144, 100}}, 0.7);  // the knoll
    Pen(ink, r, {{66, 94}, {64, 40}, {72, 18}, {86, 14}, {96, 24}, {98, 60}, {100, 94}}, 1.0);  // the Stone
    Pen(ink, r, {{70, 94}, {74, 80}, {90, 80}, {94, 94}}, 0.8);  // the hearth hollow
    // A flame in the hearth, crossed out.
    Pen(ink, r, {{82, 92}, {79, 86}, {82, 80}, {85, 86}, {82, 92}}, 0.6);
    Pen(ink, r, {{74, 96}, {92, 76}}, 1.1);
    Pen(ink, r, {{74, 76}, {92, 96}}, 1.1);
    art.Paint(ink, PenInk);
    HatchShape(art, {{90, 24}, {96, 24}, {98, 92}, {92, 92}}, Hatch, 2.2);
    Border(art, PenInk);
}

// 1798: Ansel's chest with its brass letter-lock, the lid scratched.
void AnselsChest(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h * 0.7, Peat}, {h, Black}}, y, 0.4 * std::sin(x * 0.3)); });
    Glow(art, 0, h * 0.3, {{0, Ember}, {20, OchreDark}, {50, Peat}, {90, Black}}, {Black, Peat});
    Mask chest = art.NewMask();
    chest.Add(Rect(20, 44, 120, 92));
    chest.Add(Polygon{{18, 44}, {24, 26}, {116, 26}, {122, 44}});
    art.Paint(chest, PeatLight);
    art.PaintWith(chest, [](double x, double y, Ink ink) { return Frac(y / 4.5 + 0.1 * std::sin(x * 0.2)) < 0.18 ? Peat : ink; });
    RimLight(art, chest, -1, -0.5, 0.8, Amber);
    Mask bands = art.NewMask();
    bands.Add(Rect(18, 43, 122, 46));
    for (double x : {30.0, 106.0}) bands.Add(Rect(x, 26, x + 4, 92));
    art.Paint(bands, Black);
    // The letter-lock: a brass plate with six small wheels.
    art.Paint(Rect(53, 46, 87, 60), Brass);
    for (int k = 0; k < 6; ++k) art.Paint(Rect(55.5 + k * 5, 49, 58.5 + k * 5, 57), OchreDark);
    for (int k = 0; k < 6; ++k) art.Dot(56 + k * 5, 51, Gold);
    // Scratches on the lid, like words that cannot be read from here.
    Random r(1798);
    Mask scratch = art.NewMask();
    for (double y = 31; y < 41; y += 4.5)
        for (double x = 40 + r.Uniform(0, 6); x < 98; x += r.Uniform(8, 14)) scratch.Add(Stroke({{x, y}, {x + r.Uniform(3, 7), y + r.Uniform(-0.5, 0.5)}}, 0.5));
    art.Paint(scratch, Bone);
    (void)w;
    Border(art);
}

// 1800: the Reeve's men on the boardwalk at dawn: Hobb, Pell limping in grey, Kit with a chain.
void ReevesMen(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 92;
    Sky(art, {{0, Night}, {30, Violet}, {56, Rose}, {78, Amber}, {Water, Gold}}, Water);
    art.Paint(FarWood(0, w, Water, 8, 1800), Violet);
    Random r(1800);
    Mask trees = art.NewMask();
    AddAlder(trees, r, 18, Water + 2, 70, 34);
    AddWillow(trees, r, 204, Water + 2, 60, true);
    art.Paint(trees, Black);
    Reflect(art, Water, 1800);
    MistBand(art, Water + 3, 5, Mist, 1801, 0.3);
    // The boardwalk, coming towards us from the right.
    art.Paint(Polygon{{w, 104}, {w, 116}, {40, 124}, {40, 120}}, Black);
    for (double x = 50; x < w; x += 16) art.Paint(Rect(x, 120 - (x - 40) * 0.08, x + 2, h), Black);
    // Hobb in front, huge; Pell limping behind him; Kit last, the chain dragging.
    Mask men = art.NewMask();
    AddFigure(men, {82, 122, 58, 1.6, -0.02});
    AddFigure(men, {128, 118, 50, 1.15, 0.06, false, false, true});
    AddFigure(men, {168, 115, 38, 0.9, 0.04});
    men.Add(Stroke({{141, 96}, {147, 70}}, 1.6));  // Pell's rod
    art.Paint(men, Black);
    art.PaintWith(men, [](double x, double y, Ink ink) { return x > 66 && x < 100 && y > 74 && y < 108 ? Coat : x > 116 && x < 142 && y > 76 && y < 106 ? AlderDark : ink; });
    RimLight(art, men, 1, -0.3, 0.8, Gold);
    for (double y : {86.0, 92.0, 98.0}) art.Dot(82, static_cast<int>(y), Brass);  // Hobb's buttons
    // Kit's chain, hanging from her hand to the boards and dragging behind her: links big
    // enough to catch the light one by one.
    const Polygon chain{{172, 100}, {175, 108}, {178, 113}, {206, 112}};
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        const Point a = chain[i], b = chain[i + 1];
        const int links = std::max(2, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 2.8));
        for (int k = 0; k < links; ++k) {
            const double t = static_cast<double>(k) / links;
            const Point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            art.Paint(Ellipse(p.x, p.y, 1.6, 1.2), k % 2 ? Black : Brass);
            if (k % 2 == 0) art.Dot(static_cast<int>(p.x), static_cast<int>(p.y) - 1, Gold);
        }
    }
    Border(art);
}

// 1801: Kit on the jetty edge with her chain, looking straight at the viewer.
void KitOnTheJetty(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Sky(art, {{0, Pewter}, {60, DaySky}, {96, Bone}}, 96);
    art.Paint(FarWood(0, w, 96, 8, 1801), Sage);
    Reflect(art, 96, 1801, Slate);
    Person p = Scaled(CastKit(), 62, 62, 1.35);
    p.eyes = Eyes::Open, p.brows = Brows::Level, p.mouth = Mouth::Flat;
    DrawPerson(art, p);
    // The jetty boards she sits on, and the chain coiled in her lap.
    art.Paint(Rect(0, 128, w, 136), Peat);
    art.Paint(Rect(0, 128, w, 129.5), PeatLight);
    for (double x : {10.0, 104.0}) art.Paint(Rect(x, 136, x + 4, h), Peat);
    for (int k = 0; k < 16; ++k) {
        const double a = k * 0.8;
        art.Paint(Ellipse(62 + 12 * std::cos(a) * (1 - k / 40.0), 120 + 4 * std::sin(a), 1.4, 1.0), k % 2 ? OchreDark : Brass);
    }
    Border(art);
}

// 1802: inside the eel-store: barrels, nets, a narrow window barred with withy.
void EelStore(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return Frac(x / 4 + 0.1 * std::sin(y * 0.3)) < 0.25 ? Black : Shade; });
    // Grey light from the window falls across the floor.
    art.Paint(Rect(66, 18, 84, 58), Pewter);
    for (double x : {70.0, 75.0, 80.0}) art.Paint(Rect(x, 18, x + 1.2, 58), OchreDark);
    art.Paint(Polygon{{66, 58}, {84, 58}, {110, h}, {60, h}}, AlderDark);
    art.Paint(Rect(0, 100, w, h), Black);
    art.Paint(Polygon{{66, 100}, {92, 100}, {108, h}, {62, h}}, AlderDark);
    // Barrels.
    Mask barrels = art.NewMask();
    for (double x : {12.0, 38.0, 112.0}) {
        barrels.Add(Polygon{{x, 102}, {x + 2, 70}, {x + 20, 70}, {x + 22, 102}});
    }
    art.Paint(barrels, Peat);
    art.PaintWith(barrels, [](double, double y, Ink ink) { return Frac(y / 10) < 0.15 ? Black : ink; });
    RimLight(art, barrels, 1, -0.2, 0.8, Pewter);
    // A net hung on the wall in a sagging swag: a diamond mesh.
    Polygon swag{{94, 14}, {140, 14}};
    CubicTo(swag, {138, 40}, {128, 64}, {118, 66});
    CubicTo(swag, {108, 60}, {96, 40}, {94, 14});
    Mask net = art.NewMask();
    net.Add(swag);
    art.PaintWith(net, [](double x, double y, Ink ink) { return Frac((x + y) / 6) < 0.14 || Frac((x - y) / 6) < 0.14 ? OchreDark : ink; });
    art.Paint(Stroke({{92, 14}, {142, 14}}, 1.2), Peat);
    Border(art);
}

// 1804: a lode between hanging willows, the water high and brown, a punt on it.
void LodeAndWillows(Inking& art) {
    const double w = art.Width();
    constexpr double Water = 70;
    Sky(art, {{0, Pewter}, {40, DaySky}, {Water, DayHigh}}, Water);
    art.Paint(FarWood(0, w, Water, 6, 1804), Sage);
    Random r(1804);
    Mask left = art.NewMask(), right = art.NewMask();
    AddWillow(left, r, 30, Water + 4, 78, false);
    AddWillow(left, r, 64, Water + 2, 56, false);
    AddWillow(right, r, 182, Water + 4, 80, false);
    AddWillow(right, r, 150, Water + 2, 52, false);
    art.Paint(left, SageDark);
    art.Paint(right, SageDark);
    // The light from the open sky over the lode catches the curtains' inner sides in long
    // vertical cuts that thin out downwards.
    auto lit = [&](double x, double y, double inner) {
        const double toward = std::clamp(1 - std::abs(x - inner) / 40, 0.0, 1.0) * std::clamp(1.2 - (y - 10) / 70, 0.0, 1.0);
        return Frac(x / 3.2 + 0.15 * std::sin(y * 0.15)) < 0.5 * toward;
    };
    art.PaintWith(left, [&](double x, double y, Ink ink) { return lit(x, y, 84) ? Sage : ink; });
    art.PaintWith(right, [&](double x, double y, Ink ink) { return lit(x, y, 136) ? Sage : ink; });
    Reflect(art, Water, 1804, PeatLight);
    // High brown water: the sky's reflection takes the water's ochre, the willows' reflection
    // one flat light peat so that their curtains lie in it as masses rather than speckle.
    art.Shade([&](double, double y, Ink ink) {
        if (y <= Water) return ink;
        if (ink == Slate || ink == Pewter || ink == DaySky) return OchreDark;
        return ink == Reflected[Sage] || ink == Reflected[SageDark] ? PeatLight : ink;
    });
    // The punt, with its pole.
    art.Paint(Punt(84, 142, 97, 4), Black);
    art.Paint(Stroke({{84, 93}, {142, 93}}, 0.6), PeatLight);  // the gunwale catching the sky
    art.Paint(Stroke({{124, 93}, {132, 60}}, 1.0), Black);
    Border(art);
}

// 1805: a line of white survey pegs through pollard willows.
void SurveyPegs(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 56;
    Sky(art, {{0, Pewter}, {40, DaySky}, {Horizon, Bone}}, Horizon);
    art.Paint(FarWood(0, w, Horizon, 6, 1805), Sage);
    // Wet sedge to the horizon, its rows cut closer with distance.
    art.Shade([&](double x, double y, Ink ink) {
        if (y <= Horizon) return ink;
        const double z = 60 / (y - Horizon + 2);  // distance
        return Frac(z * 3 + 0.04 * std::sin(x * 0.3) + 0.05 * Noise(x / 9, 1805)) < 0.3 ? SageDark : Sage;
    });
    // Two rows of pollard willows and, between them, the pegs: twice as many as the trees,
    // running away from near the right of the middle to the vanishing point, nearer ones larger,
    // each white with a dark cap and a shadow so that the line reads to the horizon.
    Random r(1805);
    for (int i = 11; i >= 0; --i) {
        const double z = 1 + i * 0.45;  // 1 nearest
        const double y = Horizon + 62 / z, s = 1 / z;
        if (i % 2 == 0) {
            Mask trees = art.NewMask();
            AddWillow(trees, r, 100 - 82 * s, y, 66 * s, true);
            AddWillow(trees, r, 100 + 82 * s, y, 66 * s, true);
            art.Paint(trees, AlderDark);
            RimLight(art, trees, -1, -0.3, 0.6, Alder);
        }
        const double px = 100 + 30 * s, half = std::max(0.6, 2.4 * s), tall = std::max(2.5, 20 * s);
        art.Paint(Stroke({{px + half, y + 0.5}, {px + half + 6 * s, y + 0.5}}, std::max(0.6, 1.4 * s)), SageDark);  // shadow
        art.Paint(Rect(px - half, y - tall, px + half, y + std::max(0.6, 2 * s)), Bone);
        art.Paint(Rect(px - half, y - tall, px + half, y - tall + std::max(0.8, 3 * s)), Black);
    }
    MistBand(art, Horizon + 2, 5, Bone, 1806, 0.2);
    (void)h;
    Border(art);
}

// 1806: the reed-cutters' camp: reed stacks, a fire, old Brannock with a sickle.
void ReedCamp(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 100;
    Sky(art, {{0, Night}, {40, Violet}, {70, Plum}, {Ground, Rose}}, Ground);
    art.Paint(FarWood(0, w, Ground, 8, 1806), Violet);
    art.Paint(Rect(0, Ground, w, h), Black);
    // Firelight spread flat over the ground in cut rings.
    art.Shade([&](double x, double y, Ink ink) {
        if (y < Ground) return ink;
        const double d = std::hypot((x - 111) / 2.6, y - 107);
        return CutGradient({{0, Amber}, {4, Fire}, {8, Blood}, {13, Peat}, {20, Black}}, d, 0.4 * std::sin(x * 0.5), 2);
    });
    // Reed stacks: tall sheaves like tents.
    Mask stacks = art.NewMask();
    for (double x : {26.0, 52.0, 168.0}) stacks.Add(Polygon{{x - 14, Ground + 6}, {x - 3, Ground - 36}, {x + 3, Ground - 36}, {x + 14, Ground + 6}});
    art.Paint(stacks, OchreDark);
    art.PaintWith(stacks, [](double x, double, Ink ink) { return Frac(x / 2) < 0.35 ? Peat : ink; });
    RimLight(art, stacks, 1, 0, 0.8, Amber);
    // The fire.
    Mask fire = art.NewMask();
    for (int k = 0; k < 5; ++k) fire.Add(Taper({{105.0 + k * 3, 110}, {106.0 + k * 3 + (k % 2 ? 2 : -2), 100.0 - (k % 3) * 3}}, 2.6, 0.5));
    art.Paint(fire, Fire);
    art.Paint(Ellipse(112, 108, 4, 2), Gold);
    art.Paint(Taper({{100, 111}, {124, 109}}, 2.2, 2.2), Black);
    art.Paint(Taper({{102, 108}, {122, 112}}, 2.0, 2.0), Black);
    // Brannock, old and bent, a sickle in his hand.
    Mask man = art.NewMask();
    AddFigure(man, {140, 114, 54, 1.05, -0.18, true});
    man.Add(Taper({{142, 90}, {150, 80}, {148, 72}}, 3.6, 3));  // the arm raised, the sickle over his shoulder
    man.Add(Taper({{148, 73}, {150, 64}}, 1.6, 1.4));             // the sickle's handle
    art.Paint(man, Black);
    RimLight(art, man, -1, 0.2, 0.8, Amber);
    // The sickle's blade, a hooked crescent black against the dusk, its edge catching the fire.
    Polygon blade;
    for (int k = 0; k <= 12; ++k) blade.push_back({156 + 6 * std::cos(M_PI * (1 - 1.2 * k / 12)), 64 - 6 * std::sin(M_PI * (1 - 1.2 * k / 12))});
    Mask steel = art.NewMask();
    steel.Add(Taper(blade, 2, 0.6));
    art.Paint(steel, Black);
    RimLight(art, steel, -1, 0.3, 0.6, Gold);
    Border(art);
}

// 1808: the Wishing Stile hung with rags and ribbons where three paths meet.
void WishingStile(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 84;
    Sky(art, {{0, Night}, {34, Violet}, {60, Rose}, {Horizon, Amber}}, Horizon);
    art.Paint(FarWood(0, w, Horizon, 10, 1808), Violet);
    art.Paint(Rect(0, Horizon, w, h), Peat);
    // Three paths meeting at the stile.
    for (const Polygon& path : {Polygon{{90, 112}, {0, 140}, {0, h}, {70, h}}, Polygon{{90, 112}, {70, Horizon}, {82, Horizon}},
                                Polygon{{90, 112}, {w, 128}, {w, 146}}})
        art.Paint(path, PeatLight);
    Random r(1808);
    Mask willows = art.NewMask();
    AddWillow(willows, r, 26, Horizon + 10, 60, true);
    AddWillow(willows, r, 160, Horizon + 8, 54, true);
    art.Paint(willows, Black);
    // The stile: two posts, three rails, hung with rags and ribbons.
    Mask stile = art.NewMask();
    for (double x : {74.0, 106.0}) stile.Add(Rect(x, 70, x + 4, 120));
    for (double y : {80.0, 92.0, 104.0}) stile.Add(Rect(70, y, 114, y + 3));
    art.Paint(stile, Black);
    RimLight(art, stile, -0.5, -1, 0.6, Amber);
    const Ink rags[] = {Bone, Rose, Ochre, Mist, Sage, Pale};
    for (int k = 0; k < 14; ++k) {
        const double x = 72 + r.Uniform(0, 40), y = (k % 3 == 0 ? 83 : k % 3 == 1 ? 95 : 107);
        art.Paint(Taper({{x, y}, {x + r.Uniform(-1.5, 1.5), y + r.Uniform(5, 12)}}, 1.8, 1.0), rags[k % 6]);
    }
    Border(art);
}

// 1809: dusk over the withies: three lights, two bobbing, one hanging still.
void DuskWithies(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 70;
    Sky(art, {{0, Deep}, {24, Night}, {48, Violet}, {62, Plum}, {Water, Rose}}, Water);
    Random r(1809);
    Mask beds = art.NewMask();
    for (double x = 8; x < w; x += r.Uniform(20, 30)) AddWillow(beds, r, x, Water + 2, r.Uniform(18, 30), true);
    art.Paint(beds, Black);
    Reflect(art, Water, 1809);
    MarshLight(art, 56, 58, 3);
    MarshLight(art, 96, 50, 3);
    MarshLight(art, 142, 60, 3.4);
    for (double x : {56.0, 142.0}) {
        Polygon wave;
        for (int k = 0; k <= 12; ++k) wave.push_back({x - 10 + k * 0.8, (x < 100 ? 58 : 60) + 1.5 * std::sin(k * 0.9)});
        art.Paint(Stroke(wave, 0.5), LightDim);
    }
    for (double x : {56.0, 96.0, 142.0}) art.Paint(Rect(x - 0.5, 2 * Water - 56, x + 0.5, 2 * Water - 50), LightDim);
    (void)h;
    Border(art);
}

// 1810: a bog-oak stump carved with worn names, a still light above it.
void BogOakStump(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Ground = 112;
    Sky(art, {{0, Deep}, {60, Night}, {Ground, Violet}}, Ground);
    art.Paint(FarWood(0, w, Ground, 10, 1810), Shade);
    art.Paint(Rect(0, Ground, w, h), Black);
    MarshLight(art, 74, 34, 6);
    Mask stump = art.NewMask();
    stump.Add(Polygon{{40, Ground + 8}, {46, 70}, {52, 60}, {62, 66}, {70, 56}, {80, 64}, {92, 58}, {96, 72}, {102, Ground + 8}});
    art.Paint(stump, Black);
    art.PaintWith(stump, [](double x, double y, Ink ink) { return Frac(x / 3.5 + 0.3 * std::sin(y * 0.2)) < 0.2 ? Shade : ink; });
    RimLight(art, stump, 0, -1, 0.8, LightGold);
    // The carved names: short worn cuts in rows, grey in the black oak.
    Random r(1810);
    Mask cuts = art.NewMask();
    for (double y = 78; y < 112; y += 6)
        for (double x = 50 + r.Uniform(0, 4); x < 92; x += r.Uniform(7, 11)) cuts.Add(Stroke({{x, y}, {x + r.Uniform(3, 6), y}}, 1.1));
    art.Paint(cuts, AlderDark);
    Border(art);
}

}  // namespace

void AddScenes(std::vector<Recipe>& r) {
    AddScene(r, 1791, 200, 150, 8, "night sky, stilt houses, water, jetty, punt, Ansel slumped, lantern blazing", AnselInHisPunt);
    AddScene(r, 1792, 120, 160, 8, "dark, blue-white glow, the lantern large, your hands round it", LanternInYourHands);
    AddScene(r, 1793, 140, 200, 8, "reed walls in lamplight, window, bunk and chest, table, journal, lamp, ladder, eel-traps", AnselsHut);
    AddScene(r, 1794, 160, 120, 4, "journal page, drowning roofs, Hesper in a boat with the lantern high", SketchHesper);
    AddScene(r, 1795, 160, 120, 4, "journal page, the mire's edge, the Stone, three roads", SketchThreeRoads);
    AddScene(r, 1796, 160, 120, 4, "journal page, water line, three lights: two wavy, one plumb-still", SketchThreeLights);
    AddScene(r, 1797, 160, 120, 4, "journal page, knoll, the Stone, its hearth, a crossed-out flame", SketchStone);
    AddScene(r, 1798, 140, 100, 8, "dark hut, lamplight left, the chest, bands, letter-lock, scratched lid", AnselsChest);
    AddScene(r, 1800, 220, 140, 8, "dawn sky, far wood, alder and pollard willow, water, boardwalk, Hobb, Pell, Kit and chain", ReevesMen);
    AddScene(r, 1801, 120, 160, 8, "misty day, water, Kit facing us, jetty boards, chain in her lap", KitOnTheJetty);
    AddScene(r, 1802, 150, 120, 8, "plank walls, barred window, grey light, barrels, nets", EelStore);
    AddScene(r, 1804, 220, 120, 8, "day sky, hanging willows both banks, high brown water, punt", LodeAndWillows);
    AddScene(r, 1805, 200, 120, 8, "day sky, sedge, pollard willows in two rows, white survey pegs, mist", SurveyPegs);
    AddScene(r, 1806, 200, 130, 8, "dusk, reed stacks, fire, Brannock bent with a sickle", ReedCamp);
    AddScene(r, 1808, 180, 150, 8, "dusk, three paths, pollard willows, the stile hung with rags", WishingStile);
    AddScene(r, 1809, 200, 120, 8, "dusk sky, withy beds, water, three lights: two bobbing, one still", DuskWithies);
    AddScene(r, 1810, 140, 140, 8, "night, the carved bog-oak stump, a still light above", BogOakStump);
}

}  // namespace shellart
