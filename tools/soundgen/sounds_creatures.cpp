// Creatures: the dog, the heron, the bittern, frogs, gulls and a heart.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace soundgen::sounds {

namespace {

// A voiced call from pitch and vowel contours over its own length (u from 0 to 1).
Track Call(int rate, double seconds, const std::vector<std::pair<double, double>>& pitch,
           const std::vector<std::pair<double, double>>& opening, const Formants& closed, const Formants& open,
           double attack, double release, const VoiceParams& p, Rng& rng) {
    const size_t n = static_cast<size_t>(seconds * rate);
    std::vector<double> f0(n), amp(n);
    std::vector<Formants> vowel(n);
    for (size_t i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / rate, u = time / seconds;
        f0[i] = Contour(pitch, u);
        amp[i] = SwellEnv(time, attack, seconds - attack - release, release);
        vowel[i] = Blend(closed, open, Contour(opening, u));
    }
    return Voice(rate, f0, amp, vowel, p, rng);
}

}  // namespace

// Two barks of a big lean dog: each a hoarse, bright burst whose pitch jumps up and falls,
// the mouth opening from "w" to "ah"; the second bark a little lower and shorter.
void DogBark(Track& t, Rng& rng) {
    const Formants closed{{420, 950, 2300, 3300}, {120, 160, 250, 350}, {1.0, 0.5, 0.25, 0.1}};
    const Formants open{{680, 1250, 2350, 3400}, {130, 170, 260, 350}, {1.0, 0.8, 0.5, 0.25}};
    const double starts[] = {0.03, 0.3}, lengths[] = {0.17, 0.15}, pitch[] = {1.0, 0.9};
    const VoiceParams hoarse{0.06, 0.25, 0.55, 0.9, 0.35};
    for (int b = 0; b < 2; ++b) {
        const double p = pitch[b];
        Track voice = Call(t.rate, lengths[b], {{0, 300 * p}, {0.25, 430 * p}, {0.6, 360 * p}, {1, 240 * p}},
                           {{0, 0}, {0.25, 1}, {0.8, 0.8}, {1, 0.3}}, closed, open, 0.008, lengths[b] * 0.6, hoarse, rng);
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

// An old dog's worried whine through the nose: a thin high tone sliding up and sagging, with
// an unsteady wobble, then a second, shorter one.
void DogWhine(Track& t, Rng& rng) {
    const Formants nose{{1100, 2300, 3400, 0}, {220, 350, 450, 1}, {1.0, 0.35, 0.12, 0}};
    const Formants nose2{{1250, 2500, 3500, 0}, {220, 350, 450, 1}, {1.0, 0.4, 0.15, 0}};
    const VoiceParams thin{0.015, 0.15, 0.18, 0.15, 0};
    Track first = Call(t.rate, 0.46, {{0, 720}, {0.35, 1060}, {0.7, 990}, {1, 760}}, {{0, 0}, {0.5, 1}, {1, 0.3}},
                       nose, nose2, 0.06, 0.15, thin, rng);
    Track second = Call(t.rate, 0.22, {{0, 900}, {0.4, 1120}, {1, 680}}, {{0, 0.3}, {0.4, 1}, {1, 0}}, nose, nose2,
                        0.03, 0.1, thin, rng);
    const Track wobble = Wander(t.rate, 0.5, 14, rng);
    for (size_t i = 0; i < first.Size(); ++i) first.s[i] *= 1 + 0.25 * wobble.s[i];
    t.Mix(first, 0.02, 1.0);
    t.Mix(second, 0.54, 0.8);
    Biquad::HighPass(t.rate, 500).Apply(t);
    Reverb(t, 1.0, 0.4, 3000, 0.1, 102);
}

// A grey heron's harsh "frank": a rasping, broadband squawk with a split voice, opening on a
// rough "fr" and closing down at the end, then two heavy wingbeats as it lifts away.
void HeronCry(Track& t, Rng& rng) {
    AddBurst(t, 0.015, 800, 4500, 0.005, 0.03, 0.25, rng);
    const Formants closed{{450, 1300, 2500, 3500}, {150, 200, 300, 400}, {1.0, 0.6, 0.4, 0.2}};
    const Formants open{{900, 1650, 2750, 3700}, {180, 240, 320, 420}, {1.0, 0.95, 0.7, 0.45}};
    const VoiceParams harsh{0.12, 0.4, 1.2, 1.0, 0.6};
    Track cry = Call(t.rate, 0.28, {{0, 250}, {0.2, 290}, {0.7, 260}, {1, 200}}, {{0, 0.3}, {0.15, 1}, {0.7, 0.9}, {1, 0}},
                     closed, open, 0.012, 0.08, harsh, rng);
    t.Mix(cry, 0.025, 1.0);
    const double beats[] = {0.4, 0.57};
    for (double at : beats) {
        Track beat = WhiteNoise(t.rate, 0.13, rng);
        Biquad lp = Biquad::LowPass(t.rate, 600), bp = Biquad::BandPass(t.rate, 220, 1.2);
        const Track flutter = Wander(t.rate, 0.13, 120, rng);
        for (size_t i = 0; i < beat.Size(); ++i) {
            const double x = lp.Run(beat.s[i]);
            beat.s[i] = (x + 2 * bp.Run(x)) * (0.7 + 0.3 * flutter.s[i]) * SwellEnv(beat.Time(i), 0.035, 0.01, 0.08);
        }
        t.Mix(beat, at, 1.2);
    }
    Reverb(t, 3.0, 0.8, 2500, 0.18, 110);
}

// A marsh of frogs at dusk: the low purring grunts of common frogs, marsh frogs' chattering
// "rekek", a few higher creaks, close and far, over the blur of the frogs too far to single out.
void FrogChorus(Track& t, Rng& rng) {
    const double n = t.Seconds();
    Track far = WhiteNoise(t.rate, n, rng);
    Biquad bp = Biquad::BandPass(t.rate, 1000, 1.5);
    const Track blur = Wander(t.rate, n, 28, rng);
    for (size_t i = 0; i < far.Size(); ++i) far.s[i] = bp.Run(far.s[i]) * std::max(0.0, 0.3 + blur.s[i]);
    t.Mix(far, 0, 0.35);

    for (int c = 0; c < 50; ++c) {
        const double at = rng.Range(-0.2, n - 0.1), close = rng.Uniform();
        const double gain = 0.15 + 0.85 * close * close;
        const double kind = rng.Uniform();
        if (kind < 0.5) {  // a purring grunt
            AddPulsedCall(t, at, rng.Range(320, 560), rng.Range(20, 34), 4 + static_cast<int>(rng.Uniform() * 9), 0.022,
                          gain, rng);
        } else if (kind < 0.85) {  // "rekek": a few buzzy notes
            const double f = rng.Range(900, 1500), gap = rng.Range(0.09, 0.13);
            const int notes = 2 + static_cast<int>(rng.Uniform() * 4);
            for (int k = 0; k < notes; ++k) AddPulsedCall(t, at + k * gap, f, 140, 7, 0.009, 0.7 * gain, rng);
        } else {  // a higher creak
            AddPulsedCall(t, at, rng.Range(1800, 2600), 55, 6 + static_cast<int>(rng.Uniform() * 8), 0.012, 0.4 * gain, rng);
        }
    }
    Reverb(t, 2.5, 0.7, 2000, 0.2, 112);
}

// Gulls over a salt marsh: a few "kyow" calls near and far, a laughing pair, and surf
// breaking far off under the wind.
void SeaGulls(Track& t, Rng& rng) {
    const double n = t.Seconds();
    Track surf = BrownNoise(t.rate, n, rng), wind = WhiteNoise(t.rate, n, rng);
    Biquad sl = Biquad::LowPass(t.rate, 450), wb = Biquad::BandPass(t.rate, 1200, 0.5);
    const Track gust = Wander(t.rate, n, 0.8, rng);
    for (size_t i = 0; i < t.Size(); ++i) {
        const double time = t.Time(i);
        const double wave = 0.35 + SwellEnv(time - 0.2, 0.5, 0.1, 1.1);
        t.s[i] = 0.5 * sl.Run(surf.s[i]) * wave + 0.06 * wb.Run(wind.s[i]) * (1 + 0.4 * gust.s[i]);
    }
    const Formants beakShut{{1400, 2600, 3400, 0}, {250, 350, 400, 1}, {1.0, 0.4, 0.2, 0}};
    const Formants beakOpen{{1700, 2900, 3600, 0}, {250, 350, 400, 1}, {1.0, 0.7, 0.4, 0}};
    const VoiceParams gull{0.03, 0.2, 0.25, 0.8, 0.2};
    struct Cry {
        double at, length, top, gain;
    };
    const Cry cries[] = {{0.08, 0.32, 1050, 1.0}, {0.55, 0.26, 980, 0.35}, {0.9, 0.3, 1150, 0.5},
                         {1.32, 0.16, 1000, 0.9}, {1.52, 0.16, 950, 0.85}};
    for (const Cry& c : cries) {
        Track cry = Call(t.rate, c.length, {{0, c.top * 0.75}, {0.3, c.top}, {0.7, c.top * 0.92}, {1, c.top * 0.62}},
                         {{0, 0}, {0.3, 1}, {1, 0.2}}, beakShut, beakOpen, 0.02, 0.08, gull, rng);
        if (c.gain < 0.6) Biquad::LowPass(t.rate, 2000).Apply(cry);  // far off
        t.Mix(cry, c.at, c.gain * 1.3);
    }
    Reverb(t, 4.0, 0.9, 2500, 0.2, 131);
}

// A slow, heavy heartbeat as one hears one's own: two beats of "lub-dub", four sounds, deep
// and muffled, the "lub" lower and longer. The thud sits at 70 to 95 Hz and the knock reaches
// 450 Hz, so the beat still thumps on a small speaker that gives nothing below 100 Hz.
void Heartbeat(Track& t, Rng& rng) {
    const double beats[][2] = {{0.03, 1.0}, {0.27, 0.7}, {0.75, 1.0}, {0.99, 0.7}};
    for (const auto& b : beats) {
        const bool lub = b[1] > 0.9;
        const size_t start = t.At(b[0]), n = t.At(0.25);
        double phase = 0;
        for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
            const double time = t.Time(i);
            const double f = (lub ? 70 : 95) * (1 - 0.25 * std::min(1.0, time / 0.12));
            phase += 2 * Pi * f / t.rate;
            t.s[start + i] += b[1] * StrikeEnv(time, 0.012, lub ? 0.16 : 0.11) * (std::sin(phase) + 0.3 * std::sin(2.1 * phase));
        }
        AddBurst(t, b[0], 60, 450, 0.006, lub ? 0.07 : 0.05, 0.8 * b[1], rng);  // the valves' knock
    }
    Biquad::LowPass(t.rate, 500).Apply(t);
    Reverb(t, 0.4, 0.2, 400, 0.1, 137);
}

}  // namespace soundgen::sounds
