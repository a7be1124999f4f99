// Water: lapping, mud, splashes, bubbles, rain, the weir and the punt pole.
#include <algorithm>
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace soundgen::sounds {

// Slow lapping against the jetty's piles: each wave swells under the boards, slaps a pile
// (the slap rings the hollow space under the jetty), breaks into a few bubbles and runs back
// as a trickle. A low wash of water lies under everything.
void WaterLap(Track& t, Rng& rng) {
    Track wash = BrownNoise(t.rate, t.Seconds(), rng);
    Biquad::LowPass(t.rate, 220).Apply(wash);
    Biquad::HighPass(t.rate, 70).Apply(wash);
    t.Mix(wash, 0, 0.3);

    const double laps[] = {0.04, 0.71, 1.36};
    for (double at : laps) {
        const double strength = rng.Range(0.75, 1.0);
        // The swell: low water moving, rising and falling with the wave.
        Track swell = BrownNoise(t.rate, 0.75, rng);
        Biquad lp = Biquad::LowPass(t.rate, rng.Range(300, 420)), hp = Biquad::HighPass(t.rate, 90);
        for (size_t i = 0; i < swell.Size(); ++i)
            swell.s[i] = hp.Run(lp.Run(swell.s[i])) * SwellEnv(swell.Time(i), 0.2, 0.05, 0.45);
        t.Mix(swell, at, 1.2 * strength);

        // The slap on the pile and the ring of the hollow under the boards.
        const double slapAt = at + rng.Range(0.17, 0.22);
        Track slap(t.rate, 0.5);
        Biquad bp = Biquad::BandPass(t.rate, rng.Range(600, 800), 0.8);
        ModeBank hollow(t.rate, {{rng.Range(160, 180), 0.22, 1.0}, {rng.Range(300, 330), 0.16, 0.6}, {530, 0.1, 0.3}});
        for (size_t i = 0; i < slap.Size(); ++i) {
            const double burst = bp.Run(rng.Bipolar()) * StrikeEnv(slap.Time(i), 0.004, 0.06);
            slap.s[i] = 0.5 * burst + 0.12 * hollow.Run(burst);
        }
        t.Mix(slap, slapAt, 2.5 * strength);

        // Bubbles as the wave breaks, then the trickle running back.
        const int bubbles = 3 + static_cast<int>(rng.Uniform() * 5);
        for (int b = 0; b < bubbles; ++b)
            AddBubble(t, slapAt + rng.Range(0.01, 0.35), rng.Range(380, 1300), rng.Range(0.03, 0.08), rng.Range(0.06, 0.16) * strength);
        Track trickle = WhiteNoise(t.rate, 0.45, rng);
        Biquad tb = Biquad::BandPass(t.rate, 1500, 0.9);
        Track grain = Wander(t.rate, 0.45, 35, rng);
        for (size_t i = 0; i < trickle.Size(); ++i)
            trickle.s[i] = tb.Run(trickle.s[i]) * std::max(0.0, grain.s[i]) * StrikeEnv(trickle.Time(i), 0.05, 0.4);
        t.Mix(trickle, slapAt + 0.03, 0.5 * strength);
    }
    Reverb(t, 0.5, 0.45, 1400, 0.35, 101);
}

}  // namespace soundgen::sounds
