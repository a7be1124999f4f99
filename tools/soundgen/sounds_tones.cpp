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
    {4.95, 0.35, 0.07},  {5.38, 0.3, 0.06},  {6.02, 0.25, 0.05}, {6.71, 0.2, 0.04},
    {7.46, 0.16, 0.03},  {8.37, 0.12, 0.025},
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


// A lip-reed or cane-reed tone from additive harmonics: `pitch` in Hz and `amp` per sample,
// brighter when louder, as a blown horn or pipe is. oddBias > 0 favours odd harmonics (a
// cylindrical pipe); breath adds blown noise that follows the loudness.
Track Blown(int rate, const std::vector<double>& pitch, const std::vector<double>& amp, double oddBias, double breath, Rng& rng) {
    Track out(rate, pitch.size());
    Biquad air = Biquad::BandPass(rate, 1400, 0.7);
    double phase = 0;
    for (size_t i = 0; i < pitch.size(); ++i) {
        phase += pitch[i] / rate;
        phase -= std::floor(phase);
        const double bright = 0.15 + 0.45 * amp[i];
        double y = 0, a = 1;
        for (int k = 1; k * pitch[i] < 0.45 * rate && k <= 40; ++k) {
            y += a * (k % 2 == 0 ? 1 - oddBias : 1.0) * std::sin(2 * Pi * k * phase);
            a *= bright;
        }
        out.s[i] = amp[i] * (y + breath * air.Run(rng.Bipolar()));
    }
    return out;
}

// Vowels of a woman's voice (centre, bandwidth and strength of four formants).
constexpr Formants VowelA{{800, 1150, 2900, 3900}, {90, 110, 260, 320}, {1.0, 0.5, 0.25, 0.2}};
constexpr Formants VowelO{{450, 800, 2830, 3800}, {80, 100, 240, 320}, {1.0, 0.3, 0.2, 0.15}};
constexpr Formants VowelE{{400, 1900, 2800, 3600}, {70, 150, 260, 320}, {1.0, 0.25, 0.3, 0.1}};
constexpr Formants Hum{{270, 1050, 2400, 3300}, {60, 200, 300, 300}, {1.0, 0.15, 0.05, 0.02}};

// A sound heard through water: muffled by two low-passes, its level wavering as the water
// moves, over the low murmur of the water itself.
struct ThroughWater {
    double muffle, muffle2;      // the two low-passes, Hz
    double waverSpeed, waver;    // how fast and how deep the level wavers
    double murmurCut, murmur;    // the murmur's low-pass (Hz) and its level
};

void HearThroughWater(Track& t, const ThroughWater& w, Rng& rng) {
    Biquad lp1 = Biquad::LowPass(t.rate, w.muffle), lp2 = Biquad::LowPass(t.rate, w.muffle2);
    const Track waver = Wander(t.rate, t.Seconds(), w.waverSpeed, rng);
    for (size_t i = 0; i < t.Size(); ++i) t.s[i] = lp2.Run(lp1.Run(t.s[i])) * (1 + w.waver * waver.s[i]);
    Track water = BrownNoise(t.rate, t.Seconds(), rng);
    Biquad::LowPass(t.rate, w.murmurCut).Apply(water);
    t.Mix(water, 0, w.murmur);
}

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
    HearThroughWater(t, {.muffle = 520, .muffle2 = 650, .waverSpeed = 3, .waver = 0.12, .murmurCut = 260, .murmur = 0.25}, rng);
    for (int b = 0; b < 5; ++b) AddBubble(t, rng.Range(0.3, 2.0), rng.Range(180, 420), rng.Range(0.05, 0.1), 0.04);
    Reverb(t, 4.5, 2.8, 700, 0.45, 121);
    FadeTail(t, 0.8);
}

