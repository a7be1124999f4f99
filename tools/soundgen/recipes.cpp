/*
 * Defines the table of sounds that main walks. Each row gives a name, a length in seconds, a
 * sample rate, a bit depth, a flag set for the quiet background sounds, and the sounds function
 * that builds it. Recipes returns a reference to the same table on every call, so callers see the
 * same rows in the same order, and that order decides the order in which files are written.
 */
#include "tools/soundgen/recipes.h"

#include "tools/soundgen/sounds.h"

namespace soundgen {

// In the order of the book's sound table (docs/book/sounds.md), with its seconds, rate and
// bits. Quiet sounds are the steady backgrounds: water, frogs, reeds, wind, rain, the
// whispering lights, the weir and the far thunder.
const std::vector<Recipe>& Recipes() {
    using namespace sounds;
    // A function-local static: built on the first call and kept for the program's life. Rates are
    // 8000, 11025 or 22050 Hz, and bits are 8 or 16.
    static const std::vector<Recipe> table = {
        {"HORN_THREE_NOTES", 1.6, 11025, 8, false, HornThreeNotes},
        {"WATER_LAP", 2.0, 8000, 8, true, WaterLap},
        {"DOG_WHINE", 0.8, 11025, 8, false, DogWhine},
        {"DOG_BARK", 0.6, 11025, 8, false, DogBark},
        {"EMBER_FLARE", 0.9, 11025, 8, false, EmberFlare},
        {"LOCK_CLICK", 0.13, 22050, 8, false, LockClick},
        {"CHEST_CREAK", 0.7, 11025, 8, false, ChestCreak},
        {"CHAIN_RATTLE", 1.0, 11025, 8, false, ChainRattle},
        {"DOOR_SLAM", 0.4, 11025, 8, false, DoorSlam},
        {"PAGE_TURN", 0.3, 22050, 8, false, PageTurn},
        {"HERON_CRY", 0.7, 11025, 8, false, HeronCry},
        {"BITTERN_BOOM", 1.8, 8000, 8, false, BitternBoom},
        {"FROG_CHORUS", 2.5, 8000, 8, true, FrogChorus},
        {"REED_RUSTLE", 1.5, 8000, 8, true, ReedRustle},
        {"SQUELCH", 0.5, 11025, 8, false, Squelch},
        {"SPLASH_BIG", 0.8, 11025, 8, false, SplashBig},
        {"GULP_SINK", 1.2, 8000, 8, false, GulpSink},
        {"LIGHTS_WHISPER", 2.2, 11025, 16, true, LightsWhisper},
        {"WIND_WILLOWS", 2.4, 8000, 8, true, WindWillows},
        {"RAIN_ON_REEDS", 2.5, 8000, 8, true, RainOnReeds},
        {"THUNDER_FAR", 2.3, 8000, 8, true, ThunderFar},
        {"BELL_UNDERWATER", 2.5, 11025, 16, false, BellUnderwater},
        {"BELL_CLEAR", 2.5, 11025, 16, false, BellClear},
        {"OAR_CREAK", 0.9, 11025, 8, false, OarCreak},
        {"LADDER_CREAK", 0.8, 11025, 8, false, LadderCreak},
        {"REED_PIPE", 1.0, 22050, 8, false, ReedPipe},
        {"CROWD_MUTTER", 2.0, 8000, 8, false, CrowdMutter},
        {"GAVEL_KNOCK", 0.9, 11025, 8, false, GavelKnock},
        {"COIN_CLINK", 0.15, 22050, 8, false, CoinClink},
        {"QUILL_SCRATCH", 1.0, 11025, 8, false, QuillScratch},
        {"KEY_TURN", 0.4, 11025, 8, false, KeyTurn},
        {"SEA_GULLS", 2.0, 8000, 8, false, SeaGulls},
        {"WEIR_ROAR", 2.5, 8000, 8, true, WeirRoar},
        {"DICE_RATTLE", 0.6, 11025, 8, false, DiceRattle},
        {"EELWIFE_SONG", 2.5, 11025, 16, false, EelwifeSong},
        {"FIRE_CRACKLE", 2.4, 11025, 8, false, FireCrackle},
        {"HYMN_SISTERS", 2.5, 11025, 16, false, HymnSisters},
        {"HEARTBEAT", 1.2, 8000, 8, false, Heartbeat},
        {"VOW_CHORD", 2.5, 11025, 16, false, VowChord},
    };
    // A duplicate name would make main write the same file twice, with the later row's bytes kept.
    return table;
}

}  // namespace soundgen
