/*
 * Implements soundgen's synthesis primitives on Track buffers of double samples. These are a
 * PCG-style random source, biquad, one-pole, resonator and state-variable filters, and envelopes
 * and contours as functions of time. The models built from them (bubble, knock, burst, creak,
 * pulsed call, voice, reverb) write their result into a Track in place. Each Add* model starts at
 * t.At(at) and stops at the track's end, so a sound is cut off rather than lengthening the track.
 * Filters keep their history between Run calls, so one filter object must see one stream of
 * samples in order. Output depends on the order of draws from the shared Rng.
 */
#include "tools/soundgen/dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double Ln1000 = 6.907755278982137;  // -60 dB as a natural log

// Keeps a frequency between 5 Hz and 0.45 of the rate. At 8000 Hz a 5000 Hz request becomes 3600
// Hz, and zero or negative requests become 5 Hz, so later divisions by the frequency never see
// zero.
double ClampFreq(int rate, double freq) {
    return std::clamp(freq, 5.0, 0.45 * rate);
}

}  // namespace

// ---- Rng ------------------------------------------------------------------------------------

Rng::Rng(uint64_t seed) : state_(0) {
    // Steps once from zero, adds the seed, then steps again, so the first output already depends
    // on the seed through one multiply.
    Next();
    state_ += seed;
    Next();
}