// Ansel's cow-horn: three short falling notes, each scooping up to pitch and drooping as the
// breath fails, breathy and a little rough; the last note cracks up to the horn's next
// harmonic and falls back flat.
void HornThreeNotes(Track& t, Rng& rng) {
    struct Note {
        double at, length, freq;
    };
    const Note notes[] = {{0.03, 0.36, 392}, {0.45, 0.36, 330}, {0.88, 0.64, 262}};
    std::vector<double> pitch(t.Size(), 262), amp(t.Size(), 0);
    const Track wobble = Wander(t.rate, t.Seconds(), 7, rng);
    for (const Note& n : notes) {
        const bool last = &n == &notes[2];
        for (size_t i = t.At(n.at); i < t.At(n.at + n.length); ++i) {
            const double time = t.Time(i) - n.at, u = time / n.length;
            double cents = -80 * std::max(0.0, 1 - time / 0.05) - 70 * std::max(0.0, (u - 0.6) / 0.4);
            double ratio = 1;
            if (last && u > 0.45 && u < 0.58) ratio = 1.5 * (1 - 0.04 * std::sin(Pi * (u - 0.45) / 0.13));  // the crack
            if (last && u >= 0.58) cents -= 30;
            pitch[i] = n.freq * ratio * std::pow(2.0, (cents + 12 * wobble.s[i]) / 1200);
            // An accent at the tongue's release, then the breath sagging.
            amp[i] = SwellEnv(time, 0.03, n.length - 0.12, 0.09) * (1 - 0.3 * u) * (1 + 0.1 * wobble.s[i]) *
                     (last && u > 0.43 && u < 0.6 ? 0.75 : 1.0);
        }
    }
    Track horn = Blown(t.rate, pitch, amp, 0, 0.9, rng);
    Biquad body1 = Biquad::Peak(t.rate, 700, 1.2, 6), body2 = Biquad::Peak(t.rate, 1800, 1.5, 3);
    for (double& x : horn.s) x = body2.Run(body1.Run(x));
    t.Mix(horn, 0, 1.0);
    AddBurst(t, 0.88 + 0.64 * 0.45, 600, 4000, 0.005, 0.08, 0.25, rng);  // the breath bursting at the crack
    Reverb(t, 3.0, 0.9, 3000, 0.22, 100);
}

// The lantern-men: many soft whispers with no words, syllables rising and fading among each
// other, and above them a thin glassy chiming that shimmers and hangs.
void LightsWhisper(Track& t, Rng& rng) {
    const Formants vowels[] = {VowelA, VowelO, VowelE, Hum};
    for (int w = 0; w < 9; ++w) {
        const double start = rng.Range(-0.2, 1.2), length = rng.Range(0.6, 1.2), shift = rng.Range(0.95, 1.2);
        const Formants& a = vowels[rng.Next() % 4];
        const Formants& b = vowels[rng.Next() % 4];
        Track whisper = WhiteNoise(t.rate, length, rng);
        const Track syllables = Wander(t.rate, length, 7, rng), mouth = Wander(t.rate, length, 5, rng);
        SweepBand bands[4];
        for (size_t i = 0; i < whisper.Size(); ++i) {
            const Formants v = Blend(a, b, 0.5 + 0.5 * mouth.s[i]);
            double y = 0;
            for (int k = 1; k < 4; ++k) y += v.g[k] * bands[k].Run(t.rate, v.f[k] * shift, v.bw[k] * 3, whisper.s[i]);
            const double say = std::pow(std::max(0.0, syllables.s[i]), 1.5);
            whisper.s[i] = y * say * SwellEnv(whisper.Time(i), 0.15, length - 0.35, 0.2);
        }
        t.Mix(whisper, start, rng.Range(0.5, 1.0));
        if (rng.Uniform() < 0.6) AddBurst(t, start + rng.Range(0.1, length), 2600, 5000, 0.02, 0.08, 0.08, rng);  // an "s"
    }
    // The chiming: thin glass struck at no steady pace, each piece with three inharmonic
    // modes, the upper ones dying first, and a slow beat in the lowest.
    double at = rng.Range(0.04, 0.12);
    for (int c = 0; c < 6 && at < 1.8; ++c, at += rng.Range(0.12, 0.5)) {
        const double f = rng.Range(1200, 2200), g = rng.Range(0.012, 0.03), decay = rng.Range(0.9, 1.6);
        const double beat = rng.Range(1.5, 3.5), spread = rng.Range(2.25, 2.4);
        const double f2 = f * spread, f3 = f * spread * 1.94, top = 0.45 * t.rate;  // nothing to alias
        const double g2 = f2 < top ? 0.4 : 0.0, g3 = f3 < top ? 0.15 : 0.0;
        const size_t start = t.At(at);
        for (size_t i = start; i < t.Size(); ++i) {
            const double time = t.Time(i - start);
            t.s[i] += g * (StrikeEnv(time, 0.003, decay) * (std::sin(2 * Pi * f * time) + 0.7 * std::sin(2 * Pi * (f + beat) * time)) +
                           g2 * StrikeEnv(time, 0.002, 0.5 * decay) * std::sin(2 * Pi * f2 * time) +
                           g3 * StrikeEnv(time, 0.001, 0.25 * decay) * std::sin(2 * Pi * f3 * time));
        }
    }
    Reverb(t, 3.0, 1.5, 4000, 0.4, 117);
    FadeTail(t, 0.25);
}

