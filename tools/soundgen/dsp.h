// The building blocks of soundgen's recipes: a seeded random source, filters, resonators,
// envelopes, a small reverb and the voice and bubble models that several sounds share.
// Everything works on double samples in a Track; nothing here depends on the machine beyond
// the C library's sin, cos, tan, tanh, exp and pow, which give the same results on the same
// release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace soundgen {

constexpr double Pi = 3.14159265358979323846;

// PCG32 (O'Neill): a small generator whose sequence is fixed by its seed on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    double Uniform();                             // [0, 1)
    double Range(double lo, double hi);           // [lo, hi)
    double Bipolar() { return Range(-1.0, 1.0); }  // [-1, 1)
    double Gauss();                               // about N(0, 1): the sum of four uniforms

private:
    uint64_t state_;
};

// A mono buffer of samples at one rate, with the time helpers every recipe needs.
struct Track {
    Track(int r, double seconds);
    Track(int r, size_t count) : rate(r), s(count, 0.0) {}
    int rate;
    std::vector<double> s;

    size_t Size() const { return s.size(); }
    double Seconds() const { return static_cast<double>(s.size()) / rate; }
    size_t At(double seconds) const;  // the sample index of a time, clamped to the track
    double Time(size_t i) const { return static_cast<double>(i) / rate; }
    // Adds other (same rate) starting at the given time, scaled by gain; what falls past the end
    // is dropped.
    void Mix(const Track& other, double atSeconds, double gain = 1.0);
    void Scale(double gain);
    double Peak() const;
};

// ---- Filters --------------------------------------------------------------------------------

// A second-order section with the audio cookbook's designs. Frequencies above 0.45 of the
// rate are pulled down to it, so a recipe written for 11025 Hz still works at 8000 Hz.
class Biquad {
public:
    static Biquad LowPass(int rate, double freq, double q = 0.7071);
    static Biquad HighPass(int rate, double freq, double q = 0.7071);
    static Biquad BandPass(int rate, double freq, double q);  // peak gain 1
    static Biquad Peak(int rate, double freq, double q, double gainDb);
    double Run(double x);
    void Apply(Track& t);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass: y += k (x - y), k from a corner frequency.
class OnePole {
public:
    OnePole(int rate, double freq);
    void SetFreq(int rate, double freq);
    double Run(double x) { return y_ += k_ * (x - y_); }

private:
    double k_ = 1, y_ = 0;
};

// A two-pole resonator: rings at freq with an amplitude that falls by 60 dB in t60 seconds.
// Excited by an impulse it gives a decaying sine of about unit amplitude.
class Resonator {
public:
    Resonator(int rate, double freq, double t60);
    double Run(double x);

private:
    double a1_ = 0, a2_ = 0, g_ = 1, y1_ = 0, y2_ = 0;
};

// A bank of resonators in parallel, each with its own gain: the body of a struck object.
struct Mode {
    double freq, t60, gain;
};
class ModeBank {
public:
    ModeBank(int rate, const std::vector<Mode>& modes);
    double Run(double x);
    void Apply(Track& t);

private:
    std::vector<Resonator> r_;
    std::vector<double> g_;
};

// Band-pass filters tuned to the formants of a vowel, in parallel.
struct Formants {
    double f[4];   // centre frequencies
    double bw[4];  // bandwidths
    double g[4];   // gains
};
class FormantFilter {
public:
    FormantFilter(int rate, const Formants& v);
    double Run(double x);

private:
    std::vector<Biquad> bands_;
    std::vector<double> gains_;
};

// A band-pass whose centre and bandwidth may change every sample (a state-variable filter in
// its zero-delay form), unit gain at the centre: sweeping resonances, moving formants.
class SweepBand {
public:
    double Run(int rate, double freq, double bw, double x);

private:
    double ic1_ = 0, ic2_ = 0;
};

// ---- Sources and envelopes ----------------------------------------------------------------

Track WhiteNoise(int rate, double seconds, Rng& rng);
// Noise with most of its energy low: white noise through a leaky integrator.
Track BrownNoise(int rate, double seconds, Rng& rng);
// A smooth random wander between -1 and 1 that changes at about `speed` times per second:
// the slow irregularity of wind, water and breath.
Track Wander(int rate, double seconds, double speed, Rng& rng);

// Attack-decay envelope value at time t after onset: a raised-cosine rise over attack seconds,
// then exponential decay reaching -60 dB after t60 seconds.
double StrikeEnv(double t, double attack, double t60);
// A raised-cosine swell that rises over `rise` and falls over `fall`, holding `hold` between.
double SwellEnv(double t, double rise, double hold, double fall);
// Raised-cosine interpolation through (time, value) points in time order, flat beyond the
// ends: pitch, loudness and vowel contours.
double Contour(const std::vector<std::pair<double, double>>& points, double t);
// Multiplies the track by a raised-cosine fade over its last `seconds`.
void FadeTail(Track& t, double seconds);

// ---- Shared models --------------------------------------------------------------------------

// A gas bubble in water (Minnaert): a sine at freq rising a little as it nears the surface,
// decaying in t60 seconds, added at the given time.
void AddBubble(Track& t, double at, double freq, double t60, double gain, double rise = 0.15);
// A short noise click through a few resonators: knocks, ticks and clicks of solid things.
void AddKnock(Track& t, double at, const std::vector<Mode>& modes, double gain, double clickLength, Rng& rng);

// A burst of noise between two corner frequencies with a strike envelope: impacts, slaps,
// ticks and gusts.
void AddBurst(Track& t, double at, double lowHz, double highHz, double attack, double t60, double gain, Rng& rng);
// Stick-slip friction: a train of pulses whose rate slides from fromHz to toHz, each pulse
// ringing the body's modes, with the irregular spacing and strength of a real creak.
void AddCreak(Track& t, double at, double seconds, double fromHz, double toHz, const std::vector<Mode>& body,
              double gain, Rng& rng);
// A pulsed call: `pulses` short tone pulses of a carrier, `pulseRate` a second, each pitch a
// little different: croaks, trills and chatters.
void AddPulsedCall(Track& t, double at, double carrierHz, double pulseRate, int pulses, double pulseLength,
                   double gain, Rng& rng);

// A sung or hummed voice: glottal pulses following f0 (Hz per sample) with breath noise,
// through one vowel's formants per sample (vowels chosen by the caller per sample).
struct VoiceParams {
    double jitter = 0.004;   // random pitch wobble, as a fraction
    double shimmer = 0.05;   // random amplitude wobble, as a fraction
    double breath = 0.08;    // noise beside the pulses
    double openness = 0.5;   // 0 soft, 1 bright pulses
    double roughness = 0;    // every other pulse weaker by this fraction: a harsh, split voice
};
Track Voice(int rate, const std::vector<double>& f0, const std::vector<double>& amp,
            const std::vector<Formants>& vowel, const VoiceParams& p, Rng& rng);
// Vowel formants between two others, for glides.
Formants Blend(const Formants& a, const Formants& b, double x);

// A small feedback-delay-network reverb: eight delay lines mixed by a Hadamard matrix with
// low-pass damping. size scales the delays (1 = a room of a few metres), t60 sets the decay.
void Reverb(Track& t, double size, double t60, double damping, double wet, uint64_t seed);

}  // namespace soundgen
