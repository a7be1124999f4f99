// The book's pictures (bitmaps 1701 to 1863): one recipe each, and the makers they call.
// docs/book/pictures.md gives every picture's subject; a recipe gives how it is drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image_files.h"
#include "woodcut.h"

namespace shellart {

// How one picture is drawn: its bitmap id, its size and bit depth (8: the master palette,
// 4: the paper tones, 24: painted soft), the seed its random parts start from, the layers it
// is built from (for the contact sheet and the reader of this table), and the drawing itself.
struct Recipe {
    int bitmap;
    int width, height;
    int depth;
    uint64_t seed;
    std::string layers;
    std::function<void(Inking&, Random&)> draw;
};

// Every recipe, in bitmap order.
const std::vector<Recipe>& BookRecipes();
// Draws a recipe and encodes it as the reader stores it: an uncompressed bottom-up BMP at the
// recipe's depth with the palette of that depth. Also returns the pixels for previews.
Bytes DrawRecipe(const Recipe& recipe, RgbImage* pixels = nullptr);

// The series (series.cpp): the value chooses the picture.
void DrawMoon(Inking& art, int nightsLeft);
void DrawMap(Inking& art, int place);
void DrawEmber(Inking& art, int strength);
void DrawRoll(Inking& art, int legible);
void DrawWaterMark(Inking& art, int level);
void DrawSky(Inking& art, int kind);
void DrawLights(Inking& art, int kind);

// The companions (people.cpp), the portraits (portraits.cpp) and the scenes
// (book_scenes.cpp, scenes_roads.cpp, scenes_east.cpp, scenes_heart.cpp) append their recipes.
void AddPeople(std::vector<Recipe>& recipes);
void AddPortraits(std::vector<Recipe>& recipes);
void AddScenes(std::vector<Recipe>& recipes);
void AddRoadScenes(std::vector<Recipe>& recipes);
void AddEastScenes(std::vector<Recipe>& recipes);
void AddHeartScenes(std::vector<Recipe>& recipes);
// Appends the recipe of a scene or a portrait: its seed is its bitmap id, and it draws with
// random numbers of its own rather than the recipe's.
void AddScene(std::vector<Recipe>& recipes, int bitmap, int width, int height, int depth, const char* layers,
              void (*draw)(Inking&));
// Everyone of the cast as a 72 x 88 face, side by side on the contact sheet.
std::vector<RgbImage> CastSheet();

}  // namespace shellart
