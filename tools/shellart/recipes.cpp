// One recipe per picture of the book, in bitmap order. A recipe's size and depth are the
// picture table's (docs/book/pictures.md); the resources test checks both against the table
// and that the committed bitmaps are exactly what these recipes draw.
#include <algorithm>
#include <stdexcept>

#include "book_pictures.h"

namespace shellart {

namespace {

using Draw = std::function<void(Inking&, Random&)>;

// A picture of a series: the maker with its value.
Draw Series(void (*maker)(Inking&, int), int value) {
    // The lambda copies the maker pointer and value and ignores the Random it is passed.
    return [maker, value](Inking& art, Random&) { maker(art, value); };
}

// Appends count recipes with consecutive bitmaps, from firstBitmap to firstBitmap + count - 1,
// each at depth 8, seeded with its own bitmap number and given the value v from 0 to count - 1.
// For example, 1701 with count 10 gives bitmaps 1701 to 1710, ending just before the map series at
// 1711.
void AddSeries(std::vector<Recipe>& out, int firstBitmap, int count, int width, int height, const char* layers,
               void (*maker)(Inking&, int)) {
    for (int v = 0; v < count; ++v)
        out.push_back({firstBitmap + v, width, height, 8, static_cast<uint64_t>(firstBitmap + v),
                       std::string(layers) + " value " + std::to_string(v), Series(maker, v)});
}

std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> r;
    AddSeries(r, 1701, 10, 46, 46, "night sky, stars, far wood, alder, moon at its phase, water", DrawMoon);
    AddSeries(r, 1711, 10, 227, 300, "paper, mire wash, sea and rivers, meres, tree marks, roads and places, lantern marker", DrawMap);
    AddSeries(r, 1721, 7, 40, 60, "horn interior, Ember glow, iron cup, coal", DrawEmber);
    AddSeries(r, 1758, 10, 160, 120, "table, scroll and rollers, nine parts of names", DrawRoll);
    AddSeries(r, 1768, 8, 48, 160, "day sky, stilt houses, jetty, post and notches, water", DrawWaterMark);
    AddSeries(r, 1776, 8, 200, 60, "sky of its kind, far wood, alders and willow, water, reeds, weather", DrawSky);
    AddSeries(r, 1784, 7, 200, 80, "night sky, far wood, alders and willow, water, the lights", DrawLights);
    AddPeople(r);
    AddPortraits(r);
    AddScenes(r);
    AddRoadScenes(r);
    AddEastScenes(r);
    AddHeartScenes(r);
    // The adders push recipes in their own order, so sorting by bitmap is what makes adjacent-pair
    // checking enough to catch any duplicate bitmap.
    std::sort(r.begin(), r.end(), [](const Recipe& a, const Recipe& b) { return a.bitmap < b.bitmap; });
    for (size_t i = 1; i < r.size(); ++i)
        if (r[i].bitmap == r[i - 1].bitmap) throw std::logic_error("two recipes for bitmap " + std::to_string(r[i].bitmap));
    return r;
}

}  // namespace

const std::vector<Recipe>& BookRecipes() {
    // A function-local static is built once, on the first call; if MakeRecipes throws, the
    // exception propagates and a later call tries again.
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

void AddScene(std::vector<Recipe>& recipes, int bitmap, int width, int height, int depth, const char* layers,
              void (*draw)(Inking&)) {
    // The seed is the bitmap number; the wrapped draw never uses the Random.
    recipes.push_back({bitmap, width, height, depth, static_cast<uint64_t>(bitmap), layers, [draw](Inking& art, Random&) { draw(art); }});
}

// Depth 4 starts from the last paper tone and resolves to the paper palette, depth 24 resolves
// soft into a 24-bit BMP, and any other depth uses Resolve; pixels may be null to skip the RGB
// copy.
Bytes DrawRecipe(const Recipe& recipe, RgbImage* pixels) {
    Inking art(recipe.width, recipe.height, recipe.depth == 4 ? static_cast<Ink>(PaperTones - 1) : Deep);
    // Each picture gets a fresh Random from its own seed, so its draws do not depend on which
    // pictures were drawn before it.
    Random random(recipe.seed);
    recipe.draw(art, random);
    if (recipe.depth == 24) {
        RgbImage image = art.ResolveSoft();
        if (pixels) *pixels = image;
        return EncodeBmp24(image);
    }
    const IndexedImage image = recipe.depth == 4 ? art.ResolvePaper() : art.Resolve();
    if (pixels) *pixels = ToRgb(image);
    return EncodeBmp(image, recipe.depth);
}

}  // namespace shellart
