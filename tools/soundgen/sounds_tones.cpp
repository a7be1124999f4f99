// Tones: the great bell in air and under water, the cow-horn, the reed pipe, the voices and
// the Vow's stone chord.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace soundgen::sounds {

namespace {

// The partials of a great bell relative to its nominal: hum, prime, tierce, quint, nominal,
// superquint, octave nominal and the upper clang, each with its decay and strength. Large
// bells ring their hum longest; the upper partials give the strike its brightness and die fast.
struct Partial {
    double ratio, t60, gain;
};
constexpr Partial BellPartials[] = {
    {0.250, 16.0, 0.55}, {0.502, 9.0, 0.55}, {0.597, 7.0, 0.75}, {0.752, 3.5, 0.25},
    {1.000, 5.0, 1.00},  {1.503, 2.6, 0.45}, {2.006, 2.0, 0.40}, {2.52, 1.3, 0.25},
    {2.68, 1.1, 0.20},   {3.01, 0.9, 0.16},  {3.92, 0.5, 0.12},  {4.23, 0.4, 0.08},
};

// One stroke of the bell at `at`. Each partial is a close pair of frequencies (the bell is
// never perfectly round), so it beats slowly. `attack` stretches the onset of the low
// partials: under water the note swells rather than strikes.
void AddBell(Track& t, double at, double nominal, double attack, double thudGain, Rng& rng) {
    const size_t start = t.At(at);
    for (const Partial& p : BellPartials) {
        const double f = nominal * p.ratio;
        if (f >= 0.45 * t.rate) continue;
        const double split = rng.Range(0.3, 1.4), phase = rng.Range(0, 2 * Pi);
        const double rise = 0.002 + attack * (1.2 - std::min(1.0, p.ratio / 2));
        for (size_t i = start; i < t.Size(); ++i) {
            const double time = t.Time(i - start);
            const double env = p.gain * StrikeEnv(time, rise, p.t60);
            t.s[i] += env * (0.6 * std::sin(2 * Pi * f * time + phase) + 0.4 * std::sin(2 * Pi * (f + split) * time));
        }
    }
    // The clapper's thud: a short dull knock under the metal.
    Track thud(t.rate, 0.08);
    Biquad lp = Biquad::LowPass(t.rate, 1200);
    for (size_t i = 0; i < thud.Size(); ++i) thud.s[i] = lp.Run(rng.Bipolar()) * StrikeEnv(thud.Time(i), 0.001, 0.05);
    t.Mix(thud, at, thudGain);
}

constexpr double BellNominal = 330;  // a great bell: hum near 82 Hz

}  // namespace

// The bell in air: one deep clear stroke from the chapel tower, the hum ringing on.
void BellClear(Track& t, Rng& rng) {
    AddBell(t, 0.012, BellNominal, 0, 0.35, rng);
    Reverb(t, 3.0, 2.2, 3500, 0.22, 122);
    FadeTail(t, 0.7);
}

// The same bell under water: the strike lost, the note swelling up dull and muffled, wavering
// as the water moves, with the low murmur of the water itself.
void BellUnderwater(Track& t, Rng& rng) {
    AddBell(t, 0.05, BellNominal, 0.35, 0.1, rng);
    Biquad lp1 = Biquad::LowPass(t.rate, 520), lp2 = Biquad::LowPass(t.rate, 650);
    const Track waver = Wander(t.rate, t.Seconds(), 3, rng);
    for (size_t i = 0; i < t.Size(); ++i) t.s[i] = lp2.Run(lp1.Run(t.s[i])) * (1 + 0.12 * waver.s[i]);
    Track water = BrownNoise(t.rate, t.Seconds(), rng);
    Biquad::LowPass(t.rate, 260).Apply(water);
    t.Mix(water, 0, 0.25);
    for (int b = 0; b < 5; ++b) AddBubble(t, rng.Range(0.3, 2.0), rng.Range(180, 420), rng.Range(0.05, 0.1), 0.04);
    Reverb(t, 4.5, 2.8, 700, 0.45, 121);
    FadeTail(t, 0.8);
}

}  // namespace soundgen::sounds
