// The scene pictures of the three roads, in story order: the Old Road to the Heronry and the
// Drowned Ford, and Brackwater.
#include <algorithm>
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"
#include "scene_parts.h"

namespace shellart {

namespace {

// 1799: Tinder lying in the hut doorway, his grey muzzle on his paws.
void TinderInTheDoorway(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return Frac(x / 3 + 0.2 * std::sin(y * 0.2)) < 0.3 ? Black : Peat; });
    // The doorway: the grey morning outside, the landing's boards running out to the water.
    art.PaintWith([&] {
        Mask m = art.NewMask();
        m.Add(Rect(24, 8, 126, 100));
        return m;
    }(), [](double x, double y, Ink) {
        if (y > 70) return Frac((y - 70) / 5) < 0.25 ? OchreDark : Ochre;
        return CutGradient({{8, Pewter}, {50, DaySky}, {64, Bone}, {70, Sage}}, y, 0.4 * std::sin(x * 0.2));
    });
    art.Paint(Rect(0, 100, w, h), Peat);
    art.Shade([&](double, double y, Ink ink) { return y > 100 && Frac(y / 4) < 0.2 ? Black : ink; });
    // Tinder, lying along the threshold: the deep chest and the rounded haunch with the waist
    // tucked between, the hind leg folded along the boards, his head down on his forepaws.
    Mask dog = art.NewMask();
    dog.Add(Ellipse(68, 91, 13, 7.5));                                   // chest and ribs
    dog.Add(Polygon{{68, 84}, {90, 88}, {104, 84}, {104, 98}, {68, 98}});  // the tucked waist
    dog.Add(Ellipse(108, 89, 12, 9));                                    // the haunch
    dog.Add(Taper({{106, 95}, {96, 97.5}, {88, 98}}, 4, 2.4));            // the folded hind leg
    dog.Add(Taper({{118, 92}, {130, 95}, {136, 98}}, 2.4, 1));            // the whip tail
    dog.Add(Taper({{58, 90}, {50, 91}}, 8, 6.5));                         // the neck, laid low
    dog.Add(Ellipse(47, 92, 6.5, 4.5));                                  // the head
    dog.Add(Polygon{{44, 90}, {30, 93}, {28, 96.5}, {46, 96.5}});         // the long muzzle
    dog.Add(Taper({{60, 97}, {30, 99}}, 3, 2.6));                         // the forepaws out in front
    dog.Add(Taper({{50, 89}, {55, 85}, {58, 88}}, 2.6, 1.4));             // the ear, torn at the tip
    art.Paint(dog, Black);
    art.PaintWith(dog, [](double x, double y, Ink ink) { return Frac((x * 0.3 + y) / 3) < 0.22 ? AlderDark : ink; });
    RimLight(art, dog, 0, -1, 0.8, Bone);
    art.Paint(Polygon{{38, 92}, {29, 93}, {28, 96}, {38, 96}}, Bone);
    art.Dot(43, 91, Pale);
    Border(art);
}

