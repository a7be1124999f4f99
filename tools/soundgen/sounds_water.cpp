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

namespace {

// Suction of mud letting go: noise through a resonance that rises as the cavity opens.
void AddSuction(Track& t, double at, double seconds, double fromHz, double toHz, double gain, Rng& rng) {
    SweepBand band;
    const size_t start = t.At(at), n = t.At(seconds);
    for (size_t i = 0; i < n && start + i < t.Size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        const double f = fromHz * std::pow(toHz / fromHz, u);
        t.s[start + i] += gain * SwellEnv(u, 0.6, 0.2, 0.2) * band.Run(t.rate, f, f / 5, rng.Bipolar());
    }
}

}  // namespace

// A boot pulled from deep mud: the suction rising as the mud lets go, the pop of air
// rushing in, then the hole filling with a gurgle of bubbles.
void Squelch(Track& t, Rng& rng) {
    Track mud = BrownNoise(t.rate, 0.25, rng);
    Biquad lp = Biquad::LowPass(t.rate, 300);
    for (size_t i = 0; i < mud.Size(); ++i) mud.s[i] = lp.Run(mud.s[i]) * SwellEnv(mud.Time(i), 0.15, 0.02, 0.08);
    t.Mix(mud, 0.01, 0.8);
    AddSuction(t, 0.02, 0.2, 180, 850, 1.0, rng);
    AddBurst(t, 0.215, 80, 900, 0.001, 0.05, 1.4, rng);
    AddBubble(t, 0.22, 260, 0.07, 0.5, 0.3);
    double at = 0.26;
    for (int b = 0; b < 7; ++b) {
        AddBubble(t, at, rng.Range(150, 480), rng.Range(0.04, 0.08), rng.Range(0.2, 0.45), 0.45);
        at += rng.Range(0.018, 0.04);
    }
    Reverb(t, 0.8, 0.3, 2000, 0.1, 114);
}

// A body going into deep water: the slap of the impact, the deep thump of the cavity, spray
// and the crown falling back, big bubbles, the water closing over, then droplets.
void SplashBig(Track& t, Rng& rng) {
    AddBurst(t, 0.015, 200, 5000, 0.002, 0.12, 3.0, rng);
    AddKnock(t, 0.015, {{62, 0.3, 1.0}, {108, 0.2, 0.5}, {170, 0.12, 0.3}}, 0.5, 0.012, rng);
    Track spray = WhiteNoise(t.rate, 0.7, rng);
    Biquad hp = Biquad::HighPass(t.rate, 800), lp = Biquad::LowPass(t.rate, 5000);
    const Track fizz = Wander(t.rate, 0.7, 90, rng);
    for (size_t i = 0; i < spray.Size(); ++i)
        spray.s[i] = lp.Run(hp.Run(spray.s[i])) * (0.4 + std::max(0.0, fizz.s[i])) * StrikeEnv(spray.Time(i), 0.03, 0.55);
    t.Mix(spray, 0.04, 3.5);
    // The water thrown up and churning back: a heavy, low rush.
    Track churn = WhiteNoise(t.rate, 0.6, rng);
    Biquad chp = Biquad::HighPass(t.rate, 150), clp = Biquad::LowPass(t.rate, 900);
    const Track boil = Wander(t.rate, 0.6, 25, rng);
    for (size_t i = 0; i < churn.Size(); ++i)
        churn.s[i] = clp.Run(chp.Run(churn.s[i])) * (0.6 + 0.4 * boil.s[i]) * StrikeEnv(churn.Time(i), 0.02, 0.45);
    t.Mix(churn, 0.02, 2.0);
    for (int b = 0; b < 5; ++b)
        AddBubble(t, rng.Range(0.05, 0.28), rng.Range(110, 300), rng.Range(0.08, 0.16), rng.Range(0.4, 0.8), 0.3);
    AddBurst(t, 0.19, 250, 3000, 0.004, 0.1, 1.6, rng);  // the water closing over
    for (int d = 0; d < 22; ++d) {
        const double at = rng.Range(0.25, 0.74);
        AddBubble(t, at, rng.Range(700, 2600), rng.Range(0.015, 0.04), rng.Range(0.2, 0.5), 0.4);
        AddBurst(t, at, 1500, 5000, 0.0005, 0.006, rng.Range(0.2, 0.5), rng);
    }
    Reverb(t, 2.0, 0.6, 3000, 0.15, 115);
}

// Bubbles rising from something sinking: quick at first, coming slower and fewer, then none.
void GulpSink(Track& t, Rng& rng) {
    Track water = BrownNoise(t.rate, t.Seconds(), rng);
    Biquad::LowPass(t.rate, 200).Apply(water);
    t.Mix(water, 0, 0.15);
    double at = 0.03, gap = 0.045;
    while (at < 1.0) {
        const double size = rng.Range(0.7, 1.3);
        AddBubble(t, at, 420 / size, 0.05 * size, 0.5 * std::min(1.0, size) * (1.1 - 0.5 * at), 0.35);
        if (rng.Uniform() < 0.3) AddBubble(t, at + 0.012, rng.Range(350, 700), 0.035, 0.25, 0.4);
        at += gap * rng.Range(0.7, 1.3);
        gap *= 1.17;
    }
    Biquad::LowPass(t.rate, 2200).Apply(t);
    Reverb(t, 0.7, 0.35, 1500, 0.15, 116);
}

