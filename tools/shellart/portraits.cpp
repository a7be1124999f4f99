// The portraits: the grown-ups of the mire, each from the cast, in their own place and light,
// and the cast sheet that shows everyone side by side for checking that they stay the same.
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"

namespace shellart {

namespace {

// A dark room or night behind a person, warmed from the lantern's side.
void Ground(Inking& art, Ink top, Ink mid, Ink glowInk, Ink glowMid) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, top}, {h * 0.6, mid}, {h, top}}, y, 0.5 * std::sin(x * 0.2)); });
    Glow(art, 0, h * 0.85, {{0, glowInk}, {w * 0.35, glowMid}, {w * 0.8, mid}, {w * 1.1, top}}, {top, mid});
}

void Sedge(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Ground(art, Black, Peat, Ember, OchreDark);
    // Her peat fire, low on the left, and its smoke.
    Glow(art, 22, h - 14, {{0, Amber}, {5, Fire}, {10, Blood}, {22, Peat}}, {Black, Peat, OchreDark});
    Mask fire = art.NewMask();
    for (int k = 0; k < 5; ++k) fire.Add(Taper({{14.0 + k * 4, h - 6}, {15.0 + k * 4 + (k % 2 ? 2 : -2), h - 16 - (k % 3) * 4}}, 3.2, 0.6));
    art.Paint(fire, Fire);
    art.Paint(Rect(8, h - 6, 40, h - 2), Black);
    Person p = Scaled(CastSedge(), 70, 66, 1.6);
    p.mouth = Mouth::Set;
    p.brows = Brows::Level;
    DrawPerson(art, p);
    // The heron-feather shawl: long grey points over her shoulders, lit at the fire's side.
    Random r(1815);
    Mask feathers = art.NewMask();
    for (int k = 0; k < 22; ++k) {
        const double a = M_PI * (0.15 + 0.7 * k / 21.0);
        const Point from{70 + std::cos(a) * 26, 88 + std::sin(a) * 4};
        feathers.Add(Taper({from, {from.x + std::cos(a) * 18 + r.Uniform(-3, 3), from.y + 26 + r.Uniform(0, 16)}}, 3.6, 0.6));
    }
    art.Paint(feathers, Alder);
    art.PaintWith(feathers, [](double x, double y, Ink ink) { return Frac((x + y * 0.5) / 3) < 0.3 ? AlderDark : ink; });
    RimLight(art, feathers, -1, 0.2, 0.8, Amber);
    (void)w;
    Border(art);
}

void Agathe(Inking& art) {
    const double h = art.Height();
    Ground(art, Deep, Night, Amber, Plum);
    // Her tall lamp: a pole on the left with a bright flame in a glass.
    Glow(art, 24, 36, {{0, Pale}, {4, Gold}, {9, Amber}, {22, Plum}, {40, Night}}, {Deep, Night, Plum});
    art.Paint(Rect(22.5, 44, 25.5, h), Black);
    art.Paint(Polygon{{18, 44}, {30, 44}, {28, 28}, {20, 28}}, Black);
    art.Paint(Polygon{{20, 42}, {28, 42}, {26.5, 30}, {21.5, 30}}, Gold);
    art.Paint(Ellipse(24, 37, 1.6, 3), Pale);
    Person p = Scaled(CastAgathe(), 66, 70, 1.5);
    p.eyes = Eyes::Open;
    DrawPerson(art, p);
    art.Paint(Ellipse(28, 112, 5, 6), Black);  // her hand on the pole
    Border(art);
}

void Pell(Inking& art) {
    const double w = art.Width(), h = art.Height();
    // Smoke from the burning reeds: grey banks with a red glow low behind.
    art.Shade([&](double x, double y, Ink) {
        return CutGradient({{0, AlderDark}, {h * 0.45, Alder}, {h * 0.8, Rose}, {h, Fire}}, y, 3 * Noise(x / 12, 1847) - 1.5, 5);
    });
    MistBand(art, h * 0.35, 14, Pewter, 1848, 0.2);
    MistBand(art, h * 0.6, 10, Pewter, 1849, 0.2);
    // The survey rod, its cap gone: a bare split end.
    art.Paint(Stroke({{w - 22, h}, {w - 16, 14}}, 2.2), Peat);
    art.Paint(Stroke({{w - 16, 14}, {w - 15, 10}}, 1.2), PeatLight);
    Person p = Scaled(CastPell(), 58, 62, 1.45);
    p.eyes = Eyes::Narrow, p.brows = Brows::Level, p.mouth = Mouth::Smile;  // smiling with his mouth only
    p.tilt = 0.1;  // leaning on the good leg
    DrawPerson(art, p);
    art.Paint(Ellipse(w - 19, 98, 5, 6), Black);  // his hand on the rod
    RimLight(art,
             [&] {
                 Mask m = art.NewMask();
                 m.Add(Ellipse(w - 19, 98, 5, 6));
                 return m;
             }(),
             -1, 0.3, 0.8, Rose);
    Border(art);
}