// 1811: Orm's Gate: two bog-oak posts, carved with a woman holding a light and a shouting man.
void OrmsGate(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 150;
    Sky(art, {{0, Pewter}, {80, DaySky}, {Water, Bone}}, Water);
    Random r(1811);
    Mask wood = art.NewMask();
    for (double x = 0; x < w; x += 26) AddAlder(wood, r, x + r.Uniform(-4, 4), Water + 2, r.Uniform(50, 80), 30);
    art.Paint(wood, Alder);
    Reflect(art, Water, 1811, Slate);
    MistBand(art, Water - 6, 10, Bone, 1812, 0.2);
    // The road's timbers going off between the posts.
    art.Paint(Polygon{{70, h}, {84, Water + 2}, {96, Water + 2}, {112, h}}, Peat);
    for (double y = Water + 6; y < h; y += 6) art.Paint(Rect(60, y, 122, y + 1.2), Black);
    // The two posts, black with age, their carvings lit.
    for (double x : {46.0, 134.0}) {
        Mask post = art.NewMask();
        post.Add(Polygon{{x - 12, h}, {x - 11, 30}, {x - 6, 22}, {x + 6, 22}, {x + 11, 30}, {x + 12, h}});
        art.Paint(post, Black);
        art.PaintWith(post, [](double px, double py, Ink ink) { return Frac(px / 3 + 0.2 * std::sin(py * 0.1)) < 0.18 ? Shade : ink; });
        RimLight(art, post, -1, -0.2, 0.8, Alder);
    }
    // The woman holding up a light (left post): a carved figure cut in grey, the light in Bone.
    Mask cut = art.NewMask();
    AddFigure(cut, {46, 120, 80, 0.8, 0, false, true});
    cut.Add(Taper({{42, 58}, {38, 44}, {38, 36}}, 2.4, 2));
    art.Paint(cut, AlderDark);
    art.Paint(Ellipse(38, 33, 3.4, 3.4), Bone);
    // The shouting man (right post): arms flung up, mouth a dark hole.
    Mask man = art.NewMask();
    AddFigure(man, {134, 120, 80, 0.9});
    man.Add(Taper({{128, 60}, {122, 44}, {120, 34}}, 2.6, 2));
    man.Add(Taper({{140, 60}, {146, 44}, {148, 34}}, 2.6, 2));
    art.Paint(man, AlderDark);
    art.Paint(Ellipse(134, 48, 1.6, 2.2), Black);
    Border(art);
}

// 1812: the Old Road: split-oak timbers running straight through alder carr over black water.
void OldRoad(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 46;
    Sky(art, {{0, Pewter}, {30, DaySky}, {Horizon, Bone}}, Horizon);
    Random r(1812);
    Mask far = art.NewMask(), near = art.NewMask();
    for (double x = 0; x < w; x += r.Uniform(12, 20)) AddAlder(far, r, x, Horizon + 1, r.Uniform(16, 26), 12);
    art.Paint(far, Alder);
    for (double x : {14.0, 40.0, 180.0, 208.0}) AddAlder(near, r, x, Horizon + 8, r.Uniform(50, 70), 28);
    art.Paint(near, Black);
    Reflect(art, Horizon, 1813);
    // The causeway: timbers laid across, converging to the horizon.
    Mask road = art.NewMask();
    road.Add(Polygon{{60, h}, {104, Horizon + 1}, {116, Horizon + 1}, {160, h}});
    art.Paint(road, PeatLight);
    art.PaintWith(road, [&](double, double y, Ink ink) {
        const double z = 40 / (y - Horizon + 1);
        return Frac(z * 2) < 0.25 ? Black : ink;
    });
    RimLight(art, road, 0, -1, 0.6, Ochre);
    Border(art);
}

