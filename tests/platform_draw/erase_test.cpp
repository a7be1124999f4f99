// Erasing to white writes only what may not be paper, and writes it late. A long random
// run of every drawing operation, at every scale, is drawn twice: once as it comes, the
// framebuffer looked at every 50 operations, and once with every white fill preceded by a
// fill of the same rectangle in another colour, so that each white fill has to write every
// pixel it covers, and looked at after every operation. The two must agree whenever the
// first is looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "draw_test_support.h"
#include "platform/platform.h"

namespace {

using plat::Rect;

constexpr uint8_t Arrow[] = {0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x18, 0x18};
constexpr char16_t Words[] = u"The heron stands in the reeds at dusk, and the mist lies on the water";
constexpr int32_t ChromeBitmap = 9301;

struct Drawing {
    std::mt19937 random;
    bool forceWrites;
    plat::SurfaceId surfaces[2];

    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }

    // Rectangles with edges anywhere, some partly off the screen.
    Rect AnyRect() {
        const int32_t left = Between(-10, plat::ScreenWidth - 1), top = Between(-10, plat::ScreenHeight - 1);
        return Rect{left, top, left + Between(1, 250), top + Between(1, 120)};
    }

    void White(plat::SurfaceId surface, const Rect& r, bool screenWide) {
        if (forceWrites) {
            if (screenWide) plat::draw::FillScreenRect(r, 0xFFFFFE);
            else plat::FillRect(surface, r, 0xFFFFFE);
        }
        if (screenWide) plat::draw::FillScreenRect(r, 0xFFFFFF);
        else plat::FillRect(surface, r, 0xFFFFFF);
    }

    void Step() {
        const plat::SurfaceId surface = surfaces[Between(0, 1)];
        const Rect r = AnyRect();
        switch (Between(0, 9)) {
        case 0: case 1: White(surface, r, false); break;
        case 2: White(surface, r, true); break;
        case 3: plat::FillRect(surface, r, static_cast<uint32_t>(Between(0, 0xFFFFFF))); break;
        case 4: case 5:
            plat::SetTextColor(surface, Between(0, 1) != 0 ? 0x000000 : 0xFFFFFF);
            plat::DrawText(surface, Words + Between(0, 40), Between(1, 30), r, plat::TextVCenter);
            break;
        case 6: plat::InvertRect(surface, r); break;
        case 7: plat::draw::ScrollScreenRect(r, Between(-60, 60)); break;
        case 8: plat::draw::DrawMonoImage(surface, Arrow, 8, 8, r.left, r.top, 0x123456); break;
        case 9: {
            const plat::BitmapId bitmap = plat::LoadBitmap(ChromeBitmap);
            plat::DrawBitmap(surface, bitmap, r.left, r.top);
            plat::ReleaseBitmap(bitmap);
            break;
        }
        }
    }
};

TEST(Erase, WhiteWrittenLateAndOnlyWhereNeededLooksLikeWhiteWrittenEverywhere) {
    const std::vector<uint8_t> bitmap =
        drawtest::MakeBmp(3, 2, 24, {}, {0xFF0000, 0xFFFFFF, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000});
    drawtest::AddBitmap(ChromeBitmap, bitmap);
    for (int32_t scale = 1; scale <= 3; ++scale) {
        Drawing runs[2] = {{std::mt19937(7 + scale), false, {}}, {std::mt19937(7 + scale), true, {}}};
        for (Drawing& run : runs) {
            run.surfaces[0] = plat::draw::CreateScreenSurface(0, 0, Rect{0, 0, plat::ScreenWidth, plat::ScreenHeight});
            run.surfaces[1] = plat::draw::CreateScreenSurface(13, 27, Rect{5, 21, 227, 291});
        }
        std::vector<std::vector<uint32_t>> seen[2];
        for (int32_t r = 0; r < 2; ++r) {
            plat::draw::InitFramebuffer(scale);
            for (int32_t step = 1; step <= 2000; ++step) {
                runs[r].Step();
                if (r == 1) plat::draw::Pixels();  // writes whatever waits
                if (step % 50 == 0) seen[r].push_back(drawtest::Snapshot());
            }
        }
        for (size_t i = 0; i < seen[0].size(); ++i)
            ASSERT_TRUE(seen[0][i] == seen[1][i]) << "scale " << scale << ": the framebuffers differ after step " << (i + 1) * 50;
        for (Drawing& run : runs)
            for (plat::SurfaceId s : run.surfaces) plat::DeleteSurface(s);
    }
    drawtest::ClearBitmaps();
}

}  // namespace
