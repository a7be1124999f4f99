// Finishing a recipe's samples into a file: DC removed, levels set, edges faded, dithered to
// 8 or 16 bits and wrapped in a RIFF WAVE header.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/soundgen/recipes.h"

namespace soundgen {

namespace {

double Db(double db) { return std::pow(10.0, db / 20); }

double Rms(const Track& t) {
    double sum = 0;
    for (double x : t.s) sum += x * x;
    return std::sqrt(sum / static_cast<double>(t.Size()));
}

uint64_t NameSeed(const char* name) {
    uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
    return h;
}

void FadeEdges(Track& t) {
    const size_t in = t.At(FadeInSeconds), out = t.At(FadeOutSeconds), n = t.Size();
    for (size_t i = 0; i < in; ++i) t.s[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (size_t i = 0; i < out; ++i) t.s[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

// Peak to PeakDb. A quiet sound is also brought to QuietAverageDb on average: it is made
// louder and its loudest moments eased under the peak by a soft knee (a limiter), with the
// gain found by bisection. A recipe whose average is already above it is left as it is.
void SetLevel(Track& t, bool quiet) {
    const double peak = Db(PeakDb);
    t.Scale(peak / t.Peak());
    if (!quiet || Rms(t) >= Db(QuietAverageDb)) return;
    const double knee = Db(PeakDb - 6), room = peak - knee;
    const auto limited = [&](double gain) {
        Track out = t;
        for (double& x : out.s) {
            const double a = std::fabs(x * gain);
            x = a > knee ? std::copysign(knee + room * std::tanh((a - knee) / room), x) : x * gain;
        }
        out.Scale(peak / out.Peak());
        return out;
    };
    double lo = 1, hi = 16;
    for (int pass = 0; pass < 40; ++pass) {
        const double mid = 0.5 * (lo + hi);
        (Rms(limited(mid)) < Db(QuietAverageDb) ? lo : hi) = mid;
    }
    t = limited(0.5 * (lo + hi));
}

// Writes little-endian fields into a file of known size.
class Writer {
public:
    explicit Writer(size_t size) : bytes_(size, 0) {}
    void U8(uint32_t v) { bytes_[pos_++] = static_cast<uint8_t>(v); }
    void U16(uint32_t v) {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) U8(static_cast<unsigned char>(tag[i]));
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> Render(const Recipe& recipe) {
    Rng rng(NameSeed(recipe.name));
    Track t(recipe.rate, recipe.seconds);
    recipe.make(t, rng);
    Biquad::HighPass(t.rate, 20).Apply(t);
    SetLevel(t, recipe.quiet);
    FadeEdges(t);  // after the levels, which would lift a faded edge, and back to the peak
    t.Scale(Db(PeakDb) / t.Peak());

    const uint32_t bytesPerSample = recipe.bits == 16 ? 2 : 1;
    const auto dataSize = static_cast<uint32_t>(t.Size() * bytesPerSample);
    const uint32_t padded = dataSize + (dataSize & 1);
    Writer out(44 + padded);
    out.Tag("RIFF");
    out.U32(36 + padded);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(1);  // mono
    out.U32(static_cast<uint32_t>(recipe.rate));
    out.U32(static_cast<uint32_t>(recipe.rate) * bytesPerSample);
    out.U16(bytesPerSample);
    out.U16(static_cast<uint32_t>(recipe.bits));
    out.Tag("data");
    out.U32(dataSize);
    // Triangular dither of one step keeps quiet decays from turning into buzz; it follows the
    // sound's envelope down, so that silence stays silent rather than hissing.
    const double full = recipe.bits == 16 ? 32767.0 : 127.0;
    const double release = std::exp(-1.0 / (0.05 * recipe.rate));
    double envelope = 0;
    for (double x : t.s) {
        envelope = std::max(std::fabs(x) * full, envelope * release);
        const double dither = (rng.Uniform() - rng.Uniform()) * std::min(1.0, envelope);
        const double q = std::clamp(std::round(x * full + dither), -full, full);
        if (recipe.bits == 16)
            out.U16(static_cast<uint16_t>(static_cast<int16_t>(q)));
        else
            out.U8(static_cast<uint32_t>(128 + static_cast<int>(q)));
    }
    return out.Take();
}

}  // namespace soundgen