// Two notes on a reed pipe, low then high: a cane reed on a narrow bore, hollow with its odd
// harmonics, each note with a breathy start and a little vibrato.
void ReedPipe(Track& t, Rng& rng) {
    struct Note {
        double at, length, freq;
    };
    const Note notes[] = {{0.02, 0.44, 587}, {0.5, 0.44, 880}};
    std::vector<double> pitch(t.Size(), 587), amp(t.Size(), 0);
    const Track wobble = Wander(t.rate, t.Seconds(), 6, rng);
    for (const Note& n : notes) {
        for (size_t i = t.At(n.at); i < t.At(n.at + n.length); ++i) {
            const double time = t.Time(i) - n.at;
            const double vib = 15 * std::sin(2 * Pi * 5.2 * time) * std::min(1.0, time / 0.2);
            pitch[i] = n.freq * std::pow(2.0, (vib + 6 * wobble.s[i] - 40 * std::max(0.0, 1 - time / 0.03)) / 1200);
            amp[i] = SwellEnv(time, 0.025, n.length - 0.09, 0.06) * (1 - 0.15 * time / n.length) * (1 + 0.06 * wobble.s[i]);
        }
    }
    Track pipe = Blown(t.rate, pitch, amp, 0.75, 0.35, rng);
    Biquad::Peak(t.rate, 1500, 1.0, 4).Apply(pipe);
    t.Mix(pipe, 0, 1.0);
    Reverb(t, 2.5, 0.8, 4000, 0.2, 125);
}