void Reeve(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Ground(art, Black, Shade, Amber, Plum);
    // The hall: a tall stone arch and a window with its mullion, grey daylight gone.
    Mask stone = art.NewMask();
    stone.AddEvenOdd({Rect(110, 10, 170, h), Rect(118, 18, 162, h)});
    art.Paint(stone, AlderDark);
    art.Paint(Rect(124, 24, 156, 70), Slate);
    art.Paint(Rect(139, 24, 141, 70), AlderDark);
    art.Paint(Rect(124, 46, 156, 47.5), AlderDark);
    // His staff, taller than he is.
    art.Paint(Stroke({{40, h}, {42, 12}}, 2.4), Peat);
    art.Paint(Ellipse(42, 11, 3.2, 3.2), Brass);
    Person p = Scaled(CastReeve(), 82, 64, 1.45);
    p.eyes = Eyes::Down, p.brows = Brows::Worried, p.mouth = Mouth::Set;  // grey and tired
    DrawPerson(art, p);
    art.Paint(Ellipse(43, 112, 5, 6), Black);
    (void)w;
    Border(art);
}

void Ringer(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) { return CutGradient({{0, Black}, {h, Pool}}, y, 0.5 * std::sin(x * 0.2)); });
    // The tower stair winding up behind him.
    Mask steps = art.NewMask();
    for (int k = 0; k < 9; ++k) steps.Add(Rect(6 + k * 12, h - 14 - k * 16, 26 + k * 12, h - 10 - k * 16));
    art.Paint(steps, AlderDark);
    Person p = Scaled(CastRinger(), 60, 74, 1.45);
    p.mouth = Mouth::Flat, p.brows = Brows::Worried;
    DrawPerson(art, p);
    // His leather apron, and water running from him onto the steps.
    Mask apron = art.NewMask();
    apron.Add(Polygon{{42, 122}, {78, 122}, {84, h}, {36, h}});
    art.Paint(apron, LightDim);
    art.PaintWith(apron, [](double x, double y, Ink ink) { return Frac((x * 0.2 + y) / 4) < 0.2 ? Peat : ink; });
    RimLight(art, apron, -1, 0, 0.7, LightGold);
    Random r(1836);
    for (int k = 0; k < 16; ++k) {
        const double x = r.Uniform(30, 90), y = r.Uniform(110, h - 6);
        art.Paint(Rect(x, y, x + 0.6, y + r.Uniform(2, 6)), LightPale);
    }
    MarshLight(art, w - 14, 20, 4);
    Border(art);
}

void Goody(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Ground(art, Black, Peat, Amber, OchreDark);
    // Her door: a dark frame, warm light from inside behind her.
    art.Paint(Rect(18, 12, w - 18, h), Peat);
    art.Paint(Rect(24, 18, w - 24, h), Amber);
    art.PaintWith([&] {
        Mask m = art.NewMask();
        m.Add(Rect(24, 18, w - 24, h));
        return m;
    }(), [](double x, double y, Ink) { return Frac((y + 0.4 * std::sin(x)) / 4.5) < 0.2 ? Ember : Amber; });
    Person p = Scaled(CastGoody(), 60, 62, 1.45);
    p.eyes = Eyes::Open, p.brows = Brows::Level, p.mouth = Mouth::Set;
    p.hands = {{38, 116, 26, 142, 22, false}};  // her hand raised, holding out the bark
    DrawPerson(art, p);
    // Bitterbark in her hand: a bundle of pale curled strips standing up out of her fist, tied
    // with a twist, light against her dark shawl.
    Mask bark = art.NewMask();
    for (int k = 0; k < 5; ++k)
        bark.Add(Taper({{35.0 + k * 1.6, 116}, {34.0 + k * 2.2, 104}, {31.0 + k * 3.2, 93.0 + (k % 2) * 3}}, 1.8, 1.0));
    art.Paint(bark, Ochre);
    RimLight(art, bark, -1, -0.5, 0.6, Gold);
    art.Paint(Stroke({{34, 110}, {44, 110}}, 0.8), Black);
    Border(art);
}

