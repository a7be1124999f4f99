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
        {"DOG_WHINE", 0.8, 11025, 8, false, DogWhine},
        {"DOG_BARK", 0.6, 11025, 8, false, DogBark},
        {"LOCK_CLICK", 0.13, 22050, 8, false, LockClick},
        {"HERON_CRY", 0.7, 11025, 8, false, HeronCry},
        {"BITTERN_BOOM", 1.8, 8000, 8, false, BitternBoom},
        {"FROG_CHORUS", 2.5, 8000, 8, true, FrogChorus},
        {"SQUELCH", 0.5, 11025, 8, false, Squelch},
        {"SPLASH_BIG", 0.8, 11025, 8, false, SplashBig},
        {"GULP_SINK", 1.2, 8000, 8, false, GulpSink},
        {"RAIN_ON_REEDS", 2.5, 8000, 8, true, RainOnReeds},
        {"BELL_UNDERWATER", 2.5, 11025, 16, false, BellUnderwater},
        {"BELL_CLEAR", 2.5, 11025, 16, false, BellClear},
        {"OAR_CREAK", 0.9, 11025, 8, false, OarCreak},
        {"SEA_GULLS", 2.0, 8000, 8, false, SeaGulls},
        {"WEIR_ROAR", 2.5, 8000, 8, true, WeirRoar},
        {"HEARTBEAT", 1.2, 8000, 8, false, Heartbeat},
    };
    return table;
}

}  // namespace soundgen
