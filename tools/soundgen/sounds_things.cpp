// Things: wood, metal, paper, fire and weather.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace soundgen::sounds {

// A small brass letter-lock snapping shut: one dry click, the bolt's tiny touch before it and
// its seating just after, all ringing the small brass body for a few milliseconds.
void LockClick(Track& t, Rng& rng) {
    const std::vector<Mode> brass = {{3150, 0.014, 1.0}, {5230, 0.010, 0.7}, {7420, 0.007, 0.5},
                                     {9100, 0.005, 0.35}, {1260, 0.022, 0.35}};
    std::vector<Mode> seated = brass;
    for (Mode& m : seated) m.freq *= 0.94;
    AddKnock(t, 0.013, brass, 0.12, 0.0004, rng);
    AddKnock(t, 0.024, brass, 1.0, 0.0007, rng);
    AddKnock(t, 0.036, seated, 0.3, 0.0005, rng);
    Reverb(t, 0.25, 0.12, 6000, 0.06, 105);
}

}  // namespace soundgen::sounds