// Steady rain on reeds and open water: a soft hiss of distant drops, close drops on the water
// (a tick, sometimes a bubble's plink) and drops tapping the reed stems.
void RainOnReeds(Track& t, Rng& rng) {
    Track hiss = WhiteNoise(t.rate, t.Seconds(), rng);
    Biquad bp = Biquad::BandPass(t.rate, 2000, 0.6);
    const Track sway = Wander(t.rate, t.Seconds(), 1.5, rng);
    for (size_t i = 0; i < hiss.Size(); ++i) hiss.s[i] = bp.Run(hiss.s[i]) * (1 + 0.2 * sway.s[i]);
    t.Mix(hiss, 0, 0.1);
    for (int d = 0; d < 300; ++d) {
        const double at = rng.Range(0, t.Seconds()), gain = std::pow(rng.Uniform(), 2.0);
        AddBurst(t, at, 900, 3800, 0.0003, 0.008, 1.0 * gain, rng);
        if (rng.Uniform() < 0.3) AddBubble(t, at + 0.002, rng.Range(1000, 3400), rng.Range(0.012, 0.03), 0.5 * gain, 0.6);
    }
    for (int d = 0; d < 90; ++d)
        AddKnock(t, rng.Range(0, t.Seconds()), {{rng.Range(1700, 3200), 0.012, 1.0}, {rng.Range(900, 1400), 0.008, 0.4}},
                 rng.Range(0.1, 0.35), 0.0005, rng);
    Reverb(t, 1.5, 0.5, 2500, 0.15, 119);
}

// Water pouring through an opened sluice: a deep, rushing roar that churns and never stops,
// with the rumble of the fall underneath and spray breaking over it.
void WeirRoar(Track& t, Rng& rng) {
    const double n = t.Seconds();
    Track roar = BrownNoise(t.rate, n, rng), mid = WhiteNoise(t.rate, n, rng), rumble = BrownNoise(t.rate, n, rng);
    Biquad::LowPass(t.rate, 900).Apply(roar);
    Biquad::HighPass(t.rate, 150).Apply(roar);  // the roar's body in the mids; the rumble alone goes low
    Biquad mb = Biquad::BandPass(t.rate, 500, 0.6), rl = Biquad::LowPass(t.rate, 110), hb = Biquad::BandPass(t.rate, 2200, 0.8);
    const Track churn = Wander(t.rate, n, 7, rng), surge = Wander(t.rate, n, 1.2, rng);
    for (size_t i = 0; i < t.Size(); ++i) {
        const double swell = 1 + 0.15 * surge.s[i];
        t.s[i] = swell * (roar.s[i] + 0.25 * mb.Run(mid.s[i]) * (1 + 0.35 * churn.s[i]) + 0.5 * rl.Run(rumble.s[i]) +
                          0.05 * hb.Run(mid.s[i]));
    }
    for (int b = 0; b < 30; ++b) AddBurst(t, rng.Range(0, n), 500, 3500, 0.01, rng.Range(0.05, 0.15), rng.Range(0.05, 0.15), rng);
    Reverb(t, 2.5, 0.8, 1500, 0.2, 132);
}

// A punt pole leaving the mud, knocking the gunwale with a short creak of the wood, and the
// water running off it in drips.
void OarCreak(Track& t, Rng& rng) {
    AddSuction(t, 0.015, 0.13, 250, 700, 2.0, rng);
    AddBurst(t, 0.145, 100, 1200, 0.001, 0.03, 1.0, rng);
    const std::vector<Mode> boat = {{180, 0.12, 1.0}, {420, 0.09, 0.7}, {760, 0.06, 0.5}, {1350, 0.04, 0.3},
                                    {950, 0.05, 0.4},  {2300, 0.03, 0.3}};
    AddKnock(t, 0.3, boat, 0.35, 0.002, rng);
    AddCreak(t, 0.34, 0.16, 95, 140, {{420, 0.05, 1.0}, {900, 0.04, 0.6}, {1700, 0.03, 0.3}}, 1.0, rng);
    const double drips[] = {0.47, 0.56, 0.63, 0.71, 0.77, 0.83};
    for (double at : drips) {
        AddBubble(t, at, rng.Range(900, 1900), rng.Range(0.02, 0.035), rng.Range(0.3, 0.6), 0.6);
        AddBurst(t, at, 1500, 5000, 0.0003, 0.004, 0.25, rng);
    }
    Reverb(t, 1.5, 0.5, 2500, 0.12, 123);
}

}  // namespace soundgen::sounds