// 1813: the man in the peat: a brown curled body in a cut bank, a bronze key in his fist.
void ManInThePeat(Inking& art) {
    const double w = art.Width(), h = art.Height();
    // The cut face of the peat: bands of brown cut by the spade.
    art.Shade([&](double x, double y, Ink) {
        const Ink band = CutGradient({{0, PeatLight}, {40, Peat}, {h, Black}}, y, 1.2 * std::sin(x * 0.05), 5);
        return Frac(x / 9) < 0.06 ? Black : band;
    });
    art.Paint(Rect(0, 0, w, 10), Sage);
    for (double x = 2; x < w; x += 3) art.Paint(Taper({{x, 10}, {x + 1, 4}}, 1.2, 0.5), SageDark);
    // The man, curled on his side, knees drawn up, skin dark as the peat, a hide cap.
    Mask body = art.NewMask();
    body.Add(Ellipse(66, 52, 8, 9));                                         // head
    body.Add(Taper({{74, 56}, {92, 58}, {112, 56}}, 15, 16));                // back and hips
    body.Add(Taper({{110, 60}, {98, 68}, {86, 72}}, 11, 9));                 // thigh, knee forward
    body.Add(Taper({{86, 72}, {100, 78}, {116, 78}}, 8, 6));                 // shin tucked back
    body.Add(Taper({{80, 58}, {74, 64}, {70, 66}}, 6, 5));                   // the arm to his chin
    art.Paint(body, OchreDark);
    // Modelled in cut lines that follow the curl, lit from the open sky above and thickening
    // into shadow underneath, in place of an all-over stipple.
    art.PaintWith(body, [](double x, double y, Ink ink) {
        const double dark = std::clamp((y - 52) / 26, 0.0, 1.0);
        return Frac(y / 2.6 + 0.25 * std::sin(x * 0.15)) < 0.1 + 0.75 * dark ? Peat : ink;
    });
    RimLight(art, body, 0, -1, 0.8, Ochre);
    art.Paint(Ellipse(66, 45, 7.5, 4), Black);
    art.Dot(60, 53, Peat);  // the closed eye
    // The bronze key in his fist.
    art.Paint(Ellipse(69, 67, 3.2, 2.8), Peat);
    art.Paint(Rect(54, 67, 66, 68.6), Brass);
    art.Paint(Rect(55, 68.6, 56.5, 71), Brass);
    art.Paint(Stroke(Ellipse(52, 67.8, 2, 2), 0.9), Gold);
    Border(art);
}

// 1814: the Heronry: reed huts on tall alder stilts above a mere, the ladders drawn up.
void Heronry(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 130;
    Sky(art, {{0, Night}, {40, Violet}, {90, Rose}, {Water, Amber}}, Water);
    art.Paint(FarWood(0, w, Water, 8, 1814), Violet);
    Mask huts = art.NewMask();
    const double xs[] = {30, 80, 134, 186};
    const double floors[] = {62, 48, 56, 66};
    for (int i = 0; i < 4; ++i) {
        const double x = xs[i], f = floors[i];
        huts.Add(Polygon{{x - 16, f}, {x - 2, f - 26}, {x + 2, f - 26}, {x + 16, f}});  // reed cone
        huts.Add(Rect(x - 14, f, x + 14, f + 4));
        for (double lx : {x - 12, x - 3, x + 6, x + 12}) huts.Add(Taper({{lx, f + 4}, {lx + (lx - x) * 0.1, Water + 2}}, 2, 2.4));
        huts.Add(Stroke({{x + 14, f + 3}, {x + 22, f + 14}}, 0.8));  // the drawn-up ladder hangs short
    }
    huts.Add(Stroke({{48, 58}, {60, 52}}, 0.8));  // walkways between
    huts.Add(Stroke({{96, 50}, {118, 54}}, 0.8));
    art.Paint(huts, Black);
    RimLight(art, huts, 1, -0.3, 0.7, Amber);
    art.Paint(Rect(84, 40, 87, 43), Amber);  // a lit doorway
    // A heron standing in the shallows.
    Mask heron = art.NewMask();
    heron.Add(Ellipse(150, 116, 5, 3));
    heron.Add(Taper({{146, 114}, {143, 106}, {145, 102}}, 1.4, 1.2));
    heron.Add(Taper({{145, 102}, {139, 103}}, 1.2, 0.4));
    heron.Add(Stroke({{150, 118}, {150, 130}}, 0.6));
    heron.Add(Stroke({{152, 118}, {153, 130}}, 0.6));
    art.Paint(heron, Black);
    Reflect(art, Water, 1814);
    (void)h;
    Border(art);
}

