// The book's sounds against the generator that makes them and the table that describes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/resource_formats.h"
#include "tools/soundgen/recipes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One table row as TableRows parses it; number is the row's position in the table, and the first
// test checks it against the index of the recipe at that position.
struct Row {
    int number;
    std::string name;
    double seconds;
    int rate;
    int bits;
};

// The rows of the table in docs/book/sounds.md: | # | `NAME` | what | seconds | rate | bits | ...
std::vector<Row> TableRows() {
    // The path comes from the SOUNDS_TABLE macro; a file that cannot be opened makes getline fail
    // at once, so the result is empty, and the 39-row assertion below reports that as an unread
    // table.
    std::ifstream in(SOUNDS_TABLE);
    // Only rows whose second cell is a backticked upper-case name match; the description cell is
    // skipped by [^|]*, and header or separator lines fail on the digits. For example "| 3 |
    // `HORN` | a horn | 1.5 | 22050 | 16 |" gives {3, "HORN", 1.5, 22050, 16}.
    const std::regex row(R"(^\| (\d+) \| `([A-Z0-9_]+)` \|[^|]*\| ([0-9.]+) \| (\d+) \| (\d+) \|)");
    std::vector<Row> rows;
    std::smatch m;
    // regex_search, not regex_match, so cells after the bits column are allowed.
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, row))
            rows.push_back({std::stoi(m[1]), m[2], std::stod(m[3]), std::stoi(m[4]), std::stoi(m[5])});
    return rows;
}

Bytes ReadFile(const std::string& name) {
    // A missing or unreadable file yields an empty vector, not an error; callers check for
    // emptiness.
    std::ifstream in(std::string(SOUNDS_DIR) + "/" + name + ".wav", std::ios::binary);
    // istreambuf_iterator copies raw bytes, zeros and whitespace included; {} is the end iterator.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The samples of a WAVE as fractions of full scale.
std::vector<double> Samples(const plat::WaveView& w) {
    std::vector<double> out;
    // 8-bit samples are unsigned with 128 as silence; any other width is read as 16-bit
    // little-endian signed.
    if (w.bitsPerSample == 8) {
        // Byte 0 gives -1.0, 128 gives 0.0 and 255 gives about 0.992.
        for (uint32_t i = 0; i < w.sampleBytes; ++i) out.push_back((w.samples[i] - 128) / 128.0);
    } else {
        // The i + 1 bound drops a trailing odd byte; bytes 0x00, 0x80 make 0x8000, which is -32768
        // as int16_t, or -1.0.
        for (uint32_t i = 0; i + 1 < w.sampleBytes; i += 2)
            out.push_back(static_cast<int16_t>(w.samples[i] | (w.samples[i + 1] << 8)) / 32768.0);
    }
    return out;
}

// An amplitude ratio in decibels: 0.5 gives about -6.02; zero gives minus infinity.
double Db(double x) { return 20 * std::log10(x); }

const soundgen::Recipe* FindRecipe(const std::string& name) {
    for (const soundgen::Recipe& r : soundgen::Recipes())
        if (name == r.name) return &r;
    return nullptr;
}

TEST(Sounds, TheGeneratorHasARecipeForEveryRowOfTheTableInItsFormat) {
    const std::vector<Row> rows = TableRows();
    ASSERT_EQ(rows.size(), 39u) << "the table in docs/book/sounds.md was not read";
    ASSERT_EQ(soundgen::Recipes().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const soundgen::Recipe& r = soundgen::Recipes()[i];
        EXPECT_EQ(rows[i].number, static_cast<int>(i));
        EXPECT_EQ(rows[i].name, r.name) << "recipe " << i << " is not in the table's order";
        // Exact double equality: the table's decimal text must parse to the same double as the
        // recipe's value.
        EXPECT_EQ(rows[i].seconds, r.seconds) << r.name;
        EXPECT_EQ(rows[i].rate, r.rate) << r.name;
        EXPECT_EQ(rows[i].bits, r.bits) << r.name;
    }
}

TEST(Sounds, TheCommittedFilesAreWhatTheGeneratorMakes) {
    for (const soundgen::Recipe& r : soundgen::Recipes()) {
        const Bytes committed = ReadFile(r.name);
        // ASSERT ends the whole test at the first missing file, since Render would otherwise be
        // compared with nothing.
        ASSERT_FALSE(committed.empty()) << r.name << ".wav is missing";
        EXPECT_TRUE(soundgen::Render(r) == committed)
            << r.name << ".wav differs from what soundgen makes; if the change is meant, run the "
            << "soundgen_update target and commit the result";
    }
}

// Format, length, level and fades of each committed file, read the way the reader reads it.
TEST(Sounds, EachFileMatchesItsRowAndIsLevelledAndFaded) {
    for (const Row& row : TableRows()) {
        SCOPED_TRACE(row.name);
        const Bytes file = ReadFile(row.name);
        plat::WaveView wave;
        const plat::FormatError error = plat::ReadWave(file.data(), static_cast<uint32_t>(file.size()), wave);
        ASSERT_FALSE(error) << error.message;
        EXPECT_EQ(wave.sampleRate, row.rate);
        EXPECT_EQ(wave.bitsPerSample, row.bits);
        const std::vector<double> s = Samples(wave);
        ASSERT_FALSE(s.empty());
        // Length within 5%: 2.0 s at 22050 Hz expects 44100 samples, give or take 2205.
        EXPECT_NEAR(static_cast<double>(s.size()) / row.rate, row.seconds, row.seconds * 0.05);

        double peak = 0, sum = 0;
        for (double x : s) {
            peak = std::max(peak, std::fabs(x));
            sum += x * x;
        }
        EXPECT_NEAR(Db(peak), soundgen::PeakDb, 0.5);
        const soundgen::Recipe* recipe = FindRecipe(row.name);
        // Only quiet recipes have their average (RMS) level checked; a row with no recipe skips
        // it.
        if (recipe != nullptr && recipe->quiet) {
            EXPECT_NEAR(Db(std::sqrt(sum / static_cast<double>(s.size()))), soundgen::QuietAverageDb, 1.5);
        }

        // Inside the fades no sample rises above a straight ramp from silence to the peak
        // (give or take the dither's two steps), so neither edge clicks.
        const double step = row.bits == 8 ? 2 / 128.0 : 2 / 32768.0;
        // Fade lengths in samples, truncated: 0.01 s at 22050 Hz gives 220.
        const size_t in = static_cast<size_t>(soundgen::FadeInSeconds * row.rate);
        const size_t out = static_cast<size_t>(soundgen::FadeOutSeconds * row.rate);
        // At i = 0 the bound is just the dither step; ASSERT stops the whole test, not only this
        // file, at the first loud sample.
        for (size_t i = 0; i < in; ++i)
            ASSERT_LE(std::fabs(s[i]), peak * static_cast<double>(i) / static_cast<double>(in) + step) << "fade-in, sample " << i;
        // The fade-out is measured backwards from the last sample, so the final sample may reach
        // only the step.
        for (size_t i = 0; i < out; ++i)
            ASSERT_LE(std::fabs(s[s.size() - 1 - i]), peak * static_cast<double>(i) / static_cast<double>(out) + step)
                << "fade-out, sample " << s.size() - 1 - i;
    }
}

}  // namespace
