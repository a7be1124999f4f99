// The people of the book: the companions' faces (Kit, Moth, Tamsin, Tinder) and the
// portraits, all lantern-lit silhouettes with a rim of light. Expression is carried by pose,
// props and a few highlight pixels; the character sheets in docs/book/pictures.md say what
// makes each person the same from picture to picture.
#include <algorithm>
#include <cmath>

#include "book_pictures.h"
#include "kit.h"
#include "people.h"

namespace shellart {

// ---------------------------------------------------------------------------------------
// A head and shoulders, lit by a lantern low on the left

namespace {

// Head-local coordinates: u across the face (right positive), v down, from the head's
// centre, turned by the head's tilt.
struct HeadFrame {
    // Head centre in picture coordinates, and the head's turn in radians; every facial feature is
    // placed through this frame so that it turns with the head.
    double cx, cy, tilt;
    // Rotates the head-local offset (u, v) by tilt and adds it to the centre. With tilt 0, (3, 2)
    // lands at (cx+3, cy+2). Because y runs down, a positive tilt swings the across-face axis
    // downward, which turns the head clockwise on the page.
    Point At(double u, double v) const {
        const double c = std::cos(tilt), s = std::sin(tilt);
        return {cx + u * c - v * s, cy + u * s + v * c};
    }
    // Maps each vertex of a shape drawn in head-local coordinates through At, so a polygon built
    // around (0, 0) comes out placed and turned with the head.
    Polygon Shape(const Polygon& local) const {
        Polygon p;
        for (const Point& q : local) p.push_back(At(q.x, q.y));
        return p;
    }
    // The ellipse is built upright in head space and then turned, so ovals such as the skull and
    // ears tilt with the head rather than staying axis-aligned.
    Polygon Oval(double u, double v, double ru, double rv) const { return Shape(Ellipse(u, v, ru, rv)); }
};

// The lit face: warm at the lantern's side, falling into shade in cut lines.
std::vector<Stop> FaceStops(const Person& p, double rx) {
    // The checks run in order pale, drowned, blueLight, so a face that is both pale and drowned
    // takes the pale stops. Stops run from u = -rx (the lantern side, brightest) to the right
    // edge, scaled by the half-width so any head size gets the same fall of light.
    if (p.pale) return {{-rx, Pale}, {-rx * 0.3, Bone}, {rx * 0.3, Mist}, {rx * 0.9, Haze}};
    if (p.drowned) return {{-rx, LightPale}, {-rx * 0.2, LightGold}, {rx * 0.7, LightDim}};
    if (p.blueLight) return {{-rx, Bone}, {-rx * 0.45, Mist}, {rx * 0.05, Haze}, {rx * 0.55, Violet}, {rx * 0.95, Night}};
    return {{-rx, Gold}, {-rx * 0.45, Amber}, {rx * 0.05, Ember}, {rx * 0.55, Plum}, {rx * 0.95, Shade}};
}

}  // namespace

// Paints back to front: body and arms, hands, head, hair or headgear, jaw dressings, then features
// and marks. Later layers overwrite earlier ones, so this order is what lets the face sit over the
// neck and the eyes over the lit face.
void DrawPerson(Inking& art, const Person& p) {
    // The frame is built from the person's centre and tilt. Only the head and features go through
    // it; the body, arms and scarf use plain picture coordinates and stay upright.
    const HeadFrame f{p.x, p.y, p.tilt};
    // Half-sizes. With the default 24 x 30 head, rx = 12 and ry = 15.
    const double rx = p.headW / 2, ry = p.headH / 2;
    // A drowned person swaps the black key block for the lights' dim ink. The rim check tests
    // drowned first, then blueLight, then falls back to lamplight Gold.
    const Ink key = p.drowned ? LightDim : Black;
    const Ink rim = p.drowned ? LightPale : p.blueLight ? EmberBlue : Gold;

    // The body: neck and shoulders down to the bottom edge, in the key block.
    Mask body = art.NewMask();
    // The defaults (y 38, ry 15) give neckY 50.75 and shoulderY 58.25. Slump is added straight to
    // shoulderY, so positive values drop the shoulders and negative values raise them (Kit's
    // frightened -3).
    const double neckY = p.y + ry * 0.85, shoulderY = p.y + ry * 1.35 + p.slump;
    // Two pixels past the bottom edge, so the shoulder outline closes off-canvas and never shows a
    // bottom edge of its own.
    const double bottom = art.Height() + 2;
    body.Add(Rect(p.x - rx * 0.38, p.y + ry * 0.3, p.x + rx * 0.38, neckY + 4));
    // The outline starts off-canvas at bottom left, curves up the left shoulder into the neck,
    // crosses the neck and then mirrors down the right. The four pixels outward at the bottom let
    // the silhouette flare slightly past the shoulder line.
    Polygon shoulders{{p.x - p.shoulders / 2 - 4, bottom}, {p.x - p.shoulders / 2, shoulderY + 8}};
    CubicTo(shoulders, {p.x - p.shoulders / 2 + 2, shoulderY - 1}, {p.x - rx * 0.9, neckY + 1}, {p.x - rx * 0.3, neckY}, 8);
    shoulders.push_back({p.x + rx * 0.3, neckY});
    CubicTo(shoulders, {p.x + rx * 0.9, neckY + 1}, {p.x + p.shoulders / 2 - 2, shoulderY - 1}, {p.x + p.shoulders / 2, shoulderY + 8}, 8);
    shoulders.push_back({p.x + p.shoulders / 2 + 4, bottom});
    body.Add(shoulders);
    // Raised hands (Moth's signing, a hand up against the light).
    Mask hands = art.NewMask();
    // Each arm goes into the body mask, so it takes the coat ink and the body's rim. The palm goes
    // into a separate mask so that it can be inked as skin. Moth's {18, 56, 10, 72, 6, false} runs
    // the arm from (10, bottom) through the elbow at (6, 72) to just under a palm at (18, 56).
    for (const Hand& h : p.hands) {
        // The arm ends 5 pixels below the palm centre, so the palm ellipse covers the join.
        body.Add(Taper({{h.fromX, bottom}, {h.elbowX, h.elbowY}, {h.x, h.y + 5}}, 6, 4));
        hands.Add(Ellipse(h.x, h.y, 3.2, 4.2));
        if (h.flat) hands.Add(Rect(h.x - 4, h.y - 6, h.x + 4, h.y + 2));
        // Placing !h.flat in the loop condition skips the three finger strokes for a flat palm,
        // which gets the rectangle above instead. Spread fingers fan out slightly: the tips at
        // k*2.0 sit wider apart than the bases at k*1.6.
        for (int k = -1; k <= 1 && !h.flat; ++k) hands.Add(Taper({{h.x + k * 1.6, h.y - 2}, {h.x + k * 2.0, h.y - 6.5}}, 1.3, 1.0));
    }
    // The body is painted before the hands, so the palm overlays the end of the arm. The body's
    // ink is chosen from the drowned flag and coat.
    art.Paint(body, p.drowned ? key : p.coat);
    RimLight(art, body, -1, 0.3, 1.0, rim);
    // Hands are skin in the light: the face's warm ink with a rim, so that a sign reads.
    art.Paint(hands, p.drowned ? LightGold : p.blueLight ? Mist : Ember);
    RimLight(art, hands, -1, 0.3, 0.7, rim);

    // The head: a rounded oval with a firmer jaw.
    Mask head = art.NewMask();
    // The skull oval plus a trapezoid reaching ry*(0.95 + jaw) below centre form the head. Jaw 0.1
    // lengthens the chin by 1.5 pixels on a 30-tall head.
    Polygon skull = f.Oval(0, 0, rx, ry);
    head.Add(skull);
    head.Add(f.Shape({{-rx * 0.85, 0}, {rx * 0.85, 0}, {rx * 0.5, ry * (0.95 + p.jaw)}, {-rx * 0.5, ry * (0.95 + p.jaw)}}));
    head.Add(f.Oval(-rx * 0.98, ry * 0.05, rx * 0.14, ry * 0.2));  // ears
    head.Add(f.Oval(rx * 0.98, ry * 0.05, rx * 0.14, ry * 0.2));
    const std::vector<Stop> face = FaceStops(p, rx);
    // For each pixel, the head's rotation is undone with the transposed matrix to recover (u, v),
    // so the cut lines of light stay fixed to the face as it tilts. Adding v*0.15 slants the
    // bands, and the sine term makes their edges ripple down the face.
    art.PaintWith(head, [&](double x, double y, Ink) {
        const double c = std::cos(p.tilt), s = std::sin(p.tilt);
        const double u = (x - p.x) * c + (y - p.y) * s, v = -(x - p.x) * s + (y - p.y) * c;
        return CutGradient(face, u + v * 0.15, 0.4 * std::sin(v * 0.9), 2.0);
    });
    RimLight(art, head, -1, 0.2, 0.7, rim);

    // Hair and headgear, in the key block with a rim.
    Mask hair = art.NewMask();
    // Seeded from the person, so Moth's braid spikes come out identical in every picture. Only the
    // Braids case draws from it.
    Random r(p.seed);
    switch (p.hair) {
    case Hair::Cropped: {  // Kit: close to the head, a straight fringe across the brow
        // The crown is a half-ellipse over a base at -ry*0.25. At u = 0 its top is -ry*1.1 (-16.5
        // for ry 15), just outside the skull. The max(0, ...) keeps sqrt from a negative argument
        // if u strays past the ends.
        hair.Add(f.Shape(Skyline(-rx * 1.08, rx * 1.08, -ry * 0.25, [&](double u) {
            const double d = u / (rx * 1.08);
            return -ry * 1.1 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        hair.Add(f.Shape(Rect(-rx * 1.05, -ry * 0.45, -rx * 0.72, ry * 0.25)));
        hair.Add(f.Shape(Rect(rx * 0.72, -ry * 0.45, rx * 1.05, ry * 0.25)));
        // Fringe strands every 2.2 units across the brow, each a short slanted taper, break the
        // hairline into a straight cut edge.
        for (double u = -rx * 0.9; u < rx * 0.9; u += 2.2) hair.Add(Taper({f.At(u, -ry * 0.5), f.At(u + 0.6, -ry * 0.34)}, 2.0, 1.0));
        break;
    }
    case Hair::Braids: {  // Moth: reed-braided hair standing out in spikes
        hair.Add(f.Shape(Skyline(-rx * 1.05, rx * 1.05, -ry * 0.35, [&](double u) {
            const double d = u / (rx * 1.05);
            return -ry * 1.08 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        for (int k = 0; k < 9; ++k) {
            // Nine angles evenly spaced from -pi+0.25 to -0.25. Their sines are all negative, and
            // with v pointing down every spike fans over the top half of the head from the left
            // side round to the right.
            const double a = -M_PI + 0.25 + k * (M_PI - 0.5) / 8;
            // Spike length is 45–75% of ry, so the silhouette is ragged but repeatable through the
            // seeded generator.
            const double len = ry * r.Uniform(0.45, 0.75);
            const Point from{std::cos(a) * rx * 0.8, std::sin(a) * ry * 0.8};
            hair.Add(Taper({f.At(from.x, from.y), f.At(from.x + std::cos(a) * len, from.y + std::sin(a) * len)}, 3.0, 1.2));
        }
        hair.Add(f.Shape(Rect(-rx * 1.05, -ry * 0.4, -rx * 0.78, ry * 0.15)));
        hair.Add(f.Shape(Rect(rx * 0.78, -ry * 0.4, rx * 1.05, ry * 0.15)));
        break;
    }
    case Hair::TiedBack: {  // Tamsin: hair pulled back from a high forehead into a knot
        hair.Add(f.Shape(Skyline(-rx * 1.06, rx * 1.06, -ry * 0.45, [&](double u) {
            const double d = u / (rx * 1.06);
            return -ry * 1.06 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        // The knot sits on the right, the side away from the lantern, above ear level. The
        // rectangle below it joins it to the side of the head.
        hair.Add(f.Oval(rx * 0.95, -ry * 0.55, rx * 0.4, ry * 0.3));
        hair.Add(f.Shape(Rect(rx * 0.75, -ry * 0.5, rx * 1.04, ry * 0.1)));
        break;
    }
    case Hair::Cap: {  // Ansel: a knitted cap pulled low
        hair.Add(f.Shape(Skyline(-rx * 1.12, rx * 1.12, -ry * 0.3, [&](double u) {
            const double d = u / (rx * 1.12);
            return -ry * 1.22 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        break;
    }
    case Hair::Wimple: {  // Agathe and the Sisters: a wimple framing the face
        // The wimple is painted here, not through the hair mask, because it must lie behind the
        // face. Its cloth oval covers the whole head, so the lit face is painted again on top with
        // the same gradient, and the brow band follows last. The hair mask stays empty in this
        // case. Veil ink is used even when the person is drowned.
        Mask cloth = art.NewMask();
        cloth.Add(f.Oval(0, -ry * 0.1, rx * 1.35, ry * 1.3));
        cloth.Add(f.Shape(Rect(-rx * 1.35, 0, rx * 1.35, ry * 1.3)));
        art.Paint(cloth, p.veil);
        RimLight(art, cloth, -1, 0.2, 0.8, rim);
        art.PaintWith(head, [&](double x, double y, Ink) {
            const double c = std::cos(p.tilt), s = std::sin(p.tilt);
            const double u = (x - p.x) * c + (y - p.y) * s, v = -(x - p.x) * s + (y - p.y) * c;
            return CutGradient(face, u + v * 0.15, 0.4 * std::sin(v * 0.9), 2.0);
        });
        Mask band = art.NewMask();
        band.Add(f.Shape(Skyline(-rx * 1.05, rx * 1.05, -ry * 0.5, [&](double u) {
            const double d = u / (rx * 1.05);
            return -ry * 1.02 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        art.Paint(band, p.band);
        break;
    }
    case Hair::Grey: {  // thin grey hair, combed back
        hair.Add(f.Shape(Skyline(-rx * 1.04, rx * 1.04, -ry * 0.5, [&](double u) {
            const double d = u / (rx * 1.04);
            return -ry * 1.04 * std::sqrt(std::max(0.0, 1 - d * d));
        })));
        hair.Add(f.Shape(Rect(-rx * 1.04, -ry * 0.55, -rx * 0.85, ry * 0.05)));
        hair.Add(f.Shape(Rect(rx * 0.85, -ry * 0.55, rx * 1.04, ry * 0.05)));
        break;
    }
    case Hair::Bald:
        break;
    }
    // Every hair case is painted in one pass with a single ink and rim, except Wimple, which
    // painted its own layers above.
    art.Paint(hair, p.drowned ? key : p.hairInk);
    RimLight(art, hair, -1, 0.1, 0.7, rim);

    // Beard and stubble, the scarf, the Reeve's collar: what sits round the jaw.
    if (p.beard) {
        Mask beard = art.NewMask();
        // The beard runs from cheek to cheek below the eyes and comes to a point 1.6*ry below
        // centre, past the jaw, so it overhangs the neck.
        beard.Add(f.Shape({{-rx * 0.95, ry * 0.2}, {-rx * 0.7, ry * 0.45}, {rx * 0.7, ry * 0.45}, {rx * 0.95, ry * 0.2}, {rx * 0.6, ry * 1.35},
                           {0, ry * 1.6}, {-rx * 0.6, ry * 1.35}}));
        art.Paint(beard, p.drowned ? LightGold : p.beardInk);
        RimLight(art, beard, -1, 0.2, 0.7, rim);
    }
    if (p.stubble)
        for (int k = 0; k < 7; ++k) {
            // Seven dots step 0.12*rx along the jaw from u = -0.6*rx, bobbing on a sine. The first
            // three (k < 3) lie on the lantern side and take the paler ink.
            const Point q = f.At(-rx * 0.6 + k * rx * 0.12, ry * (0.75 + 0.08 * std::sin(k * 1.7)));
            art.Dot(static_cast<int>(q.x), static_cast<int>(q.y), k < 3 ? Pale : Mist);
        }
    // Black serves as the "no scarf" value, so a scarf can never be drawn in Black.
    if (p.scarf != Black) {
        Mask scarf = art.NewMask();
        // Built in picture coordinates around the neck line, so the scarf does not tilt with the
        // head. Its rim is always Gold, even for blue-lit or drowned people.
        scarf.Add(Polygon{{p.x - rx * 0.9, neckY - 1}, {p.x + rx * 0.9, neckY - 1}, {p.x + rx * 1.1, neckY + 5}, {p.x - rx * 1.1, neckY + 5}});
        scarf.Add(Taper({{p.x - rx * 0.5, neckY + 4}, {p.x - rx * 0.8, neckY + 14}}, 3.5, 2.5));
        art.Paint(scarf, p.scarf);
        RimLight(art, scarf, -1, 0.2, 0.7, Gold);
    }

    // Features: brows, eyes, mouth, in the key block on the lit face, glints in the light.
    const double k = p.headW / 26;  // features grow with the head
    // Features scale with k = headW/26 (0.92 for the default width). lookDown lowers the eyes by k
    // pixels per unit, so Kit's grieving 1.5 moves them about 1.4 pixels.
    const double eyeV = ry * 0.08 + p.lookDown * k, eyeU = rx * 0.42;
    auto dot = [&](double u, double v, Ink ink) {
        const Point q = f.At(u, v);
        // Floor rather than truncation keeps the dot on the correct pixel when a turned point
        // lands at a fractional position.
        art.Dot(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)), ink);
    };
    auto line = [&](double u0, double v0, double u1, double v1, double w, Ink ink) { art.Paint(Stroke({f.At(u0, v0), f.At(u1, v1)}, w), ink); };
    const Ink featureInk = Black;
    const Ink glint = p.drowned ? LightPale : p.blueLight ? EmberWhite : Pale;
    // Both eyes and brows are drawn by one loop. side is -1 for the lantern-side eye and +1 for
    // the far eye, and multiplying offsets by side mirrors each shape.
    for (int side : {-1, 1}) {
        const double u = side * eyeU;
        switch (p.eyes) {
        case Eyes::Open:
            line(u - 1.3 * k, eyeV, u + 1.3 * k, eyeV, 1.6 * k, featureInk);
            dot(u - 0.5 * side * k, eyeV - 0.3 * k, glint);
            break;
        case Eyes::Wide:
            art.Paint(f.Oval(u, eyeV, 1.8 * k, 1.6 * k), glint);
            dot(u, eyeV, featureInk);
            break;
        case Eyes::Narrow:
            line(u - 1.6 * k, eyeV, u + 1.6 * k, eyeV + 0.3 * k, 1.0 * k, featureInk);
            dot(u, eyeV, glint);
            break;
        case Eyes::Closed:
            line(u - 1.6 * k, eyeV, u, eyeV + 0.8 * k, 0.9 * k, featureInk);
            line(u, eyeV + 0.8 * k, u + 1.6 * k, eyeV, 0.9 * k, featureInk);
            break;
        case Eyes::Down:
            line(u - 1.6 * k, eyeV + 0.6 * k, u + 1.6 * k, eyeV + 0.6 * k, 1.0 * k, featureInk);
            break;
        }
        // Brows: the angle carries the mood.
        const double by = eyeV - 2.8 * k, bw = 2.2 * k;
        switch (p.brows) {
        case Brows::Level: line(u - bw, by, u + bw, by, k, featureInk); break;
        // Multiplying bw by side swaps the ends for the two eyes, so the slant mirrors across the
        // nose. Worried uses the opposite slant.
        case Brows::Angry: line(u - bw * side, by - 1.2 * k, u + bw * side, by + 0.8 * k, 1.2 * k, featureInk); break;
        case Brows::Worried: line(u - bw * side, by + 0.6 * k, u + bw * side, by - 1.2 * k, k, featureInk); break;
        case Brows::Raised: line(u - bw, by - 1.6 * k, u + bw, by - 1.6 * k, k, featureInk); break;
        // Only the far (side > 0) brow lifts, 2.2k at its inner end and 1.4k at its outer end. The
        // near brow stays level at by.
        case Brows::OneUp: line(u - bw, by - (side > 0 ? 2.2 * k : 0), u + bw, by - (side > 0 ? 1.4 * k : 0), k, featureInk); break;
        }
    }
    // The nose's shadow on the far side, and the mouth.
    line(rx * 0.08, eyeV + 1.5 * k, rx * 0.16, ry * 0.38, 0.9 * k, p.drowned ? LightDim : Plum);
    // lookDown is scaled by 0.6 here, not by k, so the mouth moves a fixed 0.6 pixel per unit
    // whatever the head's size. For ry 15 and no lookDown, mv is 9.3.
    const double mv = ry * 0.62 + p.lookDown * 0.6;
    switch (p.mouth) {
    case Mouth::Flat: line(-rx * 0.25, mv, rx * 0.25, mv, k, featureInk); break;
    case Mouth::Set: line(-rx * 0.32, mv, rx * 0.32, mv, 1.4 * k, featureInk); break;
    case Mouth::Smile: {
        Polygon curve;
        for (int i = 0; i <= 8; ++i) {
            const double u = -rx * 0.32 + i * rx * 0.08;
            // Nine points from u = -0.32rx to +0.32rx in 0.08rx steps on a parabola. The ends sit
            // at mv-0.5k and the middle at mv+0.9k, lower on the face, so the curve turns up at
            // the corners.
            curve.push_back(f.At(u, mv + 1.4 * k * (1 - (u / (rx * 0.32)) * (u / (rx * 0.32))) - 0.5 * k));
        }
        art.Paint(Stroke(curve, k), featureInk);
        break;
    }
    case Mouth::Grin: {  // one-sided, sharp
        // A one-sided grin: the line dips just right of centre at rx*0.05, then rises 1.4k above
        // the mouth line on the far side.
        line(-rx * 0.3, mv, rx * 0.05, mv + 0.8 * k, k, featureInk);
        line(rx * 0.05, mv + 0.8 * k, rx * 0.38, mv - 1.4 * k, k, featureInk);
        dot(-rx * 0.05, mv + 0.2, glint);
        break;
    }
    case Mouth::Open: art.Paint(f.Oval(0, mv + 0.6, rx * 0.2, ry * 0.09), featureInk); break;
    case Mouth::Laugh: {
        art.Paint(f.Shape({{-rx * 0.34, mv - 0.6 * k}, {rx * 0.34, mv - 0.6 * k}, {rx * 0.16, mv + 2.4 * k}, {-rx * 0.16, mv + 2.4 * k}}), featureInk);
        line(-rx * 0.24, mv - 0.2 * k, rx * 0.24, mv - 0.2 * k, 0.7 * k, glint);
        break;
    }
    case Mouth::Down: {
        line(-rx * 0.3, mv + k, 0, mv, k, featureInk);
        line(0, mv, rx * 0.3, mv + k, k, featureInk);
        break;
    }
    }
    if (p.tear) {
        // The tear falls under the lantern-side eye, in two glints 2.5k and 4k below it.
        dot(-eyeU + 0.3 * k, eyeV + 2.5 * k, glint);
        dot(-eyeU + 0.5 * k, eyeV + 4 * k, glint);
    }
    if (p.bruise) art.Paint(f.Oval(-rx * 0.5, ry * 0.3, rx * 0.2, ry * 0.14), Violet);
    if (p.drowned) {
        // Water running from hair and beard in thin lines.
        for (int i = 0; i < 6; ++i) {
            // Six drips at u = -rx, -0.6rx … +rx, alternating between two heights along the jaw.
            // Lengths cycle through 5, 5+2k and 5+4k.
            const Point q = f.At(-rx + i * rx * 0.4, ry * (0.9 + 0.1 * (i % 2)));
            art.Paint(Rect(q.x - 0.3, q.y, q.x + 0.4, q.y + 5 + (i % 3) * 2 * k), LightPale);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The faces' frame: a dark ground warmed by the lantern below left

void FaceGround(Inking& art, bool blue) {
    const double w = art.Width(), h = art.Height();
    // A vertical band of dark inks keyed on y, with a sine in x roughening the cut edges. The
    // lantern glow is laid over it from the bottom-left corner.
    art.Shade([](double x, double y, Ink) { return CutGradient({{0, Deep}, {60, Night}, {100, Deep}}, y, 0.5 * std::sin(x * 0.2)); });
    // The two branches differ only in their inks: blue-white light or warm ember.
    if (blue)
        Glow(art, 0, h, {{0, EmberBlue}, {w * 0.3, Violet}, {w * 0.75, Night}, {w * 1.05, Deep}}, {Deep, Night});
    else
        Glow(art, 0, h, {{0, Ember}, {w * 0.3, Plum}, {w * 0.75, Night}, {w * 1.05, Deep}}, {Deep, Night});
}

namespace {


// Props drawn over Kit's portrait. The chain and strap use fixed y values and follow only p.x, so
// they stay put when a mood moves her head up or down.
void KitProps(Inking& art, const Person& p, bool chart) {
    // The brass chain over her left shoulder (our right) and the satchel strap across.
    Polygon chain;
    for (int k = 0; k <= 14; ++k) {
        const double t = k / 14.0;
        // Fifteen links for t from 0 to 1 across 20 pixels. y drops along a parabola from 66 to
        // 88, and a small sine wobbles the chain.
        chain.push_back({p.x + 6 + 20 * t, 66 + 22 * t * t + 2 * std::sin(t * 7)});
    }
    // Alternate links take the two inks, so the chain reads as separate links.
    for (size_t k = 0; k < chain.size(); ++k) art.Paint(Ellipse(chain[k].x, chain[k].y, 1.3, 1.0), k % 2 ? OchreDark : Brass);
    art.Paint(Taper({{p.x - 22, 86}, {p.x + 2, 72}, {p.x + 16, 64}}, 2.2, 2.2), PeatLight);
    if (chart) {
        Polygon sheet{{10, 70}, {34, 64}, {40, 88}, {14, 90}};
        art.Paint(sheet, Cream);
        for (double k = 0; k < 4; ++k) art.Paint(Stroke({{15 + k, 73 + k * 4}, {32 + k, 69 + k * 4}}, 0.6), Sepia);
        art.Paint(Ellipse(14, 76, 3.4, 4), Black);  // her hand holding it
        // The hand is painted first, then its rim is lit from a mask built on the spot, because
        // RimLight works on a mask and not on a shape.
        RimLight(art, [&] {
            Mask m = art.NewMask();
            m.Add(Ellipse(14, 76, 3.4, 4));
            return m;
        }(), -1, 0.3, 0.7, Gold);
    }
}

void DrawKit(Inking& art, int mood) {
    // Starts from Kit's constant features and changes only pose and expression. Commas chain the
    // assignments within a case, and any mood outside 0–6 falls to the laughing default.
    Person p = CastKit();
    switch (mood) {
    case 0: p.eyes = Eyes::Narrow, p.brows = Brows::Level, p.mouth = Mouth::Flat, p.tilt = -0.06; break;  // wary
    case 1: p.eyes = Eyes::Open, p.brows = Brows::OneUp, p.mouth = Mouth::Grin, p.tilt = 0.1; break;     // a sharp grin
    case 2: p.eyes = Eyes::Wide, p.brows = Brows::Worried, p.mouth = Mouth::Open, p.pale = true; p.slump = -3; break;  // frightened
    case 3: p.eyes = Eyes::Narrow, p.brows = Brows::Angry, p.mouth = Mouth::Set, p.jaw = 0.06, p.tilt = -0.04; break;  // angry
    case 4: p.eyes = Eyes::Down, p.brows = Brows::Worried, p.mouth = Mouth::Down, p.tilt = 0.18, p.y = 42, p.lookDown = 1.5, p.slump = 3; break;  // grieving
    case 5: p.eyes = Eyes::Open, p.brows = Brows::Level, p.mouth = Mouth::Set, p.y = 35, p.tilt = -0.1; break;  // determined
    case 6: p.eyes = Eyes::Open, p.brows = Brows::Worried, p.mouth = Mouth::Flat, p.bruise = true, p.tilt = 0.08; break;  // hurt
    default: p.eyes = Eyes::Closed, p.brows = Brows::Raised, p.mouth = Mouth::Laugh, p.tilt = -0.16, p.y = 36; break;  // laughing
    }
    // The ground comes first, then the person, then props over the shoulders, and the border last,
    // so nothing covers the frame.
    FaceGround(art, false);
    DrawPerson(art, p);
    KitProps(art, p, mood == 5);
    Border(art);
}


void MothProps(Inking& art, const Person& p, int mood) {
    // Reed in his braids: a few ochre ties.
    Random r(p.seed + 7);
    // Seeded apart from DrawPerson's generator (seed + 7), so the ties do not repeat the braid
    // spikes' random sequence. The four dots sit at fixed offsets round the head centre.
    for (int k = 0; k < 4; ++k) art.Dot(static_cast<int>(p.x - 10 + k * 6 + r.Uniform(0, 2)), static_cast<int>(p.y - 16 + (k % 2) * 3), Ochre);
    if (mood == 3) {  // the fish-spear, upright in his fist
        art.Paint(Stroke({{60, 88}, {64, 4}}, 1.4), Black);
        Mask head = art.NewMask();
        for (double dx : {-2.5, 0.0, 2.5}) head.Add(Taper({{64 + dx * 0.3, 14}, {64 + dx, 3}}, 1.0, 0.6));
        head.Add(Rect(61, 13, 67, 15));
        art.Paint(head, Alder);
        art.Paint(Ellipse(61.5, 56, 3.5, 4.2), Black);
    }
    if (mood == 6) {  // the bound arm: a bandage across the shoulder
        art.Paint(Polygon{{50, 64}, {62, 60}, {66, 70}, {54, 74}}, Bone);
        art.Paint(Stroke({{52, 69}, {63, 65}}, 0.6), Mist);
    }
    if (mood == 7) {  // asleep against a stilt
        // The stilt in mood 7 must stand behind him, which is why DrawMoth calls MothProps before
        // DrawPerson for that mood only.
        art.Paint(Rect(54, 0, 62, 88), PeatLight);
        art.Paint(Rect(54, 0, 55.5, 88), Peat);
    }
}

void DrawMoth(Inking& art, int mood) {
    Person p = CastMoth();
    switch (mood) {
    case 0: p.eyes = Eyes::Open, p.brows = Brows::Level, p.mouth = Mouth::Flat, p.hands = {{18, 56, 10, 72, 6, false}}; break;  // watchful
    case 1: p.eyes = Eyes::Open, p.brows = Brows::Raised, p.mouth = Mouth::Smile, p.tilt = 0.08; break;                      // smiling
    case 2: p.eyes = Eyes::Wide, p.brows = Brows::Angry, p.mouth = Mouth::Set, p.hands = {{14, 50, 10, 68, 4, true}}; break;  // 'danger'
    case 3: p.eyes = Eyes::Narrow, p.brows = Brows::Angry, p.mouth = Mouth::Set, p.tilt = -0.08; break;                       // fierce
    case 4: p.eyes = Eyes::Down, p.brows = Brows::Worried, p.mouth = Mouth::Down, p.tear = true, p.tilt = 0.16, p.y = 40, p.lookDown = 1.2; break;
    case 5: p.eyes = Eyes::Open, p.brows = Brows::Raised, p.mouth = Mouth::Open, p.tilt = -0.12, p.y = 34; break;  // proud, about to speak
    case 6: p.eyes = Eyes::Open, p.brows = Brows::Worried, p.mouth = Mouth::Flat, p.slump = 2; break;              // hurt
    default: p.eyes = Eyes::Closed, p.brows = Brows::Level, p.mouth = Mouth::Flat, p.tilt = 0.35, p.x = 40, p.y = 42, p.slump = 3; break;  // asleep
    }
    FaceGround(art, false);
    // The two calls are exclusive: the sleeping mood's stilt goes under the person, and every
    // other mood's props go over him.
    if (mood == 7) MothProps(art, p, mood);
    DrawPerson(art, p);
    if (mood != 7) MothProps(art, p, mood);
    Border(art);
}


void DrawTamsin(Inking& art, int mood) {
    Person p = CastTamsin();
    switch (mood) {
    case 0: p.eyes = Eyes::Narrow, p.brows = Brows::Level, p.mouth = Mouth::Set; break;                                  // hard-faced
    case 1: p.eyes = Eyes::Narrow, p.brows = Brows::OneUp, p.mouth = Mouth::Flat, p.tilt = 0.1; break;                   // suspicious
    case 2: p.eyes = Eyes::Closed, p.brows = Brows::Raised, p.mouth = Mouth::Laugh, p.tilt = -0.22, p.y = 34; break;     // head back
    case 3: p.eyes = Eyes::Wide, p.brows = Brows::Angry, p.mouth = Mouth::Open, p.jaw = 0.1, p.tilt = -0.05; break;      // furious
    case 4: p.eyes = Eyes::Down, p.brows = Brows::Worried, p.mouth = Mouth::Down, p.tear = true, p.tilt = 0.3, p.x = 40, p.y = 40, p.lookDown = 1; break;  // weeping, half away
    case 5: p.eyes = Eyes::Open, p.brows = Brows::Level, p.mouth = Mouth::Set, p.tilt = -0.06; break;                    // resolute, boathook
    default: p.eyes = Eyes::Closed, p.brows = Brows::Level, p.mouth = Mouth::Smile, p.tilt = 0.06; break;                // at peace
    }
    FaceGround(art, false);
    // The boathook's shaft and head go in before the person, so the shoulders cross in front of
    // them. The gripping fist is painted after, so it sits over the shaft.
    if (mood == 5) {
        art.Paint(Stroke({{6, 88}, {66, 2}}, 1.6), Peat);
        art.Paint(Taper({{66, 2}, {70, 6}, {67, 10}}, 1.4, 1.0), Alder);
    }
    DrawPerson(art, p);
    if (mood == 5) art.Paint(Ellipse(48, 72, 3.5, 4), Black);
    Border(art);
}

// ---------------------------------------------------------------------------------------
// Tinder, the grey lurcher, side on

void DrawTinder(Inking& art, int mood) {
    const double w = art.Width(), h = art.Height();
    // The ground line: sky gradient above it, hatched earth below, and every foot and the lying
    // body are placed against it.
    constexpr double Ground = 62;
    art.Shade([](double x, double y, Ink) { return CutGradient({{0, Deep}, {40, Night}, {Ground, Violet}}, y, 0.5 * std::sin(x * 0.2)); });
    // A second pass replaces only pixels at or below Ground with banded Black and Peat stripes,
    // which are wavy in x. Pixels above keep the sky from the first pass.
    art.Shade([&](double x, double y, Ink ink) { return y >= Ground ? (Frac(y / 2.5 + 0.3 * std::sin(x * 0.3)) < 0.4 ? Black : Peat) : ink; });
    // Mood 5 lies by a lantern and mood 6 howls under marsh lights. The other moods stand in the
    // warm glow from the lower left.
    const bool lying = mood == 5;
    const bool howl = mood == 6;
    if (howl) {
        MarshLight(art, 20, 14, 3);
        MarshLight(art, 34, 8, 2.5);
    }
    if (lying) {  // the lantern beside him lights him and the ground he sleeps on
        Glow(art, 86, Ground - 9, {{0, EmberWhite}, {5, EmberBlue}, {12, Haze}, {26, Violet}, {40, Night}},
             {Deep, Night, Black, Peat});
        Lantern(art, 86, Ground, 18, 5);
    } else if (!howl) {
        Glow(art, 0, h, {{0, Ember}, {w * 0.25, Plum}, {w * 0.7, Night}, {w, Deep}}, {Deep, Night, Violet});
    }
    // When lying, the light comes from the lantern on the right, so the rim is blue-white and
    // RimLight below is flipped to that side.
    const Ink rim = lying ? EmberBlue : Gold;
    Mask dog = art.NewMask();
    // The standing back sits 26 above the ground (24 for the soaked mood 3). Lying drops it to 9
    // above.
    const double bodyY = lying ? Ground - 9 : Ground - 26 + (mood == 3 ? 2 : 0);
    const double chestX = lying ? 42 : 36, hipX = lying ? 70 : 74;
    // Deep chest, tucked waist, narrow hips.
    Polygon body{{chestX - 6, bodyY}};
    CubicTo(body, {chestX + 10, bodyY - 6}, {hipX - 10, bodyY - 4}, {hipX + 4, bodyY - 1}, 10);
    CubicTo(body, {hipX + 8, bodyY + 3}, {hipX + 4, bodyY + 10}, {hipX - 4, bodyY + 9}, 6);
    CubicTo(body, {hipX - 14, bodyY + 6}, {chestX + 14, bodyY + 15}, {chestX + 2, bodyY + 16}, 10);
    CubicTo(body, {chestX - 6, bodyY + 15}, {chestX - 9, bodyY + 6}, {chestX - 6, bodyY}, 6);
    // The standing outline built above is thrown away and replaced by a low mound that starts and
    // ends on the ground line.
    if (lying) {  // curled on his side: the deep ribs and the haunch rounded over the ground
        body = {{chestX - 9, Ground}};
        CubicTo(body, {chestX - 10, bodyY - 1}, {chestX - 2, bodyY - 6}, {chestX + 8, bodyY - 5.5}, 8);
        CubicTo(body, {chestX + 14, bodyY - 5}, {hipX - 10, bodyY - 3}, {hipX - 6, bodyY - 4}, 4);
        CubicTo(body, {hipX, bodyY - 8}, {hipX + 9, bodyY - 6}, {hipX + 10, bodyY + 2}, 8);
        CubicTo(body, {hipX + 10.5, bodyY + 5}, {hipX + 9, bodyY + 8}, {hipX + 7, Ground}, 4);
    }
    dog.Add(body);
    // Head and neck: the long narrow lurcher head.
    const double headAngle = howl ? -1.2 : mood == 0 ? -0.35 : mood == 2 ? 0.15 : mood == 3 ? 0.3 : lying ? 0.05 : -0.1;
    // The neck rises from the front of the chest to the head point. Lying shortens it and flattens
    // it to 30% of its rise, and mood 2 lowers the head by 5.
    const Point neckBase{chestX - 2, bodyY + 4};
    const double neckLen = lying ? 8 : 13;
    const Point headPt{neckBase.x - 6 - (lying ? 4 : 0), neckBase.y - neckLen * (lying ? 0.3 : 1) + (mood == 2 ? 5 : 0)};
    dog.Add(Taper({neckBase, headPt}, 9, 6));
    const double c = std::cos(headAngle), s = std::sin(headAngle);
    // Head frame for the dog: u points forward, to the left at angle 0, and v points up. H(19, -2)
    // is 19 left and 2 below headPt at angle 0. A negative angle, as in the howl's -1.2, swings
    // the muzzle up.
    auto H = [&](double u, double v) { return Point{headPt.x - u * c + v * s, headPt.y - u * s - v * c}; };  // u forward (left)
    const Point tip = H(19, -2);
    dog.Add(Polygon{H(-4, 4), H(2, 6), H(10, 3), H(19, -1), tip, H(18, -4), H(6, -5), H(-4, -4)});
    // Ears: folded rose ears, pricked when alert; the left (near) ear torn.
    if (mood == 0 || mood == 6 || mood == 2) {
        // Pricked ear for the alert moods 0, 2 and 6. The other moods fold it back.
        dog.Add(Taper({H(-1, 4), H(-3, 10)}, 3.2, 1.2));
    } else {
        dog.Add(Taper({H(-1, 4), H(-6, 6), H(-8, 3)}, 3.0, 1.4));
    }
    // Legs.
    auto leg = [&](double x, double topY, double footX, bool raised) {
        // A raised foreleg bends back under the chest and does not reach the ground. Other legs
        // run from the body to a foot on Ground, with a knee halfway.
        if (raised) {
            dog.Add(Taper({{x, topY}, {x - 2, topY + 8}, {x - 6, topY + 10}}, 3.2, 2.0));
        } else {
            dog.Add(Taper({{x, topY}, {x + (footX - x) * 0.5, (topY + Ground) / 2}, {footX, Ground}}, 3.4, 2.0));
            dog.Add(Ellipse(footX - 1.5, Ground - 0.6, 2.4, 1.0));
        }
    };
    if (lying) {
        dog.Add(Taper({{chestX - 4, Ground - 3}, {chestX - 18, Ground - 1}}, 3.2, 2.4));  // forepaws out
        dog.Add(Taper({{chestX, Ground - 2}, {chestX - 16, Ground}}, 3.0, 2.4));
    } else {
        // Only the near foreleg lifts, and only in mood 4.
        leg(chestX - 1, bodyY + 12, chestX - 4, mood == 4);
        leg(chestX + 4, bodyY + 12, chestX + 3, false);
        leg(hipX - 2, bodyY + 6, hipX + 4, false);
        leg(hipX + 2, bodyY + 4, hipX + 9, false);
    }
    // The tail: a long whip, up and swinging when he wags, tucked when soaked.
    const Point tailBase{hipX + 4, bodyY + 1};
    // Wagging mood 1 lifts the tail. Soaked 3 and mood 4 tuck it down. Lying lays it along the
    // ground, and the rest let it hang in a curve.
    if (mood == 1) dog.Add(Taper({tailBase, {tailBase.x + 8, tailBase.y - 8}, {tailBase.x + 12, tailBase.y - 18}}, 2.2, 0.8));
    else if (mood == 3 || mood == 4) dog.Add(Taper({tailBase, {tailBase.x + 3, tailBase.y + 8}, {tailBase.x, tailBase.y + 16}}, 2.2, 0.8));
    else if (lying) dog.Add(Taper({{hipX + 6, Ground - 2}, {hipX + 14, Ground - 1}, {hipX + 8, Ground}}, 2.2, 0.8));
    else dog.Add(Taper({tailBase, {tailBase.x + 9, tailBase.y + 6}, {tailBase.x + 16, tailBase.y + 2}}, 2.2, 0.8));
    if (mood == 2) {  // hackles up along the back
        for (int k = 0; k < 7; ++k) {
            const double x = chestX + 2 + k * 4;
            dog.Add(Taper({{x, bodyY - 2}, {x + 1, bodyY - 6}}, 1.6, 0.6));
        }
    }
    // The soaked mood 3 is inked Pool, so the coat pass below skips it and leaves it flat.
    art.Paint(dog, mood == 3 ? Pool : Black);
    // Lying flips the rim to the right and reverses its second argument, matching the lantern at x
    // 86.
    RimLight(art, dog, lying ? 1 : -1, lying ? -0.5 : 0.5, lying ? 1.1 : 0.8, rim);
    // The grey coat shows where the light falls: cut lines along the body.
    art.PaintWith(dog, [&](double x, double y, Ink ink) {
        // Only Black pixels get coat lines, so the soaked Pool dog and anything else painted into
        // the mask are left alone.
        if (ink != Black) return ink;
        if (lying) {  // asleep by the lantern: his grey coat lit in cut lines, thicker towards the light
            // near is 1 at the lantern and falls to 0 at 56 pixels. At 28 pixels it is 0.5, so the
            // stripe threshold becomes 0.32 and the coat shows more lit lines towards the light.
            const double near = std::max(0.0, 1 - std::hypot(x - 86, y - (Ground - 9)) / 56);
            return Frac((x * 0.4 + y) / 2.5) < 0.12 + 0.4 * near ? AlderDark : ink;
        }
        // The standing coat shows stripes only where the noise also passes 0.55, so the grey
        // breaks into patches rather than even bands.
        return Frac((x * 0.4 + y) / 3) < 0.22 && Noise2(x / 3, y / 2, 1744) > 0.55 ? AlderDark : ink;
    });
    // The white muzzle, the eye, the nose; the torn ear's notch.
    art.Paint(Polygon{H(12, 2.5), H(19, -1), tip, H(18, -4), H(12, -1)}, Bone);
    const Point eye = H(7, 1.6);
    // A Pale glint shows an open eye. The sleeping mood 5 gets a dark dot instead.
    art.Dot(static_cast<int>(eye.x), static_cast<int>(eye.y), mood == 5 ? AlderDark : Pale);
    const Point nose = H(19.5, -2);
    art.Paint(Ellipse(nose.x, nose.y, 1.3, 1.1), Black);
    if (mood == 1) art.Paint(Taper({H(15, -4), H(13, -8)}, 2.0, 1.4), Rose);  // tongue out
    if (mood == 2) {                                                           // teeth bared
        const Point a = H(12, -3), b = H(17, -3);
        art.Paint(Stroke({a, b}, 0.8), Pale);
    }
    if (mood == 6) {  // howling: mouth open to the sky
        art.Paint(Polygon{H(14, -3), H(20, -6), H(19, -3)}, Black);
    }
    if (mood == 3) {  // soaked: drips
        // A fixed seed, so the drips fall in the same places on every render.
        Random r(1747);
        for (int k = 0; k < 14; ++k) {
            const double x = r.Uniform(chestX - 4, hipX + 6), y = bodyY + r.Uniform(12, 22);
            art.Paint(Rect(x, y, x + 0.6, y + r.Uniform(1.5, 3.5)), Pewter);
        }
    }
    // The border goes on last, over any part of the dog or lantern that reaches the edge.
    Border(art);
}

}  // namespace

// Each figure's moods go in as consecutive recipes: Kit 1728–1735, Moth 1736–1743, Tinder
// 1744–1750 and Tamsin 1751–1757. The ranges do not overlap, and each recipe uses the same number
// as its seed. The lambdas ignore the Random they are handed, so each picture depends only on its
// mood v.
void AddPeople(std::vector<Recipe>& r) {
    // Shared wording for the three face series. The mood number is appended to make each
    // description distinct.
    const char* faceLayers = "lantern-warmed ground, shoulders and props, lit face in cut lines, hair, features by mood";
    // Eight moods, 0–7, for Kit and Moth. The 72 x 88 size matches the face the character sheets
    // are laid out for, while Tinder's series is wider and shorter.
    for (int v = 0; v < 8; ++v)
        r.push_back({1728 + v, 72, 88, 8, static_cast<uint64_t>(1728 + v), std::string("Kit: ") + faceLayers + " " + std::to_string(v),
                     [v](Inking& art, Random&) { DrawKit(art, v); }});
    for (int v = 0; v < 8; ++v)
        r.push_back({1736 + v, 72, 88, 8, static_cast<uint64_t>(1736 + v), std::string("Moth: ") + faceLayers + " " + std::to_string(v),
                     [v](Inking& art, Random&) { DrawMoth(art, v); }});
    for (int v = 0; v < 7; ++v)
        r.push_back({1744 + v, 96, 72, 8, static_cast<uint64_t>(1744 + v), "Tinder: night ground, the lurcher side on in pose " + std::to_string(v),
                     [v](Inking& art, Random&) { DrawTinder(art, v); }});
    for (int v = 0; v < 7; ++v)
        r.push_back({1751 + v, 72, 88, 8, static_cast<uint64_t>(1751 + v), std::string("Tamsin: ") + faceLayers + " " + std::to_string(v),
                     [v](Inking& art, Random&) { DrawTamsin(art, v); }});
}

}  // namespace shellart