// 1816: the Sinking Meadows: bright moss and cotton-grass to the horizon, one tussock path.
void SinkingMeadows(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Horizon = 40;
    Sky(art, {{0, DaySky}, {30, DayHigh}, {Horizon, Bone}}, Horizon);
    art.Paint(FarWood(0, w, Horizon, 4, 1816), Sage);
    art.Shade([&](double x, double y, Ink ink) {
        if (y <= Horizon) return ink;
        const double z = 50 / (y - Horizon + 2);
        return Frac(z * 2.5 + 0.1 * std::sin(x * 0.1)) < 0.35 ? Sage : Moss;
    });
    // The tussock path: dark hummocks at a stride's spacing wending away, each separate to the
    // horizon, the near ones bristling with sedge.
    Mask tussocks = art.NewMask();
    for (int i = 0; i < 18; ++i) {
        const double t = i / 17.0, z = 1 + t * 11;
        const double x = 104 + 46 * std::sin(1.2 + t * 6) / z, y = Horizon + 66 / z;
        tussocks.Add(Ellipse(x, y, 8 / z + 0.8, 3 / z + 0.6));
        if (z < 4)
            for (int k = -2; k <= 2; ++k)
                tussocks.Add(Taper({{x + k * 2.2 / z, y - 1.5 / z}, {x + k * 4 / z, y - 8 / z}}, 1.6 / z + 0.3, 0.4));
    }
    art.Paint(tussocks, SageDark);
    RimLight(art, tussocks, 0, -1, 0.5, Sage);
    // Cotton-grass: white tufts.
    Random r(1816);
    for (int i = 0; i < 70; ++i) {
        const double y = r.Uniform(Horizon + 3, h - 3), x = r.Uniform(3, w - 3);
        art.Dot(static_cast<int>(x), static_cast<int>(y), Bone);
        if (y > 80) art.Dot(static_cast<int>(x), static_cast<int>(y) + 1, Pale);
    }
    Border(art);
}

// 1817: the Drowned Ford at dusk: the road diving under black water, a dry knoll beside it.
void DrownedFord(Inking& art) {
    const double w = art.Width(), h = art.Height();
    constexpr double Water = 76;
    Sky(art, {{0, Night}, {30, Violet}, {56, Rose}, {Water, Ember}}, Water);
    Random r(1817);
    Mask trees = art.NewMask();
    AddAlder(trees, r, 150, Water - 12, 44, 26);
    AddAlder(trees, r, 176, Water - 10, 36, 20);
    trees.Add(Ellipse(160, Water, 44, 14));  // the knoll
    art.Paint(FarWood(0, w, Water, 6, 1817), Violet);
    art.Paint(trees, Black);
    Reflect(art, Water, 1817);
    // The road runs down into the water and is gone.
    Mask road = art.NewMask();
    road.Add(Polygon{{20, h}, {62, Water + 14}, {74, Water + 14}, {70, h}});
    art.Paint(road, Peat);
    art.PaintWith(road, [](double, double y, Ink ink) { return Frac(y / 5) < 0.25 ? Black : ink; });
    art.Paint(Rect(56, Water + 13, 80, Water + 14.2), Rose);  // where the water takes it
    Border(art);
}