// A market crowd: many voices talking at once with no word clear, two sheep bleating, and a
// cart rumbling past over the cobbles behind a horse.
void CrowdMutter(Track& t, Rng& rng) {
    const double n = t.Seconds();
    const Formants men[] = {{{700, 1200, 2500, 0}, {100, 120, 200, 1}, {1.0, 0.6, 0.2, 0}},
                            {{400, 1900, 2500, 0}, {80, 120, 200, 1}, {1.0, 0.4, 0.2, 0}},
                            {{450, 800, 2500, 0}, {80, 100, 200, 1}, {1.0, 0.5, 0.15, 0}}};
    for (int v = 0; v < 14; ++v) {
        const double base = rng.Range(100, 230), gain = rng.Range(0.3, 1.0);
        const Track intonation = Wander(t.rate, n, 3, rng), syllables = Wander(t.rate, n, 6, rng), mouth = Wander(t.rate, n, 5, rng);
        const Formants& a = men[rng.Next() % 3];
        const Formants& b = men[rng.Next() % 3];
        std::vector<double> f0(t.Size()), amp(t.Size());
        std::vector<Formants> vowel(t.Size());
        for (size_t i = 0; i < t.Size(); ++i) {
            f0[i] = base * (1 + 0.25 * intonation.s[i]);
            amp[i] = std::pow(std::max(0.0, syllables.s[i]), 1.5);
            vowel[i] = Blend(a, b, 0.5 + 0.5 * mouth.s[i]);
        }
        t.Mix(Voice(t.rate, f0, amp, vowel, VoiceParams{0.01, 0.1, 0.15, 0.6, 0}, rng), 0, gain);
    }
    Biquad::LowPass(t.rate, 2500).Apply(t);
    t.Scale(0.5);
    const Formants baa{{700, 1700, 2600, 0}, {120, 150, 250, 1}, {1.0, 0.5, 0.25, 0}};
    const double bleats[][2] = {{0.35, 0.55}, {1.25, 0.45}};
    for (const auto& b : bleats) {
        const size_t len = static_cast<size_t>(b[1] * t.rate);
        std::vector<double> f0(len), amp(len);
        std::vector<Formants> vowel(len, baa);
        const double top = rng.Range(300, 360);
        for (size_t i = 0; i < len; ++i) {
            const double time = static_cast<double>(i) / t.rate;
            f0[i] = top * (1 - 0.1 * time / b[1]);
            amp[i] = SwellEnv(time, 0.04, b[1] - 0.14, 0.1) * (0.6 + 0.4 * std::sin(2 * Pi * 9 * time));
        }
        t.Mix(Voice(t.rate, f0, amp, vowel, VoiceParams{0.03, 0.2, 0.2, 0.7, 0.3}, rng), b[0], 0.6);
    }
    Track wheels = BrownNoise(t.rate, n, rng);
    Biquad wl = Biquad::LowPass(t.rate, 300);
    for (size_t i = 0; i < t.Size(); ++i) t.s[i] += 0.3 * wl.Run(wheels.s[i]) * SwellEnv(t.Time(i) - 0.4, 0.7, 0.1, 0.7);
    for (int k = 0; k < 30; ++k) {
        const double at = rng.Range(0.45, 1.8), pass = SwellEnv(at - 0.4, 0.7, 0.1, 0.7);
        AddKnock(t, at, {{rng.Range(150, 300), 0.05, 1.0}, {rng.Range(500, 800), 0.03, 0.5}}, 0.1 * pass, 0.002, rng);
    }
    for (double at = 0.5; at < 1.85; at += 0.26) {  // the horse's hooves, clip-clop
        const double pass = SwellEnv(at - 0.4, 0.7, 0.1, 0.7);
        AddKnock(t, at, {{rng.Range(500, 700), 0.02, 1.0}, {1200, 0.015, 0.6}}, 0.2 * pass, 0.001, rng);
        AddKnock(t, at + 0.09, {{rng.Range(450, 650), 0.02, 1.0}, {1100, 0.015, 0.6}}, 0.15 * pass, 0.001, rng);
    }
    Reverb(t, 3.0, 0.7, 2500, 0.15, 126);
}

namespace {

// A woman humming a slow falling line with her mouth closed, with vibrato that grows.
Track HummedLine(int rate, size_t count, double detune, Rng& rng) {
    std::vector<double> f0(count), amp(count);
    std::vector<Formants> vowel(count, Hum);
    const std::vector<std::pair<double, double>> line = {{0.05, 440}, {0.5, 440}, {0.7, 392}, {1.05, 392},
                                                         {1.25, 349}, {1.6, 349}, {1.85, 294}, {2.5, 294}};
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        const double vib = 1 + 0.012 * std::sin(2 * Pi * 5 * time) * std::min(1.0, time / 0.6);
        f0[i] = Contour(line, time) * vib * detune;
        amp[i] = SwellEnv(time - 0.02, 0.35, 1.7, 0.4) * (0.85 + 0.15 * std::cos(2 * Pi * time / 0.6));
    }
    return Voice(rate, f0, amp, vowel, VoiceParams{0.004, 0.04, 0.05, 0.3, 0}, rng);
}

}  // namespace

