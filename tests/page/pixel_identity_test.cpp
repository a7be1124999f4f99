// Every page of the generated benchmark book, drawn at scales 1 and 3, must keep the exact
// pixels it had when its hashes were recorded: a change to the pixel loops, the glyph cache
// or the layout that is meant to be invisible shows here as the pages it changed.
// Record the hashes again, only after a change that is meant to show, with
//   MIREWOOD_UPDATE_GOLDEN=1 ctest -R PagePixels
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "book/tables.h"
#include "platform/draw_internal.h"
#include "tools/screenshot/page_window.h"

namespace {

// FNV-1a over the bytes of the whole framebuffer: page, title band, controls and scroll bar.
uint64_t FramebufferHash() {
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const uint8_t*>(plat::draw::Pixels());
    const size_t count = static_cast<size_t>(plat::draw::PixelWidth()) * plat::draw::PixelHeight() * 4;
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

using Hashes = std::map<std::pair<int32_t, int16_t>, uint64_t>;  // (scale, paragraph) -> hash

Hashes DrawEveryPage() {
    Hashes out;
    for (int32_t scale : {1, 3}) {
        plat::WindowId window = screenshot::OpenPageWindow(scale);
        EXPECT_NE(window, plat::NoWindow);
        for (int16_t n = 1; n <= book::ParagraphCount; ++n) {
            if (book::ParagraphIndex[n - 1].chunk == -1) continue;
            screenshot::ShowParagraph(window, n);
            out[{scale, n}] = FramebufferHash();
        }
        screenshot::ClosePageWindow(window);
    }
    return out;
}

const std::string HashFile = std::string(MIREWOOD_GOLDEN_DIR) + "/core_bench_pages.txt";

TEST(PagePixels, EveryPageOfTheBenchBookKeepsItsPixelsAtScales1And3) {
    const Hashes actual = DrawEveryPage();
    ASSERT_GT(actual.size(), 100u);
    if (std::getenv("MIREWOOD_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(HashFile);
        out << "# scale paragraph FNV-1a of the framebuffer; written by PagePixels\n";
        for (const auto& [page, hash] : actual) out << page.first << ' ' << page.second << ' ' << std::hex << hash << std::dec << '\n';
        ASSERT_TRUE(out.good()) << HashFile;
        return;
    }
    std::ifstream in(HashFile);
    ASSERT_TRUE(in) << HashFile << " cannot be read; record it with MIREWOOD_UPDATE_GOLDEN=1";
    Hashes expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int32_t scale = 0, paragraph = 0;
        uint64_t hash = 0;
        fields >> scale >> paragraph >> std::hex >> hash;
        expected[{scale, static_cast<int16_t>(paragraph)}] = hash;
    }
    ASSERT_EQ(expected.size(), actual.size()) << "the book's pages and " << HashFile << " disagree";
    std::string changed;
    int32_t count = 0;
    for (const auto& [page, hash] : actual) {
        auto it = expected.find(page);
        if (it != expected.end() && it->second == hash) continue;
        if (++count <= 12) changed += " " + std::to_string(page.second) + "@" + std::to_string(page.first) + "x";
    }
    EXPECT_EQ(count, 0) << count << " pages drew other pixels, first:" << changed
                        << "\nsee them with the screenshot tool over the core_bench book";
}

}  // namespace