// 1819: Brackwater wool market: pens, stalls, a young Lampsister preaching on the steps.
void WoolMarket(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Sky(art, {{0, Pewter}, {40, DaySky}, {60, DayHigh}}, 60);
    // The town behind: gables and the church tower.
    Mask town = art.NewMask();
    for (double x = 0; x < w; x += 22) town.Add(Polygon{{x, 74}, {x, 50}, {x + 11, 38}, {x + 22, 50}, {x + 22, 74}});
    art.Paint(town, Alder);
    art.Paint(Rect(150, 14, 168, 74), Shade);  // the Church of the Ford's tower, dark behind Wynn
    art.Paint(Polygon{{148, 14}, {159, 2}, {170, 14}}, Shade);
    for (double x = 6; x < w; x += 22) art.Paint(Rect(x, 56, x + 4, 62), AlderDark);
    art.Paint(Rect(0, 74, w, h), Bone);
    art.Shade([&](double x, double y, Ink ink) { return y > 74 && Frac(y / 5 + 0.1 * std::sin(x)) < 0.15 ? Pewter : ink; });
    // The steps on the right, Wynn on them in grey, a small crowd below.
    art.Paint(Rect(140, 96, w, 104), AlderDark);
    art.Paint(Rect(150, 88, w, 96), Alder);
    Mask wynn = art.NewMask();
    // In her sheet's grey habit and lighter novice's veil, the day's light along her raised
    // side and a dark edge on the other so that she stands off the tower and the gables.
    AddFigure(wynn, {158, 88, 48, 0.9, 0, false, true});
    wynn.Add(Taper({{154, 62}, {146, 52}, {144, 46}}, 2.4, 1.8));  // an arm raised as she preaches
    art.Paint(wynn, Alder);
    RimLight(art, wynn, 1, 0, 0.7, Black);
    RimLight(art, wynn, -1, -0.3, 0.9, Bone);
    art.Paint(Ellipse(158, 47, 5.4, 6), Pewter);   // the veil
    art.Paint(Ellipse(158, 48, 4.4, 4.8), Bone);   // its band round her face
    art.Paint(Ellipse(158, 49.5, 2.6, 3), Ember);
    Mask crowd = art.NewMask();
    Random r(1819);
    for (int i = 0; i < 7; ++i) AddFigure(crowd, {96.0 + i * 8 + r.Uniform(-2, 2), 124 + r.Uniform(-3, 3), r.Uniform(28, 34), 1, 0, r.Uniform(0, 1) < 0.4});
    art.Paint(crowd, Peat);
    // Sheep pens on the left: trampled mud inside the hurdles, the sheep white on it with black
    // faces and legs, one row behind the other.
    art.Paint(Rect(6, 104, 88, 126), PeatLight);
    art.Shade([&](double x, double y, Ink ink) { return ink == PeatLight && Frac(y / 3 + 0.2 * std::sin(x * 0.7)) < 0.2 ? Peat : ink; });
    Mask pens = art.NewMask();
    for (double x = 8; x < 86; x += 14) pens.Add(Rect(x, 104, x + 1.4, 126));
    pens.Add(Rect(6, 108, 88, 109.4));
    pens.Add(Rect(6, 118, 88, 119.4));
    art.Paint(pens, Peat);
    Mask sheep = art.NewMask(), faces = art.NewMask();
    for (int row = 0; row < 2; ++row)
        for (double x = 14 + row * 6; x < 84; x += 13) {
            const double y = 112 + row * 9, dir = (static_cast<int>(x) / 13 + row) % 2 ? 1 : -1;
            sheep.Add(Ellipse(x, y, 5, 3.2));
            faces.Add(Ellipse(x + dir * 5.5, y - 1, 1.8, 1.5));
            for (double lx : {x - 3, x + 2.4}) faces.Add(Rect(lx, y + 2.5, lx + 0.8, y + 5));
        }
    art.Paint(sheep, Bone);
    art.Paint(faces, Black);
    Border(art);
}

// 1820: a page of the Brackwater register in brown ink, names in two columns.
void RegisterPage(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) {
        const double edge = std::min({x, y, w - x, h - y});
        return static_cast<Ink>(edge < 3 ? 11 : Noise2(x / 18, y / 18, 1820) > 0.84 ? 14 : 15);
    });
    Random r(1820);
    Mask rules = art.NewMask(), names = art.NewMask();
    rules.Add(Rect(w / 2 - 0.5, 16, w / 2 + 0.5, h - 10));
    rules.Add(Rect(10, 16, w - 10, 17));
    for (double y = 24; y < h - 12; y += 8.5) {
        for (double x0 : {14.0, w / 2 + 6}) {
            double x = x0;
            const double end = x0 + w / 2 - 24 - r.Uniform(0, 16);
            while (x < end) {
                const double len = r.Uniform(8, 18);
                Polygon word{{x, y}};
                for (double px = x; px < std::min(x + len, end); px += r.Uniform(1.6, 2.6))
                    word.push_back({px + 0.8, y - (r.Uniform(0, 1) < 0.2 ? 4.5 : 2.6)}), word.push_back({px + 1.5, y});
                Pen(names, r, word, 0.6, 0.15);
                x += len + 3;
            }
        }
    }
    art.Paint(rules, static_cast<Ink>(8));
    art.Paint(names, PenInk);
    // A heading band: a thicker stroke and a flourish, no readable letters.
    Mask head = art.NewMask();
    Pen(head, r, {{40, 10}, {70, 9}, {90, 11}, {120, 9}}, 1.2);
    art.Paint(head, PenInk);
    Border(art, PenInk);
}