uint32_t Rng::Next() {
    const uint64_t old = state_;
    // Advances a 64-bit linear congruential state; the arithmetic wraps modulo 2^64 because
    // unsigned overflow is defined.
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    // The output comes from the old state: its high bits are folded by an xorshift and truncated
    // to 32 bits.
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    // The top 5 bits choose a rotation from 0 to 31. The `& 31` keeps the left shift in range when
    // rot is 0, where a shift by 32 would be undefined.
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

// Multiplies by 2^-32, so the result lies in [0, 1) and never reaches 1.
double Rng::Uniform() { return Next() * (1.0 / 4294967296.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// Four uniforms sum to mean 2 and variance 4/12. Subtracting 2 and multiplying by √3 gives mean 0
// and variance 1, bounded to about ±3.46.
double Rng::Gauss() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508075688772; }

// ---- Track ----------------------------------------------------------------------------------

Track::Track(int r, double seconds) : rate(r), s(static_cast<size_t>(std::lround(seconds * r)), 0.0) {}

size_t Track::At(double seconds) const {
    // Zero or negative times map to sample 0, and times past the end map to Size(), so callers'
    // loops testing start + i < Size() run zero times. Example: 0.25 s at 8000 Hz is sample 2000.
    if (seconds <= 0) return 0;
    return std::min(s.size(), static_cast<size_t>(std::lround(seconds * rate)));
}

void Track::Mix(const Track& other, double atSeconds, double gain) {
    const size_t start = At(atSeconds);
    // Stops when either track ends; samples of other beyond this track's end are dropped, and
    // other's rate is not checked.
    for (size_t i = 0; i < other.s.size() && start + i < s.size(); ++i) s[start + i] += gain * other.s[i];
}

void Track::Scale(double gain) {
    for (double& x : s) x *= gain;
}

double Track::Peak() const {
    double p = 0;
    // Largest absolute sample; an empty track gives 0.
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

// ---- Filters --------------------------------------------------------------------------------

namespace {

// Normalised angular frequency with its cosine and sine, shared by every biquad design.
struct Cook {
    double w, cw, sw;
};
Cook Angle(int rate, double freq) {
    // At 11025 Hz a 1000 Hz corner gives w = 2π·1000/11025 ≈ 0.570.
    const double w = 2 * Pi * ClampFreq(rate, freq) / rate;
    return {w, std::cos(w), std::sin(w)};
}

}  // namespace

Biquad Biquad::LowPass(int rate, double freq, double q) {
    const Cook c = Angle(rate, freq);
    // alpha = sin(w)/(2q) sets the bandwidth. Every coefficient is divided by a0, so the recursion
    // in Run needs no leading divisor.
    const double alpha = c.sw / (2 * q), a0 = 1 + alpha;
    Biquad b;
    // Numerator and denominator both sum to 2(1 − cos w), so the gain is 1 at DC; b0 − b1 + b2 = 0
    // gives zero gain at Nyquist.
    b.b0_ = (1 - c.cw) / 2 / a0;
    b.b1_ = (1 - c.cw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * c.cw / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::HighPass(int rate, double freq, double q) {
    const Cook c = Angle(rate, freq);
    const double alpha = c.sw / (2 * q), a0 = 1 + alpha;
    Biquad b;
    // Mirror of the low-pass: the numerator sums to zero at DC, and the gain is 1 at Nyquist.
    b.b0_ = (1 + c.cw) / 2 / a0;
    b.b1_ = -(1 + c.cw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * c.cw / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::BandPass(int rate, double freq, double q) {
    const Cook c = Angle(rate, freq);
    const double alpha = c.sw / (2 * q), a0 = 1 + alpha;
    Biquad b;
    // b0 = −b2 with b1 = 0 puts zeros at DC and at Nyquist.
    b.b0_ = alpha / a0;
    b.b1_ = 0;
    b.b2_ = -alpha / a0;
    b.a1_ = -2 * c.cw / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::Peak(int rate, double freq, double q, double gainDb) {
    const Cook c = Angle(rate, freq);
    // a = 10^(gainDb/40) is the square root of the linear gain, and the centre gain is a². For
    // example, +6 dB gives a ≈ 1.41 and a centre gain of about 2. At 0 dB, a is 1, numerator
    // equals denominator and input passes unchanged.
    const double a = std::pow(10.0, gainDb / 40), alpha = c.sw / (2 * q), a0 = 1 + alpha / a;
    Biquad b;
    b.b0_ = (1 + alpha * a) / a0;
    b.b1_ = -2 * c.cw / a0;
    b.b2_ = (1 - alpha * a) / a0;
    // a1 equals b1 because both carry the same −2cos(w)/a0 term.
    b.a1_ = b.b1_;
    b.a2_ = (1 - alpha / a) / a0;
    return b;
}

double Biquad::Run(double x) {
    // Direct form I, using the two previous inputs and outputs stored in the object.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // History shifts only after y is computed; shifting first would feed the current sample into
    // its own delay taps.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::Apply(Track& t) {
    // Filters in place, continuing from whatever history earlier Run calls left.
    for (double& x : t.s) x = Run(x);
}

OnePole::OnePole(int rate, double freq) { SetFreq(rate, freq); }

void OnePole::SetFreq(int rate, double freq) {
    // At 8000 Hz and 100 Hz, k ≈ 0.076; a k near 1 passes input almost unchanged.
    k_ = 1 - std::exp(-2 * Pi * ClampFreq(rate, freq) / rate);
}

Resonator::Resonator(int rate, double freq, double t60) {
    const double w = 2 * Pi * ClampFreq(rate, freq) / rate;
    // The pole radius makes the impulse response fall by a factor of 1000 after t60·rate samples.
    // At 8000 Hz with t60 0.5 s, r ≈ 0.99827.
    const double r = std::exp(-Ln1000 / (t60 * rate));
    a1_ = -2 * r * std::cos(w);
    a2_ = r * r;
    // The impulse response of these poles is r^n·sin((n+1)w)/sin(w), so scaling by sin(w) leaves a
    // decaying sine of unit peak.
    g_ = std::sin(w);
}

double Resonator::Run(double x) {
    const double y = g_ * x - a1_ * y1_ - a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

ModeBank::ModeBank(int rate, const std::vector<Mode>& modes) {
    for (const Mode& m : modes) {
        if (m.freq >= 0.45 * rate) continue;  // above what the rate can carry
        // Both vectors are pushed together so r_[i] stays paired with g_[i]. If every mode is
        // dropped, Run returns 0.
        r_.emplace_back(rate, m.freq, m.t60);
        g_.push_back(m.gain);
    }
}

double ModeBank::Run(double x) {
    double y = 0;
    // Every resonator gets the same input, and their outputs are summed with their gains.
    for (size_t i = 0; i < r_.size(); ++i) y += g_[i] * r_[i].Run(x);
    return y;
}

void ModeBank::Apply(Track& t) {
    for (double& x : t.s) x = Run(x);
}

FormantFilter::FormantFilter(int rate, const Formants& v) {
    for (int i = 0; i < 4; ++i) {
        // Zero-gain formants are skipped, so bands_ and gains_ hold only the audible ones, in
        // order.
        if (v.g[i] == 0) continue;
        // q = f / bw: a 700 Hz formant with 70 Hz bandwidth gets q = 10.
        bands_.push_back(Biquad::BandPass(rate, v.f[i], v.f[i] / v.bw[i]));
        gains_.push_back(v.g[i]);
    }
}

double FormantFilter::Run(double x) {
    double y = 0;
    for (size_t i = 0; i < bands_.size(); ++i) y += gains_[i] * bands_[i].Run(x);
    return y;
}

// ---- Sources and envelopes ----------------------------------------------------------------

Track WhiteNoise(int rate, double seconds, Rng& rng) {
    Track t(rate, seconds);
    // One Rng step per sample, each value in [−1, 1).
    for (double& x : t.s) x = rng.Bipolar();
    return t;
}

Track BrownNoise(int rate, double seconds, Rng& rng) {
    Track t(rate, seconds);
    double y = 0;
    const double leak = 1 - 40.0 / rate;  // corner near 6 Hz keeps it from drifting away
    for (double& x : t.s) {
        // The leak and the 0.1 scale bound the level: variance settles at 0.01·(1/3)/(1 − leak²).
        // At 8000 Hz the leak is 0.995 and the RMS is about 0.58.
        y = leak * y + rng.Bipolar() * 0.1;
        x = y;
    }
    return t;
}

Track Wander(int rate, double seconds, double speed, Rng& rng) {
    // Random points `1/speed` apart joined by raised-cosine steps.
    Track t(rate, seconds);
    // Samples per segment: 8000 Hz at speed 12 gives 666.7.
    const double step = rate / speed;
    double from = rng.Bipolar(), to = rng.Bipolar(), pos = 0;
    for (double& x : t.s) {
        // u runs from 0 to just under 1 across a segment, and the raised cosine has zero slope at
        // both ends, so segments join smoothly.
        const double u = pos / step;
        x = from + (to - from) * (0.5 - 0.5 * std::cos(Pi * u));
        // Subtracting step rather than zeroing pos carries the fraction forward, so segments
        // average exactly rate/speed samples.
        if (++pos >= step) {
            pos -= step;
            from = to;
            to = rng.Bipolar();
        }
    }
    return t;
}

double StrikeEnv(double t, double attack, double t60) {
    if (t < 0) return 0;
    // With attack 0 this test is false for any t ≥ 0, so the decay starts at once from 1.
    if (t < attack) return 0.5 - 0.5 * std::cos(Pi * t / attack);
    // Falls from 1 at the end of the attack to 1/1000 after t60 more seconds. With t60 0.5 s, the
    // value at 0.25 s is 0.0316.
    return std::exp(-Ln1000 * (t - attack) / t60);
}

double SwellEnv(double t, double rise, double hold, double fall) {
    if (t < 0) return 0;
    if (t < rise) return 0.5 - 0.5 * std::cos(Pi * t / rise);
    // Each stage subtracts its length, so the next test measures time from that stage's start. A
    // stage of length 0 is passed over.
    t -= rise;
    if (t < hold) return 1;
    t -= hold;
    if (t < fall) return 0.5 + 0.5 * std::cos(Pi * t / fall);
    return 0;
}

double Contour(const std::vector<std::pair<double, double>>& points, double t) {
    // Values before the first point and after the last are held flat. points must be non-empty and
    // in increasing time.
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        // A repeated time gives a jump: the segment between two equal times is never entered, so
        // there is no division by zero.
        if (t <= points[i].first) {
            // Points (0, 100) and (1, 200) at t = 0.5 give u = 0.5 and the value 150.
            const double u = (t - points[i - 1].first) / (points[i].first - points[i - 1].first);
            return points[i - 1].second + (points[i].second - points[i - 1].second) * (0.5 - 0.5 * std::cos(Pi * u));
        }
    }
    return points.back().second;
}

void FadeTail(Track& t, double seconds) {
    // At clamps n to the track length, so a fade longer than the track covers all of it and start
    // is 0.
    const size_t n = t.At(seconds), start = t.Size() - n;
    // The gain falls from 1 toward 0; the last sample gets 0.5 + 0.5cos(π(n−1)/n), small but not
    // zero.
    for (size_t i = 0; i < n; ++i) t.s[start + i] *= 0.5 + 0.5 * std::cos(Pi * static_cast<double>(i) / static_cast<double>(n));
}

// ---- Shared models --------------------------------------------------------------------------

void AddBubble(Track& t, double at, double freq, double t60, double gain, double rise) {
    // n is t60·rate truncated; the loop also stops at the track's end.
    const size_t start = t.At(at), n = static_cast<size_t>(t60 * t.rate);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
        const double time = t.Time(i);
        // The pitch climbs linearly by the factor 1 + rise over t60: 1000 Hz with rise 0.15 ends
        // near 1150 Hz.
        const double f = freq * (1 + rise * time / t60);
        // Ends the bubble before the rising pitch passes 0.45 of the rate.
        if (f >= 0.45 * t.rate) break;
        // Phase accumulates per sample, so the gliding frequency has no jumps.
        phase += 2 * Pi * f / t.rate;
        // A quick rise keeps the onset from clicking.
        const double env = std::exp(-Ln1000 * time / t60) * std::min(1.0, time * t.rate / 12);
        t.s[start + i] += gain * env * std::sin(phase);
    }
}

void AddKnock(Track& t, double at, const std::vector<Mode>& modes, double gain, double clickLength, Rng& rng) {
    // A fresh bank starts silent for each knock. Modes above 0.45 of the rate are dropped by the
    // bank.
    ModeBank bank(t.rate, modes);
    double longest = 0;
    for (const Mode& m : modes) longest = std::max(longest, m.t60);
    // Covers the click plus the longest t60, by which time the slowest mode is down 60 dB.
    const size_t start = t.At(at), n = static_cast<size_t>((longest + clickLength) * t.rate);
    // At least one click sample, even when clickLength·rate truncates to 0.
    const size_t clickN = std::max<size_t>(1, static_cast<size_t>(clickLength * t.rate));
    for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
        // Noise whose level falls linearly over clickN samples; after that the bank only rings.
        const double click = i < clickN ? rng.Bipolar() * (1 - static_cast<double>(i) / static_cast<double>(clickN)) : 0.0;
        t.s[start + i] += gain * (bank.Run(click) + 0.15 * click);
    }
}

Formants Blend(const Formants& a, const Formants& b, double x) {
    Formants v{};
    for (int i = 0; i < 4; ++i) {
        // Linear in x: 0.25 of the way from 700 Hz to 300 Hz gives 600 Hz. An x outside [0, 1]
        // extrapolates.
        v.f[i] = a.f[i] + (b.f[i] - a.f[i]) * x;
        v.bw[i] = a.bw[i] + (b.bw[i] - a.bw[i]) * x;
        v.g[i] = a.g[i] + (b.g[i] - a.g[i]) * x;
    }
    return v;
}

double SweepBand::Run(int rate, double freq, double bw, double x) {
    const double f = ClampFreq(rate, freq);
    // g = tan(πf/rate) prewarps the centre, and k = bw/f is the damping: a 1000 Hz centre with 100
    // Hz bandwidth gives k = 0.1.
    const double g = std::tan(Pi * f / rate), k = bw / f;
    // These coefficients solve the filter's implicit feedback in closed form, so freq and bw may
    // change on every call.
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Trapezoidal integrator states; these two are all that carries between calls.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // v1 is the band-pass output with peak gain 1/k, so scaling by k gives unit gain at the
    // centre.
    return k * v1;
}

void AddBurst(Track& t, double at, double lowHz, double highHz, double attack, double t60, double gain, Rng& rng) {
    Biquad hp = Biquad::HighPass(t.rate, lowHz), lp = Biquad::LowPass(t.rate, highHz);
    // attack plus t60 is where StrikeEnv has fallen to 1/1000.
    const size_t start = t.At(at), n = static_cast<size_t>((attack + t60) * t.rate);
    for (size_t i = 0; i < n && start + i < t.Size(); ++i)
        t.s[start + i] += gain * lp.Run(hp.Run(rng.Bipolar())) * StrikeEnv(t.Time(i), attack, t60);
}

void AddCreak(Track& t, double at, double seconds, double fromHz, double toHz, const std::vector<Mode>& body,
              double gain, Rng& rng) {
    ModeBank bank(t.rate, body);
    // Runs 0.15 s past the last pulse so the body can ring on.
    const size_t start = t.At(at), n = static_cast<size_t>((seconds + 0.15) * t.rate);
    const Track drift = Wander(t.rate, seconds + 0.2, 12, rng);  // the grip coming and going
    double next = 0;  // samples until the next slip
    for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
        const double time = t.Time(i);
        double pulse = 0;
        // The countdown runs only inside the creak. next starts at 0, so the first sample fires a
        // pulse.
        if (time < seconds && --next <= 0) {
            const double u = time / seconds;
            // The pulse rate slides linearly from fromHz to toHz and is pushed by up to ±25% by
            // the drift. Halfway from 100 Hz to 50 Hz gives 75 Hz before drift.
            const double rateHz = (fromHz + (toHz - fromHz) * u) * (1 + 0.25 * drift.s[i]);
            // Samples until the next slip, varied by ±15%: 11025 Hz at 75 Hz gives about 147.
            next = t.rate / rateHz * rng.Range(0.85, 1.15);
            pulse = rng.Range(0.3, 1.0) * (0.75 + 0.25 * drift.s[i]) * SwellEnv(time, 0.04, seconds - 0.1, 0.06);
        }
        // Between pulses the bank gets 0 and keeps ringing.
        t.s[start + i] += gain * bank.Run(pulse);
    }
}

void AddPulsedCall(Track& t, double at, double carrierHz, double pulseRate, int pulses, double pulseLength,
                   double gain, Rng& rng) {
    for (int p = 0; p < pulses; ++p) {
        // Each pulse draws its own pitch within ±3% and level between 0.7 and 1 of gain.
        const double f = carrierHz * rng.Range(0.97, 1.03), a = gain * rng.Range(0.7, 1.0);
        // Pulse p starts p/pulseRate after at: with 20 pulses a second, pulse 3 starts 0.15 s in.
        // Pulses longer than the spacing overlap and add.
        const size_t start = t.At(at + p / pulseRate), n = static_cast<size_t>(pulseLength * t.rate);
        for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
            const double time = t.Time(i), w = 2 * Pi * f * time;
            // One raised-cosine cycle: zero at both ends of the pulse and 1 at its middle.
            const double env = 0.5 - 0.5 * std::cos(2 * Pi * time / pulseLength);
            double tone = std::sin(w);
            if (2 * f < 0.45 * t.rate) tone += 0.5 * std::sin(2 * w);
            if (3 * f < 0.45 * t.rate) tone += 0.25 * std::sin(3 * w);
            t.s[start + i] += a * env * tone;
        }
    }
}

Track Voice(int rate, const std::vector<double>& f0, const std::vector<double>& amp,
            const std::vector<Formants>& vowel, const VoiceParams& p, Rng& rng) {
    // The size_t constructor gives one output sample per f0 entry; amp and vowel are indexed the
    // same way.
    Track out(rate, f0.size());
    // 0.1 s longer than the output, so index i is always in range.
    const Track jitter = Wander(rate, out.Seconds() + 0.1, 9, rng);
    const Track shimmer = Wander(rate, out.Seconds() + 0.1, 13, rng);
    SweepBand bands[4];
    SweepBand breathBand;
    double phase = 0;
    bool odd = false;
    double cycleJitter = 0;
    double harmonic[61];  // harmonic k has amplitude k^-(2 - openness)
    // harmonic[0] is unused. Openness 0.5 gives k^−1.5, so the second harmonic is 0.354 of the
    // first.
    for (int k = 1; k <= 60; ++k) harmonic[k] = std::pow(k, p.openness - 2.0);
    for (size_t i = 0; i < f0.size(); ++i) {
        // Slow wander plus a per-cycle offset, both scaled by p.jitter: 0.004 with jitter.s[i] = 1
        // and no offset gives +0.2%.
        const double f = f0[i] * (1 + p.jitter * (0.5 * jitter.s[i] + cycleJitter));
        phase += f / rate;
        if (phase >= 1) {  // a new glottal cycle: its own small error of period
            // phase is in cycles; removing whole cycles keeps it in [0, 1).
            phase -= std::floor(phase);
            odd = !odd;
            // The offset is drawn once per cycle and held for the whole cycle.
            cycleJitter = 0.7 * rng.Gauss();
        }
        double pulse = 0;
        // Harmonics stop below 0.45 of the rate: at 11025 Hz with f = 200 Hz, the last one is k =
        // 24.
        for (int k = 1; k * f < 0.45 * rate && k <= 60; ++k)
            pulse += harmonic[k] * std::sin(2 * Pi * k * phase);
        // On odd cycles the amplitude drops by p.roughness.
        const double a = amp[i] * (1 + p.shimmer * shimmer.s[i]) * (odd ? 1 - p.roughness : 1.0);
        // The breath follows the cycle: 1.0 at phase 0.25 and 0.2 at phase 0.75.
        const double noise = rng.Bipolar() * p.breath * (0.6 + 0.4 * std::sin(2 * Pi * phase));
        const double src = a * (pulse + noise);
        const Formants& v = vowel[i];
        double y = 0;
        for (int b = 0; b < 4; ++b)
            if (v.g[b] != 0) y += v.g[b] * bands[b].Run(rate, v.f[b], v.bw[b], src);
        // Breath also leaks past the formants as a soft hiss.
        y += 0.5 * a * p.breath * breathBand.Run(rate, 0.3 * rate, 0.3 * rate, rng.Bipolar());
        out.s[i] = y;
    }
    return out;
}

void Reverb(Track& t, double size, double t60, double damping, double wet, uint64_t seed) {
    // Delays in seconds at size 1, all unequal.
    static constexpr double Base[8] = {0.0291, 0.0371, 0.0411, 0.0437, 0.0533, 0.0571, 0.0617, 0.0671};
    // The Rng is local to the reverb, so the same seed gives the same ±7% spread of delays.
    Rng rng(seed);
    std::vector<double> lines[8];
    size_t pos[8] = {};
    double gain[8], lp[8] = {};
    // The same corner-frequency formula as OnePole.
    const double k = 1 - std::exp(-2 * Pi * ClampFreq(t.rate, damping) / t.rate);
    for (int i = 0; i < 8; ++i) {
        const double seconds = Base[i] * size * rng.Range(0.93, 1.07);
        lines[i].assign(std::max<size_t>(2, static_cast<size_t>(seconds * t.rate)), 0.0);
        // Each trip around a line decays in proportion to its length, so every line reaches −60 dB
        // in t60. A 441-sample line at 11025 Hz with t60 1.5 s gets about 0.832.
        gain[i] = std::exp(-Ln1000 * static_cast<double>(lines[i].size()) / (t60 * t.rate));
    }
    // Four all-pass diffusers smear the input first, so that long delays (a big space) give
    // a wash and not a flutter of separate echoes.
    static constexpr double Diffuse[4] = {0.0047, 0.0071, 0.0109, 0.0137};
    std::vector<double> allpass[4];
    size_t apPos[4] = {};
    for (int i = 0; i < 4; ++i)
        allpass[i].assign(std::max<size_t>(2, static_cast<size_t>(Diffuse[i] * std::min(size, 2.5) * t.rate)), 0.0);
    for (double& x : t.s) {
        double in = x;
        for (int i = 0; i < 4; ++i) {
            // All-pass with coefficient 0.6: v goes into the line and the output is delayed −
            // 0.6·v. The four run in series.
            const double delayed = allpass[i][apPos[i]], v = in + 0.6 * delayed;
            allpass[i][apPos[i]] = v;
            apPos[i] = (apPos[i] + 1) % allpass[i].size();
            in = delayed - 0.6 * v;
        }
        double out[8], mixed[8];
        for (int i = 0; i < 8; ++i) {
            out[i] = lines[i][pos[i]];
            // Each line's oldest sample passes through its own one-pole low-pass, damping highs on
            // every trip.
            lp[i] += k * (out[i] - lp[i]);
        }
        // An 8 x 8 Hadamard matrix applied in three butterfly stages, scaled to keep energy.
        for (int i = 0; i < 8; ++i) mixed[i] = lp[i];
        // Spans 1, 2 and 4; each stage doubles the energy, which the 1/√8 factor below restores.
        for (int span = 1; span < 8; span *= 2)
            for (int i = 0; i < 8; i += 2 * span)
                for (int j = i; j < i + span; ++j) {
                    const double a = mixed[j], b = mixed[j + span];
                    mixed[j] = a + b;
                    mixed[j + span] = a - b;
                }
        double sum = 0;
        for (int i = 0; i < 8; ++i) {
            // Feedback is the mixed, damped signal times 1/√8 and the line's decay gain, plus the
            // diffused input with alternating sign.
            lines[i][pos[i]] = gain[i] * mixed[i] * 0.35355339059327373 + ((i & 1) ? -in : in);
            pos[i] = (pos[i] + 1) % lines[i].size();
            // The output taps the undamped line outputs with signs set by bit 1 of the index.
            sum += (i & 2) ? -out[i] : out[i];
        }
        // Adds the wet signal to the dry sample; wet 0 leaves the track unchanged.
        x += wet * sum * 0.25;
    }
}

}  // namespace soundgen
