// The contact sheet and the page mock-ups. See contact_sheet.h.
#include "contact_sheet.h"

#include <algorithm>

#include "image_files.h"

namespace shellart {

namespace {

// Fill clamps the rectangle to the image, so any part that falls outside dst (a negative x0, or x0
// + w past the width) is left off rather than written.
void Fill(RgbImage& dst, int x0, int y0, int w, int h, Rgb colour) {
    for (int y = std::max(0, y0); y < std::min(dst.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(dst.width, x0 + w); ++x) dst.pixels[static_cast<size_t>(y) * dst.width + x] = colour;
}

// Blit copies src at its own size with its top-left corner at (x0, y0). Each pixel is checked on
// its own, so a picture that overhangs dst keeps its visible part and drops the rest.
void Blit(RgbImage& dst, const RgbImage& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const int dx = x0 + x, dy = y0 + y;
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                dst.pixels[static_cast<size_t>(dy) * dst.width + dx] = src.pixels[static_cast<size_t>(y) * src.width + x];
        }
}

// Text draws the string into a blank mask the size of dst, then moves each pixel towards colour in
// proportion to the mask value c out of 255. For example, with p.r 0, colour.r 255 and c 128, the
// new value is 0 + 255 * 128 / 255 = 128.
void Text(RgbImage& dst, const Font& font, const std::string& text, int x, int y, Rgb colour) {
    Mask m(dst.width, dst.height, 1);
    font.Draw(m, text, x, y);
    for (int py = 0; py < dst.height; ++py)
        for (int px = 0; px < dst.width; ++px)
            if (const int c = m.At(px, py)) {
                Rgb& p = dst.pixels[static_cast<size_t>(py) * dst.width + px];
                p = {static_cast<uint8_t>(p.r + (colour.r - p.r) * c / 255), static_cast<uint8_t>(p.g + (colour.g - p.g) * c / 255),
                     static_cast<uint8_t>(p.b + (colour.b - p.b) * c / 255)};
            }
}

}  // namespace

void WriteContactSheet(const std::string& dir, const std::vector<SheetPicture>& pictures, const std::string& fontDir) {
    const Font font(fontDir + "/DejaVuSans.ttf", 10, 1, true);
    // The sheet: pictures in rows, each labelled with its bitmap id.
    constexpr int SheetWidth = 1200, Gap = 8, Label = 14;
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    // The first pass only lays out positions: pictures run left to right, and each new row starts
    // Label + Gap below the tallest picture of the row before.
    int x = Gap, y = Gap, rowHeight = 0;
    for (const SheetPicture& p : pictures) {
        if (x + p.image.width + Gap > SheetWidth) {
            x = Gap;
            y += rowHeight + Label + Gap;
            rowHeight = 0;
        }
        at.push_back({x, y});
        // Each slot is at least 30 pixels wide, so the label under a very narrow picture does not
        // run into the next one.
        x += std::max(p.image.width, 30) + Gap;
        rowHeight = std::max(rowHeight, p.image.height);
    }
    // The sheet's height comes from the last row's top, its tallest picture, and room for its
    // labels.
    RgbImage sheet{SheetWidth, y + rowHeight + Label + Gap, {}};
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, Rgb{0x80, 0x7c, 0x74});
    for (size_t i = 0; i < pictures.size(); ++i) {
        Blit(sheet, pictures[i].image, at[i].x, at[i].y);
        // A zero bitmap id is labelled "cast". The label sits 11 pixels below the bottom of the
        // picture.
        Text(sheet, font, pictures[i].bitmap ? std::to_string(pictures[i].bitmap) : "cast", at[i].x, at[i].y + pictures[i].image.height + 11, {0xff, 0xff, 0xff});
    }
    WritePng(dir + "/sheet.png", sheet, 1);

    // The pages: the picture centred under a heading and between lines of grey "text", as
    // the reader's 240 x 320 screen shows a picture on a line of its own.
    for (const SheetPicture& p : pictures) {
        // Cast studies (bitmap 0) appear only on the sheet and get no page.
        if (p.bitmap == 0) continue;
        RgbImage page{240, 320, {}};
        page.pixels.assign(240 * 320, Rgb{0xff, 0xff, 0xff});
        Text(page, font, "Picture " + std::to_string(p.bitmap), 4, 14, {0, 0, 0});
        int py = 22;
        // There are two heading-width lines under the title, the second shorter (228 and then 150
        // pixels).
        for (int line = 0; line < 2; ++line, py += 14) Fill(page, 4, py + 4, line ? 150 : 228, 6, {0xc8, 0xc8, 0xc8});
        // A picture wider than 240 would give a negative centre, so it is pinned to x 0 and Blit
        // trims its right side.
        Blit(page, p.image, std::max(0, (240 - p.image.width) / 2), py + 2);
        py += p.image.height + 6;
        // The grey lines repeat every 14 pixels until the page ends, and every fourth one is
        // shortened to 120 pixels.
        for (int line = 0; py < 320; ++line, py += 14) Fill(page, 4, py + 4, line % 4 == 3 ? 120 : 228, 6, {0xc8, 0xc8, 0xc8});
        WritePng(dir + "/page-" + std::to_string(p.bitmap) + ".png", page, 1);
    }
}

}  // namespace shellart