void Nab(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Sky(art, {{0, Night}, {h * 0.5, Violet}, {h * 0.62, Haze}}, h * 0.62);
    art.Paint(FarWood(0, w, h * 0.62, 8, 1807), Shade);
    Reflect(art, h * 0.62, 1807);
    // The ferry rope across the water behind him.
    art.Paint(Stroke({{0, 70}, {w, 64}}, 1.0), Ochre);
    Person p = Scaled(CastNab(), 66, 70, 1.5);
    p.eyes = Eyes::Narrow, p.brows = Brows::Raised, p.mouth = Mouth::Set, p.tilt = 0.12;
    p.hands = {{92, 70, 112, 140, 114, false}};  // a hand cupped to his ear
    DrawPerson(art, p);
    // His pipe, with one ember in its bowl.
    art.Paint(Stroke({{60, 86}, {46, 92}}, 1.2), Black);
    art.Paint(Rect(42, 86, 47, 93), Black);
    art.Dot(44, 86, Fire);
    Border(art);
}

void Ansgar(Inking& art) {
    const double w = art.Width(), h = art.Height();
    Sky(art, {{0, Pewter}, {h * 0.6, DaySky}, {h * 0.7, Bone}}, h * 0.7);
    art.Paint(FarWood(0, w, h * 0.7, 10, 1818), Sage);
    Reflect(art, h * 0.7, 1818, Slate);
    art.Paint(Stroke({{96, h}, {92, 30}}, 2.4), Peat);  // his staff
    Person p = Scaled(CastAnsgar(), 56, 64, 1.45);
    p.eyes = Eyes::Open, p.brows = Brows::Raised, p.mouth = Mouth::Flat;
    DrawPerson(art, p);
    // The coat of woven reeds: its plaits cut across the ochre.
    art.Shade([](double x, double y, Ink ink) { return ink == Ochre && Frac((x * 0.6 + y) / 3) < 0.3 ? OchreDark : ink; });
    art.Paint(Ellipse(92, 100, 4.5, 5), Peat);
    Border(art);
}

}  // namespace

void AddPortraits(std::vector<Recipe>& r) {
    AddScene(r, 1803, 120, 150, 8, "dark lane, lit doorway, Goody Marsh in her shawl, bitterbark", Goody);
    AddScene(r, 1807, 140, 150, 8, "dusk water, ferry rope, Old Nab with his pipe, a hand to his ear", Nab);
    AddScene(r, 1815, 120, 160, 8, "peat-dark hut, fire low left, Sedge in her heron-feather shawl", Sedge);
    AddScene(r, 1818, 120, 170, 8, "misty day, far wood, Brother Ansgar in his reed coat with a staff", Ansgar);
    AddScene(r, 1822, 180, 160, 8, "dark hall, stone arch and window, the Reeve with his staff", Reeve);
    AddScene(r, 1836, 120, 180, 8, "tower dark, stair, the Ringer in green-gold, apron, running water", Ringer);
    AddScene(r, 1841, 120, 170, 8, "night, her tall lamp, Mother Agathe in grey habit and wimple", Agathe);
    AddScene(r, 1847, 130, 170, 8, "smoke over red fire-glow, Pell smiling with his capless rod", Pell);
}

std::vector<RgbImage> CastSheet() {
    std::vector<RgbImage> out;
    for (Person p : {CastAnsel(), CastKit(), CastMoth(), CastTamsin(), CastPell(), CastReeve(), CastHobb(), CastAgathe(), CastWynn(),
                     CastSedge(), CastRinger(), CastNab(), CastGoody(), CastAnsgar()}) {
        Inking art(72, 88);
        FaceGround(art, false);
        DrawPerson(art, p);
        Border(art);
        out.push_back(ToRgb(art.Resolve()));
    }
    return out;
}

}  // namespace shellart
