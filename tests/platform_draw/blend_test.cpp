// The glyph blend against the division it replaces, over every background, ink and
// coverage byte: a rounding slip in any channel at any value shows here.
#include <gtest/gtest.h>

#include "platform/draw_private.h"

namespace {

uint32_t DividedBlend(uint32_t background, uint32_t ink, uint32_t coverage) {
    uint32_t out = 0;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const uint32_t b = (background >> shift) & 0xFF, c = (ink >> shift) & 0xFF;
        out |= (b * (255 - coverage) + c * coverage + 127) / 255 << shift;
    }
    return out;
}

TEST(Blend, MatchesTheDividedBlendForEveryValueAndCoverageInEveryChannel) {
    int64_t wrong = 0;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t b = 0; b < 256; ++b) {
            for (uint32_t c = 0; c < 256; ++c) {
                // Each channel meets each (background, ink) pair; the top byte must be ignored.
                const uint32_t background = 0xAB000000 | (255 - b) << 16 | c << 8 | b;
                const uint32_t ink = (255 - c) << 16 | b << 8 | c;
                if (plat::draw::detail::BlendPixel(background, ink, a) != DividedBlend(background, ink, a)) ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
