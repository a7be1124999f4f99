// The desktop window's size at start (asked for, remembered, or chosen from the display,
// never larger than the usable screen) and the settings file that remembers it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/draw_internal.h"
#include "platform/sdl/window_size.h"

namespace {

using sdl::window::Settings;

constexpr plat::Size FullHd{1920, 1040};  // 1920 x 1080 less a 40-pixel panel
// Its usable height of 2100 holds scale 6, 320 × 6 = 1920, which the no-density row expects.
constexpr plat::Size Uhd{3840, 2100};
// With no usable area known, StartSize sets no limit, so asking for 6 gives 1440 × 1920.
constexpr plat::Size Unknown{0, 0};

// The window is the 240 × 320 screen times a scale. Asking for 5 on FullHd would be 1200 × 1600;
// the largest that fits 1040 high is scale 3, 720 × 960, and a remembered scale 4 alone is cut the
// same way. On {1366, 728}, scale 3 would need 960 rows, so 2 is chosen.
TEST(WindowSize, TheStartSizeIsAskedRememberedOrChosenAndNeverLargerThanTheScreen) {
    struct Case {
        const char* what;
        int32_t asked;
        Settings remembered;
        float dpi;
        plat::Size usable;
        plat::Size expected;
    };
    const Case cases[] = {
        {"asked for", 2, {}, 0, FullHd, {480, 640}},
        {"asked for more than fits: the largest that fits", 5, {}, 0, FullHd, {720, 960}},
        {"asked for wins over the remembered size", 4, {3, 700, 900}, 0, Uhd, {960, 1280}},
        {"no density: the largest scale the area holds, on a large screen", 0, {}, 0, Uhd, {1440, 1920}},
        {"no density: the largest scale the area holds, on a small one", 0, {}, 0, {1366, 728}, {480, 640}},
        {"an ordinary density: 2", 0, {}, 96, Uhd, {480, 640}},
        {"a dense display: 3", 0, {}, 160, Uhd, {720, 960}},
        {"a dense display with a small area: what fits", 0, {}, 160, {1280, 700}, {480, 640}},
        {"the remembered size", 0, {3, 700, 900}, 96, FullHd, {700, 900}},
        {"a remembered size too large for this screen is cut to it", 0, {6, 3000, 3000}, 0, FullHd, {1920, 992}},
        {"never smaller than the screen", 0, {1, 100, 100}, 0, FullHd, {240, 320}},
        {"a remembered scale alone", 0, {4, 0, 0}, 0, FullHd, {720, 960}},
        {"no usable area known: as asked", 6, {}, 0, Unknown, {1440, 1920}},
        {"a screen smaller than scale 1 still gets scale 1", 0, {}, 0, {200, 300}, {240, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plat::Size size = sdl::window::StartSize(c.asked, c.remembered, c.dpi, c.usable);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

// Each field LoadSettings cannot read stays 0, while the valid lines of the same file still load.
TEST(WindowSize, TheSettingsFileKeepsTheSizeAndIgnoresWhatItDoesNotKnow) {
    // mkdtemp replaces the X's in place with a unique name and creates the folder, returning null
    // on failure.
    char folder[] = "/tmp/mirewood-settings-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/" + sdl::window::SettingsFileName;

    Settings none = sdl::window::LoadSettings(folder);
    EXPECT_EQ(none.scale, 0) << "no file yet";
    EXPECT_EQ(sdl::window::LoadSettings(nullptr).width, 0) << "no folder";

    ASSERT_TRUE(sdl::window::SaveSettings(folder, Settings{3, 720, 961}));
    Settings back = sdl::window::LoadSettings(folder);
    EXPECT_EQ(back.scale, 3);
    EXPECT_EQ(back.width, 720);
    EXPECT_EQ(back.height, 961);

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadSettings reads it.
    std::ofstream(file) << "# by hand\nscale=9\nwidth=abc\nheight=800\ncolour=blue\nwidth\n";
    back = sdl::window::LoadSettings(folder);
    EXPECT_EQ(back.scale, 0) << "a scale past 6";
    EXPECT_EQ(back.width, 0) << "not a number";
    EXPECT_EQ(back.height, 800);

    EXPECT_FALSE(sdl::window::SaveSettings("/nonexistent/folder", Settings{2, 480, 640}));
    // The file goes first because rmdir removes only an empty folder.
    std::remove(file.c_str());
    rmdir(folder);
}

TEST(WindowSize, TextIsRasterisedAtEveryScaleAWindowShowsNotEnlarged) {
    // Enlarged pixels would repeat every row of a letter scale times; glyphs rasterised at
    // the scale have rows of their own.
    for (int32_t scale = 1; scale <= sdl::window::MaxScale; ++scale) {
        SCOPED_TRACE(scale);
        plat::draw::InitFramebuffer(scale);
        ASSERT_EQ(plat::draw::Scale(), scale);
        const plat::SurfaceId surface = plat::draw::CreateScreenSurface(0, 0, {0, 0, plat::ScreenWidth, plat::ScreenHeight});
        plat::DrawText(surface, u"Mirewood", -1, {0, 0, 120, 20}, plat::TextLeft);
        plat::DeleteSurface(surface);
        const uint32_t* pixels = plat::draw::Pixels();
        const int32_t width = plat::draw::PixelWidth();
        int32_t rows = 0, repeated = 0;
        // Starting at row 1 keeps row[x - width], the row above, inside the pixels.
        for (int32_t y = 1; y < 20 * scale; ++y) {
            const uint32_t* row = pixels + y * width;
            bool inked = false, same = true;
            for (int32_t x = 0; x < 120 * scale; ++x) {
                inked = inked || row[x] != 0xFFFFFF;
                same = same && row[x] == row[x - width];
            }
            if (!inked) continue;
            ++rows;
            if (same) ++repeated;
        }
        // More than 6 × scale inked rows shows the text took the scaled height. Enlarged glyphs
        // would repeat each row scale times, so at scale 2 half the inked rows would equal the row
        // above, and at scale 3 two thirds; here fewer than half may.
        EXPECT_GT(rows, 6 * scale);
        if (scale > 1) {
            EXPECT_LT(repeated * 2, rows) << "most rows differ from the one above";
        }
    }
    // Puts the framebuffer back to scale 1 for the tests that follow.
    plat::draw::InitFramebuffer(1);
}

}  // namespace
