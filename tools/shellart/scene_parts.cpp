// The parts the scene pictures share: figures, stilt houses, punts and the pen of the
// ink-on-paper documents. See scene_parts.h.
#include "scene_parts.h"

#include <algorithm>
#include <cmath>

#include "kit.h"

namespace shellart {

void AddFigure(Mask& m, const Figure& f) {
    const double h = f.height, w = h * 0.2 * f.breadth;
    const double s = std::sin(f.lean);
    auto P = [&](double u, double v) { return Point{f.x + u + v * s, f.feetY - v}; };  // v up from the feet
    const double head = h * 0.075;
    m.Add(Ellipse(P(0, h - head).x, P(0, h - head).y, head * 0.85, head));
    if (f.cap) m.Add(Ellipse(P(0, h - head * 0.6).x, P(0, h - head * 0.6).y, head * 1.05, head * 0.6));
    m.Add(Polygon{P(-w * 0.5, h * 0.82), P(w * 0.5, h * 0.82), P(w * 0.62, h * (f.skirt ? 0.0 : 0.3)), P(-w * 0.62, h * (f.skirt ? 0.0 : 0.3))});
    m.Add(Rect(P(-head * 0.4, h * 0.86).x, P(0, h * 0.86).y, P(head * 0.4, h * 0.86).x, P(0, h * 0.8).y));
    if (!f.skirt) {
        const double bend = f.limp ? w * 0.25 : 0;
        m.Add(Taper({P(-w * 0.25, h * 0.32), P(-w * 0.3 - bend, 0)}, w * 0.3, w * 0.24));
        m.Add(Taper({P(w * 0.25, h * 0.32), P(w * 0.3, h * 0.15), P(w * 0.3, 0)}, w * 0.3, w * 0.24));
    }
    m.Add(Taper({P(-w * 0.5, h * 0.78), P(-w * 0.65, h * 0.5), P(-w * 0.55, h * 0.38)}, w * 0.24, w * 0.2));  // arms
    m.Add(Taper({P(w * 0.5, h * 0.78), P(w * 0.65, h * 0.5), P(w * 0.55, h * 0.38)}, w * 0.24, w * 0.2));
}

Point AddHound(Mask& m, double x, double feetY, double size, bool noseDown) {
    auto P = [&](double u, double v) { return Point{x + u * size, feetY + v * size}; };
    Polygon body{P(-11, -12)};
    CubicTo(body, P(-9, -16), P(-3, -16.5), P(4, -15.5), 6);    // withers and back
    CubicTo(body, P(9, -15), P(12, -16), P(13.5, -12.5), 4);    // croup
    CubicTo(body, P(13, -9), P(9, -8.5), P(5, -10), 4);         // haunch to the tucked belly
    CubicTo(body, P(1, -8), P(-4, -6.5), P(-8, -7), 4);         // deep chest
    CubicTo(body, P(-11, -7.5), P(-12, -9.5), P(-11, -12), 3);
    m.Add(body);
    // Neck and head: up and looking out, or down with the nose to the ground.
    const Point skull = noseDown ? P(-16, -9) : P(-14, -19);
    m.Add(Taper({P(-8, -13), skull}, 5 * size, 3.6 * size));
    const double dy = noseDown ? 1 : -0.35;  // the muzzle's slope
    const Point tip{skull.x - 8 * size, skull.y + 8 * size * dy * 0.5 + (noseDown ? 4 * size : 0)};
    m.Add(Polygon{{skull.x + 1.5 * size, skull.y - 1.8 * size}, {skull.x - 3 * size, skull.y - 2 * size},
                  {tip.x, tip.y - 0.8 * size}, {tip.x, tip.y + 0.6 * size}, {skull.x - 2 * size, skull.y + 2 * size},
                  {skull.x + 1.5 * size, skull.y + 1.5 * size}});
    m.Add(Taper({{skull.x + 0.5 * size, skull.y - 1.2 * size}, {skull.x + 1.8 * size, skull.y + 3.2 * size}}, 2.4 * size, 1.2 * size));  // ear
    // Legs: straight in front, angled at the hock behind.
    m.Add(Taper({P(-9.5, -9), P(-10, -4), P(-10.5, 0)}, 2.4 * size, 1.3 * size));
    m.Add(Taper({P(-6, -8.5), P(-6.5, -4), P(-5.5, 0)}, 2.2 * size, 1.3 * size));
    m.Add(Taper({P(10, -11), P(13, -5.5), P(11, 0)}, 2.8 * size, 1.3 * size));
    m.Add(Taper({P(7, -10), P(9.5, -5), P(7.5, 0)}, 2.4 * size, 1.3 * size));
    // The tail: raised and curved when alert, low when the nose is down.
    if (noseDown) m.Add(Taper({P(13, -13), P(17, -11), P(19, -7)}, 1.6 * size, 0.6 * size));
    else m.Add(Taper({P(13, -13.5), P(17, -16), P(18.5, -21)}, 1.6 * size, 0.6 * size));
    return noseDown ? P(-11, -11) : P(-10.5, -15.5);
}

// Stilt houses of Hollin End along a waterline: reed-thatched roofs on legs, a lit window
// here and there.
void StiltHouses(Inking& art, double x0, double x1, double waterY, double size, Ink ink, uint64_t seed) {
    Random r(seed);
    Mask m = art.NewMask();
    std::vector<Point> windows;
    for (double x = x0; x < x1; x += size * r.Uniform(1.6, 2.4)) {
        const double w = size * r.Uniform(1.0, 1.4), floor = waterY - size * r.Uniform(0.5, 0.9), wall = size * 0.55;
        m.Add(Rect(x, floor - wall, x + w, floor));
        m.Add(Polygon{{x - size * 0.2, floor - wall}, {x + w / 2, floor - wall - size * 0.7}, {x + w + size * 0.2, floor - wall}});
        for (double lx : {x + 1, x + w - 2}) m.Add(Rect(lx, floor, lx + 1, waterY + 2));
        if (r.Uniform(0, 1) < 0.5) windows.push_back({x + w * 0.4, floor - wall * 0.6});
    }
    art.Paint(m, ink);
    for (const Point& p : windows) art.Paint(Rect(p.x, p.y, p.x + size * 0.18, p.y + size * 0.2), Amber);
}

// A punt: a long flat boat, lying on the water at y, from x0 to x1.
Polygon Punt(double x0, double x1, double y, double depth) {
    return {{x0, y - depth}, {x1, y - depth}, {x1 - depth * 0.8, y + depth * 0.4}, {x0 + depth * 0.8, y + depth * 0.4}};
}

void HandWord(Mask& m, Random& r, double x, double y, double length, double size, double pen) {
    Polygon line{{x, y}};
    double px = x;
    while (px < x + length) {
        const double step = size * r.Uniform(0.35, 0.6);
        const double up = r.Uniform(0, 1) < 0.18 ? size * 1.6 : size * r.Uniform(0.7, 1.0);
        line.push_back({px + step * 0.3, y - up});
        line.push_back({px + step * 0.55, y + r.Uniform(-0.2, 0.3)});
        px += step;
    }
    m.Add(Stroke(line, pen));
}

// A pen line of the documents: jittered, in a paper tone.
void Pen(Mask& m, Random& r, const Polygon& line, double width, double jitter) {
    Polygon shaky;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        const int steps = std::max(2, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 2.5));
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            shaky.push_back({a.x + (b.x - a.x) * t + r.Uniform(-jitter, jitter), a.y + (b.y - a.y) * t + r.Uniform(-jitter, jitter)});
        }
    }
    shaky.push_back(line.back());
    m.Add(Stroke(shaky, std::max(1.0, width * 1.5)));
}

// A journal page: cream paper, a ruled edge and a faint stain. Tones: 0 ink .. 15 paper.
void JournalPage(Inking& art) {
    const double w = art.Width(), h = art.Height();
    art.Shade([&](double x, double y, Ink) {
        const double edge = std::min({x, y, w - x, h - y});
        const double stain = Noise2(x / 20, y / 20, 1794);
        return static_cast<Ink>(edge < 3 ? 11 : stain > 0.86 ? 14 : 15);
    });
    Mask rule = art.NewMask();
    rule.Add(Rect(12, 4, 12.8, h - 4));
    art.Paint(rule, static_cast<Ink>(10));
}

// Hatching: parallel pen lines inside a shape.
void HatchShape(Inking& art, const Polygon& shape, Ink ink, double spacing) {
    Mask m = art.NewMask();
    m.Add(shape);
    art.PaintWith(m, [&](double x, double y, Ink current) { return Frac((x + y) / spacing) < 0.3 ? ink : current; });
}

}  // namespace shellart
