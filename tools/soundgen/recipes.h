// soundgen's table of the book's sounds: one recipe per sound, in the order of the book's
// sound table, with the format each file is written in.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/dsp.h"

namespace soundgen {

struct Recipe {
    const char* name;  // the file is sounds/<name>.wav
    double seconds;
    int rate;          // samples per second
    int bits;          // 8 or 16
    bool quiet;        // a background sound: levelled to about -12 dBFS on average as well
    void (*make)(Track& t, Rng& rng);
};

const std::vector<Recipe>& Recipes();

// The levels every sound is finished to, and the fades at its edges.
constexpr double PeakDb = -3.0;
constexpr double QuietAverageDb = -12.0;  // the RMS of a quiet sound over its whole length
constexpr double FadeInSeconds = 0.010;
constexpr double FadeOutSeconds = 0.050;

// Makes one sound and returns its complete RIFF WAVE file. The random source is seeded from
// the sound's name, so the bytes depend on nothing else.
std::vector<uint8_t> Render(const Recipe& recipe);

}  // namespace soundgen
