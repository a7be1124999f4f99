// The contact sheet: every picture at actual size on one PNG, and each picture on a mock-up
// of the reader's 240 x 320 page, for looking at the pictures together and in place.
#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace shellart {

struct SheetPicture {
    int bitmap;  // 0: a study that is not one of the book's pictures (the cast)
    RgbImage image;
};

// Writes dir/sheet.png and dir/page-<bitmap>.png; labels use DejaVu Sans from fontDir.
void WriteContactSheet(const std::string& dir, const std::vector<SheetPicture>& pictures, const std::string& fontDir);

}  // namespace shellart
