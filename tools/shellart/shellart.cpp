// shellart: draws the reader's own artwork and writes it as the committed resource files
// (the command-bar strip, the button guide images, the publisher's logo, the title picture
// and the icon) and, with --book, the book's pictures from their recipes. Run by hand (or
// the shellart_update target) after changing art/, a scene or a recipe; the resources test
// runs it again and checks that the committed files come out unchanged.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "book_pictures.h"
#include "contact_sheet.h"
#include "image_files.h"
#include "scenes.h"

using namespace shellart;

namespace {

// Prints the usage text to stderr; main calls it for an unknown flag, a flag with no value after
// it, or a missing --art or --out.
void Usage() {
    std::fputs(
        "usage: shellart --art DIR --out DIR [--book DIR] [--fonts DIR] [--preview DIR] [--sheet DIR]\n"
        "  --art DIR      shellart's pixel-art sources (tools/shellart/art)\n"
        "  --out DIR      the resources folder: writes bitmaps/<id>.bmp and icon_420.ico\n"
        "  --book DIR     a book folder: writes the book's pictures as pictures/<id>.bmp\n"
        "  --fonts DIR    the DejaVu fonts (default /usr/share/fonts/truetype/dejavu)\n"
        "  --preview DIR  also writes an enlarged PNG of every image there\n"
        "  --sheet DIR    writes the contact sheet of the book's pictures (logo, title and the\n"
        "                 book's own) there: sheet.png and page-<id>.png\n",
        stderr);
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 when drawing or writing throws, 0 when every requested file
// has been written.
int main(int argc, char** argv) {
    // The art folder starts empty so that the check below can tell whether --art was given; the
    // font folder falls back to the default named in the usage text.
    Sources sources{"", "/usr/share/fonts/truetype/dejavu"};
    std::string outDir, bookDir, previewDir, sheetDir;
    for (int i = 1; i < argc; ++i) {
        // A flag given as the last argument has no value, so it drops to the usage branch:
        // "shellart --art a --out" exits with 2.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--art") && hasValue)
            sources.artDir = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && hasValue)
            outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--book") && hasValue)
            bookDir = argv[++i];
        else if (!std::strcmp(argv[i], "--sheet") && hasValue)
            sheetDir = argv[++i];
        else if (!std::strcmp(argv[i], "--fonts") && hasValue)
            sources.fontDir = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && hasValue)
            previewDir = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    // Only --art and --out are required; --book, --fonts, --preview and --sheet may be left out.
    if (sources.artDir.empty() || outDir.empty()) {
        Usage();
        return 2;
    }
    try {
        // Writing starts only once bitmaps/ exists under the output folder.
        std::filesystem::create_directories(outDir + "/bitmaps");
        if (!previewDir.empty()) std::filesystem::create_directories(previewDir);
        // Does nothing when --preview is absent; zoom sets how much each image is enlarged.
        auto preview = [&](const std::string& name, const RgbImage& image, int zoom) {
            if (!previewDir.empty()) WritePng(previewDir + "/" + name + ".png", image, zoom);
        };
        // Id 421 gives "<out>/bitmaps/421.bmp".
        auto bitmap = [&](int id) { return outDir + "/bitmaps/" + std::to_string(id) + ".bmp"; };

        const PixelArtFile cells = ReadPixelArt(sources.artDir + "/cells.txt");
        const IndexedImage strip = MakeCommandBarStrip(cells);
        WriteFile(bitmap(421), EncodeBmp(strip, 1));
        preview("421", ToRgb(strip), 8);

        for (const GuideImage& g : MakeButtonGuide(cells, sources)) {
            WriteFile(bitmap(g.id), EncodeBmp24(g.image));
            preview(std::to_string(g.id), g.image, 4);
        }

        const IndexedImage logo = MakeLogo(sources);
        WriteFile(bitmap(1100), EncodeBmp(logo, 8));
        preview("1100", ToRgb(logo), 3);

        const IndexedImage title = MakeTitlePicture();
        WriteFile(bitmap(1864), EncodeBmp(title, 8));
        preview("1864", ToRgb(title), 3);

        // The contact sheet always opens with the logo (1100) and the title picture (1864), then
        // takes the book's pictures in recipe order.
        std::vector<SheetPicture> sheet{{1100, ToRgb(logo)}, {1864, ToRgb(title)}};
        if (!bookDir.empty()) std::filesystem::create_directories(bookDir + "/pictures");
        // Recipes are drawn when either --book or --sheet is given; the .bmp is written only for
        // --book, while the pixels go to the preview and the sheet.
        if (!bookDir.empty() || !sheetDir.empty()) {
            for (const Recipe& recipe : BookRecipes()) {
                RgbImage pixels;
                const Bytes bmp = DrawRecipe(recipe, &pixels);
                if (!bookDir.empty()) WriteFile(bookDir + "/pictures/" + std::to_string(recipe.bitmap) + ".bmp", bmp);
                preview(std::to_string(recipe.bitmap), pixels, 3);
                // The pixels are moved only after preview has used them, so this line must stay
                // last in the loop.
                sheet.push_back({recipe.bitmap, std::move(pixels)});
            }
        }
        if (!sheetDir.empty()) {
            // Cast faces join the sheet with id 0, after the recipes.
            for (RgbImage& face : CastSheet()) sheet.push_back({0, std::move(face)});
            std::filesystem::create_directories(sheetDir);
            WriteContactSheet(sheetDir, sheet, sources.fontDir);
        }

        const std::vector<IconImage> icon = MakeIcon(ReadPixelArt(sources.artDir + "/icon.txt"));
        WriteFile(outDir + "/icon_420.ico", EncodeIco(icon));
        // One preview per icon size, named by its width, such as "420-32".
        for (const IconImage& i : icon) preview("420-" + std::to_string(i.image.width), ToRgb(i.image), 8);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shellart: %s\n", e.what());
        return 1;
    }
    return 0;
}