// 1821: the surveyor's office: an outside stair over the saddler's, a shuttered window lit.
void SurveyorsOffice(Inking& art) {
    const double h = art.Height();
    Sky(art, {{0, Deep}, {60, Night}, {h, Violet}}, h);
    Stars(art, 1821, 50, 10);
    Mask house = art.NewMask();
    house.Add(Polygon{{10, h}, {10, 54}, {70, 14}, {140, 54}, {140, h}});
    art.Paint(house, Black);
    art.PaintWith(house, [](double x, double y, Ink ink) { return Frac(y / 6) < 0.12 && x > 14 ? Shade : ink; });
    // The stair climbing the outside wall to the upper door.
    Mask stair = art.NewMask();
    for (int k = 0; k < 10; ++k) stair.Add(Rect(92 - k * 6, 160 - k * 8, 104 - k * 6, 162 - k * 8));
    stair.Add(Taper({{104, 162}, {44, 82}}, 1.4, 1.4));
    art.Paint(stair, AlderDark);
    art.Paint(Rect(30, 62, 46, 84), Peat);  // the upper door
    // The shuttered window, lamplight in the cracks.
    art.Paint(Rect(86, 70, 118, 96), Peat);
    for (double x : {89.0, 96.0, 103.0, 110.0}) art.Paint(Rect(x, 72, x + 1.2, 94), Amber);
    art.Paint(Rect(101.6, 70, 102.6, 96), Gold);
    Glow(art, 102, 83, {{0, Amber}, {20, Plum}, {30, Night}}, {Night, Deep});
    // The saddler's below: a hanging sign with a saddle shape.
    art.Paint(Stroke({{120, 110}, {134, 110}}, 1), AlderDark);
    art.Paint(Polygon{{122, 112}, {132, 112}, {134, 120}, {120, 120}}, PeatLight);
    Border(art);
}

}  // namespace

void AddRoadScenes(std::vector<Recipe>& r) {
    AddScene(r, 1799, 150, 110, 8, "hut wall, doorway on a grey morning, boards, Tinder lying along the threshold", TinderInTheDoorway);
    AddScene(r, 1811, 180, 200, 8, "misty day, alder carr, water, the road's timbers, two carved bog-oak posts", OrmsGate);
    AddScene(r, 1812, 220, 110, 8, "day sky, far and near alders, water, the split-oak causeway to the horizon", OldRoad);
    AddScene(r, 1813, 200, 100, 8, "cut peat face, sedge above, the curled man, the bronze key", ManInThePeat);
    AddScene(r, 1814, 220, 180, 8, "dusk, far wood, reed huts on alder stilts, a heron, the mere", Heronry);
    AddScene(r, 1816, 220, 110, 8, "day sky, bright moss to the horizon, the tussock path, cotton-grass", SinkingMeadows);
    AddScene(r, 1817, 200, 140, 8, "dusk, knoll with alders, water, the road diving under it", DrownedFord);
    AddScene(r, 1819, 220, 140, 8, "day, gables and tower, square, sheep pens, crowd, Wynn on the steps", WoolMarket);
    AddScene(r, 1820, 160, 200, 4, "register page, ruled columns, names in two columns, heading flourish", RegisterPage);
    AddScene(r, 1821, 150, 170, 8, "night, the house, the outside stair, the lit shutters, the saddler's sign", SurveyorsOffice);
}

}  // namespace shellart