// The Eelwife's song as heard through water: a woman's wordless hum, slow and falling, the
// highs lost and the note wavering and doubling as the water moves.
void EelwifeSong(Track& t, Rng& rng) {
    t.Mix(HummedLine(t.rate, t.Size(), 1.0, rng), 0, 1.0);
    t.Mix(HummedLine(t.rate, t.Size(), 1.004, rng), 0.018, 0.45);  // the water's second path
    HearThroughWater(t, {.muffle = 750, .muffle2 = 900, .waverSpeed = 2, .waver = 0.2, .murmurCut = 250, .murmur = 0.2}, rng);
    for (int b = 0; b < 4; ++b) AddBubble(t, rng.Range(0.3, 2.2), rng.Range(200, 450), rng.Range(0.05, 0.09), 0.03);
    Reverb(t, 4.0, 2.0, 900, 0.45, 134);
    FadeTail(t, 0.3);
}

// The Sisters singing one slow line of a hymn in unison: five women's voices, each a little
// off the others in pitch, timing and vibrato, on open vowels, in a stone chapel.
void HymnSisters(Track& t, Rng& rng) {
    struct Note {
        double at, freq;
        const Formants* vowel;
    };
    const Note line[] = {{0.0, 392, &VowelA}, {0.62, 440, &VowelA}, {1.2, 494, &VowelO}, {1.75, 440, &VowelA}};
    for (int v = 0; v < 5; ++v) {
        const double detune = std::pow(2.0, rng.Range(-10, 10) / 1200), late = rng.Range(0, 0.035);
        const double vibRate = rng.Range(4.8, 5.8), vibDepth = rng.Range(0.012, 0.022), vibPhase = rng.Range(0, 2 * Pi);
        std::vector<double> f0(t.Size()), amp(t.Size());
        std::vector<Formants> vowel(t.Size());
        for (size_t i = 0; i < t.Size(); ++i) {
            const double time = t.Time(i) - 0.03 - late;
            int k = 0;
            while (k < 3 && time >= line[k + 1].at) ++k;
            const double since = time - line[k].at;
            double f = line[k].freq;
            Formants shape = *line[k].vowel;
            if (k > 0 && since < 0.07) {  // legato into the note
                const double u = since / 0.07;
                f = line[k - 1].freq + (f - line[k - 1].freq) * (0.5 - 0.5 * std::cos(Pi * u));
                shape = Blend(*line[k - 1].vowel, shape, u);
            }
            const double vib = 1 + vibDepth * std::sin(2 * Pi * vibRate * time + vibPhase) * std::min(1.0, since / 0.3);
            f0[i] = f * vib * detune;
            amp[i] = SwellEnv(time, 0.18, 2.0, 0.25) * (0.8 + 0.2 * std::min(1.0, since / 0.12));
            vowel[i] = shape;
        }
        t.Mix(Voice(t.rate, f0, amp, vowel, VoiceParams{0.004, 0.05, 0.1, 0.7, 0}, rng), 0, 1.0);
    }
    Reverb(t, 4.0, 2.0, 3000, 0.45, 136);
    FadeTail(t, 0.35);
}

// The Vow: a deep chord like a struck stone. The strike rings the stone's own inharmonic
// modes; under it a low chord, each tone with the stone's overtones, swells and fades.
void VowChord(Track& t, Rng& rng) {
    AddKnock(t, 0.015, {{780, 0.25, 1.0}, {1290, 0.2, 0.7}, {1930, 0.15, 0.5}, {2710, 0.1, 0.35}, {3400, 0.08, 0.2}}, 0.15, 0.003, rng);
    const double chord[] = {73.4, 110.0, 146.8, 185.0, 220.0};
    for (int k = 0; k < 5; ++k) {
        const double f = chord[k], rise = 0.6 + 0.12 * k, gain = 1.0 - 0.12 * k, split = rng.Range(0.3, 0.9);
        for (size_t i = 0; i < t.Size(); ++i) {
            const double time = t.Time(i), env = gain * SwellEnv(time - 0.02, rise, 0.5, 2.4 - rise - 0.5);
            const double w = 2 * Pi * f * time;
            t.s[i] += env * (0.6 * std::sin(w) + 0.4 * std::sin(2 * Pi * (f + split) * time) + 0.25 * std::sin(2.76 * w) +
                             0.08 * std::sin(5.4 * w));
        }
    }
    Reverb(t, 5.0, 3.0, 2500, 0.45, 138);
    FadeTail(t, 0.3);
}

}  // namespace soundgen::sounds
