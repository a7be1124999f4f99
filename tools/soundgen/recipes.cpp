#include "tools/soundgen/recipes.h"

#include "tools/soundgen/sounds.h"

namespace soundgen {

// In the order of the book's sound table (docs/book/sounds.md), with its seconds, rate and
// bits. Quiet sounds are the steady backgrounds: water, frogs, reeds, wind, rain, the
// whispering lights, the weir and the far thunder.
const std::vector<Recipe>& Recipes() {
    using namespace sounds;
    static const std::vector<Recipe> table = {
        {"WATER_LAP", 2.0, 8000, 8, true, WaterLap},
        {"DOG_BARK", 0.6, 11025, 8, false, DogBark},
        {"LOCK_CLICK", 0.13, 22050, 8, false, LockClick},
        {"BITTERN_BOOM", 1.8, 8000, 8, false, BitternBoom},
        {"BELL_UNDERWATER", 2.5, 11025, 16, false, BellUnderwater},
        {"BELL_CLEAR", 2.5, 11025, 16, false, BellClear},
    };
    return table;
}

}  // namespace soundgen
