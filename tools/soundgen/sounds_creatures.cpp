// Creatures: the dog, the heron, the bittern, frogs, gulls and a heart.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace soundgen::sounds {

namespace {

// Raised-cosine interpolation through (time, value) points: pitch and vowel contours.
double Contour(const std::vector<std::pair<double, double>>& points, double t) {
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].first) {
            const double u = (t - points[i - 1].first) / (points[i].first - points[i - 1].first);
            return points[i - 1].second + (points[i].second - points[i - 1].second) * (0.5 - 0.5 * std::cos(Pi * u));
        }
    }
    return points.back().second;
}

}  // namespace

// Two barks of a big lean dog: each a hoarse, bright burst whose pitch jumps up and falls,
// the mouth opening from "w" to "ah"; the second bark a little lower and shorter.
void DogBark(Track& t, Rng& rng) {
    const Formants closed{{420, 950, 2300, 3300}, {120, 160, 250, 350}, {1.0, 0.5, 0.25, 0.1}};
    const Formants open{{680, 1250, 2350, 3400}, {130, 170, 260, 350}, {1.0, 0.8, 0.5, 0.25}};
    const double starts[] = {0.03, 0.3}, lengths[] = {0.17, 0.15}, pitch[] = {1.0, 0.9};
    for (int b = 0; b < 2; ++b) {
        Track bark(t.rate, lengths[b] + 0.02);
        std::vector<double> f0(bark.Size()), amp(bark.Size());
        std::vector<Formants> vowel(bark.Size());
        for (size_t i = 0; i < bark.Size(); ++i) {
            const double u = bark.Time(i) / lengths[b];
            f0[i] = pitch[b] * Contour({{0, 300}, {0.25, 430}, {0.6, 360}, {1, 240}}, u);
            amp[i] = SwellEnv(bark.Time(i), 0.008, lengths[b] * 0.35, lengths[b] * 0.6);
            vowel[i] = Blend(closed, open, Contour({{0, 0}, {0.25, 1}, {0.8, 0.8}, {1, 0.3}}, u));
        }
        const VoiceParams hoarse{0.06, 0.25, 0.55, 0.9, 0.35};
        Track voice = Voice(t.rate, f0, amp, vowel, hoarse, rng);
        t.Mix(voice, starts[b], 1.0);
        // The chest's thump at the start of each bark.
        Track thump(t.rate, 0.05);
        Biquad lp = Biquad::LowPass(t.rate, 400);
        for (size_t i = 0; i < thump.Size(); ++i) thump.s[i] = lp.Run(rng.Bipolar()) * StrikeEnv(thump.Time(i), 0.003, 0.04);
        t.Mix(thump, starts[b], 0.8);
    }
    Reverb(t, 1.4, 0.5, 3000, 0.12, 103);
}

// A bittern's boom, twice: a short intake ("up") then the deep, almost pure "umb" near
// 150 Hz that rises slowly in pitch and loudness; carried across open water, with the water's
// reflection close behind and the highs lost to distance.
void BitternBoom(Track& t, Rng& rng) {
    const double starts[] = {0.1, 0.93};
    for (int b = 0; b < 2; ++b) {
        const double len = b == 0 ? 0.62 : 0.66, at = starts[b];
        const double base = b == 0 ? 134 : 130;
        Track boom(t.rate, len + 0.1);
        double phase = 0;
        Biquad breath = Biquad::BandPass(t.rate, base * 1.1, 3);
        for (size_t i = 0; i < boom.Size(); ++i) {
            const double time = boom.Time(i);
            double f, a;
            if (time < 0.09) {  // the intake, lower and soft
                f = base * 0.78;
                a = 0.35 * SwellEnv(time, 0.02, 0.03, 0.04);
            } else {
                const double u = (time - 0.09) / (len - 0.09);
                f = base * (1 + 0.17 * std::min(1.0, u * 1.4));
                a = SwellEnv(time - 0.12, 0.26, 0.08, len - 0.12 - 0.34);
            }
            phase += 2 * Pi * f / t.rate;
            const double tone = std::sin(phase) + 0.16 * std::sin(2 * phase) + 0.07 * std::sin(3 * phase) + 0.03 * std::sin(4 * phase);
            boom.s[i] = a * (tone + 0.5 * breath.Run(rng.Bipolar()));
        }
        t.Mix(boom, at, 1.0);
        t.Mix(boom, at + 0.085, 0.3);  // the water's reflection
    }
    Biquad::LowPass(t.rate, 1100).Apply(t);
    Reverb(t, 5.0, 1.3, 700, 0.3, 111);
}

}  // namespace soundgen::sounds
