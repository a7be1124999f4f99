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

// A coal blown on: a soft breath of air, the low "whoomp" of the flame taking, and a
// bright crackle that thickens as the coal flares.
void EmberFlare(Track& t, Rng& rng) {
    Track breath = WhiteNoise(t.rate, 0.5, rng);
    Biquad bp = Biquad::BandPass(t.rate, 900, 0.6);
    for (size_t i = 0; i < breath.Size(); ++i) breath.s[i] = bp.Run(breath.s[i]) * SwellEnv(breath.Time(i), 0.25, 0.08, 0.17);
    t.Mix(breath, 0.02, 0.6);
    Track flame = BrownNoise(t.rate, 0.6, rng);
    Biquad lp = Biquad::LowPass(t.rate, 300), hp = Biquad::HighPass(t.rate, 70);  // a soft whoomp, not a sub-bass swell
    for (size_t i = 0; i < flame.Size(); ++i) flame.s[i] = hp.Run(lp.Run(flame.s[i])) * SwellEnv(flame.Time(i), 0.08, 0.12, 0.4);
    t.Mix(flame, 0.28, 1.0);
    for (int c = 0; c < 110; ++c) {
        const double at = 0.3 + 0.5 * std::pow(rng.Uniform(), 0.8);
        AddBurst(t, at, 2000, 5000, 0.0002, rng.Range(0.003, 0.012), 1.6 * std::pow(rng.Uniform(), 2.0), rng);
    }
    for (int p = 0; p < 3; ++p)
        AddKnock(t, rng.Range(0.35, 0.7), {{rng.Range(1500, 2600), 0.012, 1.0}, {rng.Range(3200, 4200), 0.008, 0.5}}, 0.5, 0.0005, rng);
    Reverb(t, 1.0, 0.4, 3000, 0.12, 104);
}

// The long creak of an old lid on stiff hinges: the slips come quicker as the lid gives,
// then slow into a groan as it opens fully.
void ChestCreak(Track& t, Rng& rng) {
    const std::vector<Mode> lid = {{380, 0.02, 1.0}, {720, 0.018, 0.8}, {1150, 0.015, 0.7}, {1900, 0.012, 0.5}, {2800, 0.01, 0.35}};
    AddCreak(t, 0.015, 0.34, 60, 170, lid, 1.0, rng);
    AddCreak(t, 0.31, 0.32, 150, 85, lid, 0.9, rng);
    AddCreak(t, 0.05, 0.5, 900, 1100, {{2300, 0.01, 1.0}, {3100, 0.01, 0.5}}, 0.05, rng);  // the hinge's thin squeal
    Reverb(t, 1.0, 0.4, 3000, 0.15, 106);
}

// A surveyor's chain dragged over boards in two pulls: links clicking, the scrape along the
// wood, the boards' dull knocks, and the brass tallies chinking with a longer ring.
void ChainRattle(Track& t, Rng& rng) {
    const double pulls[][2] = {{0.02, 0.43}, {0.5, 0.45}};
    for (const auto& pull : pulls) {
        Track scrape = WhiteNoise(t.rate, pull[1], rng);
        Biquad bp = Biquad::BandPass(t.rate, 1500, 0.8);
        const Track grit = Wander(t.rate, pull[1], 60, rng);
        for (size_t i = 0; i < scrape.Size(); ++i)
            scrape.s[i] = bp.Run(scrape.s[i]) * std::max(0.0, grit.s[i]) * SwellEnv(scrape.Time(i), 0.05, pull[1] - 0.15, 0.1);
        t.Mix(scrape, pull[0], 0.5);
        for (int c = 0; c < 50; ++c) {
            const double at = pull[0] + rng.Range(0, pull[1]);
            AddKnock(t, at, {{rng.Range(2200, 3800), 0.02, 1.0}, {rng.Range(4000, 5000), 0.015, 0.6}}, rng.Range(0.1, 0.5), 0.0003, rng);
        }
        for (int k = 0; k < 4; ++k)
            AddKnock(t, pull[0] + rng.Range(0, pull[1]), {{180, 0.05, 1.0}, {420, 0.04, 0.6}}, 0.12, 0.002, rng);
        for (int k = 0; k < 3; ++k)
            AddKnock(t, pull[0] + rng.Range(0.05, pull[1]), {{2600, 0.12, 1.0}, {4150, 0.09, 0.6}, {1750, 0.1, 0.4}}, 0.35, 0.0003, rng);
    }
    Reverb(t, 1.2, 0.4, 3500, 0.12, 107);
}

// A heavy wooden door slammed in a stone room, then the bar dropped into its brackets with a
// clunk and a small bounce.
void DoorSlam(Track& t, Rng& rng) {
    AddBurst(t, 0.012, 60, 3000, 0.001, 0.06, 1.0, rng);
    AddKnock(t, 0.012, {{85, 0.22, 1.0}, {140, 0.16, 0.7}, {230, 0.12, 0.6}, {410, 0.08, 0.4}, {780, 0.05, 0.25}}, 0.15, 0.004, rng);
    AddKnock(t, 0.03, {{2100, 0.03, 1.0}, {3300, 0.02, 0.5}}, 0.06, 0.0005, rng);  // the latch
    const std::vector<Mode> bar = {{330, 0.07, 1.0}, {760, 0.05, 0.7}, {1280, 0.035, 0.4}};
    AddKnock(t, 0.2, bar, 0.2, 0.002, rng);
    AddKnock(t, 0.236, bar, 0.07, 0.0015, rng);
    Reverb(t, 2.0, 0.9, 3000, 0.4, 108);  // the stone room answering
}

// A stiff page turned: the crackle as it lifts, the soft rush of air as it goes over, the
// flap as it lands and the hand smoothing it flat.
void PageTurn(Track& t, Rng& rng) {
    for (int c = 0; c < 40; ++c) {
        const double at = 0.012 + 0.1 * std::sqrt(rng.Uniform());
        AddBurst(t, at, 2000, 9000, 0.0002, rng.Range(0.002, 0.006), rng.Range(0.1, 0.5), rng);
    }
    Track air = WhiteNoise(t.rate, 0.14, rng);
    Biquad bp = Biquad::BandPass(t.rate, 1500, 0.6);
    for (size_t i = 0; i < air.Size(); ++i) air.s[i] = bp.Run(air.s[i]) * SwellEnv(air.Time(i), 0.06, 0.02, 0.06);
    t.Mix(air, 0.07, 0.6);
    AddBurst(t, 0.17, 200, 4000, 0.002, 0.03, 0.8, rng);
    for (int c = 0; c < 12; ++c) AddBurst(t, 0.17 + rng.Range(0, 0.03), 2500, 9000, 0.0002, 0.003, rng.Range(0.1, 0.3), rng);
    Track smooth = WhiteNoise(t.rate, 0.1, rng);
    Biquad sb = Biquad::BandPass(t.rate, 3000, 0.7);
    for (size_t i = 0; i < smooth.Size(); ++i) smooth.s[i] = sb.Run(smooth.s[i]) * SwellEnv(smooth.Time(i), 0.03, 0.03, 0.04);
    t.Mix(smooth, 0.19, 0.25);
    Reverb(t, 0.6, 0.25, 6000, 0.08, 109);
}

// Wind through dry reeds: a long hiss rising and falling with the gusts, the rustle of
// leaves against each other, and now and then two hollow stems knocking.
void ReedRustle(Track& t, Rng& rng) {
    const double n = t.Seconds();
    const Track gust = Wander(t.rate, n, 2.5, rng);
    Track hiss = WhiteNoise(t.rate, n, rng);
    Biquad bp = Biquad::BandPass(t.rate, 2200, 0.5);
    for (size_t i = 0; i < hiss.Size(); ++i) hiss.s[i] = bp.Run(hiss.s[i]) * (0.5 + 0.5 * gust.s[i]);
    t.Mix(hiss, 0, 0.4);
    for (int g = 0; g < 450; ++g) {
        const double at = rng.Range(0, n), wind = 0.6 + 0.4 * gust.s[std::min(t.Size() - 1, t.At(at))];
        AddBurst(t, at, 1500, 3800, 0.0005, rng.Range(0.003, 0.01), 0.5 * wind * rng.Uniform(), rng);
    }
    for (int k = 0; k < 10; ++k)
        AddKnock(t, rng.Range(0.05, n - 0.1), {{rng.Range(500, 1100), 0.025, 1.0}, {rng.Range(1400, 2200), 0.015, 0.5}}, rng.Range(0.2, 0.5),
                 0.001, rng);
    Reverb(t, 2.0, 0.5, 2500, 0.15, 113);
    // The gusts carry the whole bed: about 10 dB from a lull to a gust.
    for (size_t i = 0; i < t.Size(); ++i) t.s[i] *= 0.3 + 0.7 * (0.5 + 0.5 * gust.s[i]);
}

// A rising gust through willows: the wind's voice climbing and easing, the leaves thrashing
// as it peaks, and a bough creaking under the strain.
void WindWillows(Track& t, Rng& rng) {
    const double n = t.Seconds();
    const Track flutter = Wander(t.rate, n, 3, rng);
    Track wind = WhiteNoise(t.rate, n, rng), low = BrownNoise(t.rate, n, rng);
    SweepBand band;
    Biquad lp = Biquad::LowPass(t.rate, 300);
    std::vector<double> strength(t.Size());
    for (size_t i = 0; i < t.Size(); ++i) {
        const double time = t.Time(i);
        const double g = (0.3 + 0.7 * SwellEnv(time, 1.5, 0.1, 1.4)) * (1 + 0.15 * flutter.s[i]);
        strength[i] = g;
        const double f = 350 + 600 * g;
        t.s[i] = g * (band.Run(t.rate, f, f * 0.7, wind.s[i]) + 0.8 * lp.Run(low.s[i]));
    }
    for (int l = 0; l < 900; ++l) {
        const double at = rng.Range(0, n), g = strength[std::min(t.Size() - 1, t.At(at))];
        if (rng.Uniform() > g * g) continue;
        AddBurst(t, at, 1800, 3800, 0.0005, rng.Range(0.003, 0.008), 0.35 * rng.Uniform(), rng);
    }
    AddCreak(t, 1.2, 0.6, 35, 65, {{220, 0.08, 1.0}, {510, 0.06, 0.6}, {900, 0.04, 0.3}}, 1.6, rng);
    Reverb(t, 2.5, 0.6, 2000, 0.15, 118);
}

// Thunder far off along the downs: a faint crack, then low rumbling rolls, one after another,
// all the highs lost on the way.
void ThunderFar(Track& t, Rng& rng) {
    const double n = t.Seconds();
    Track rumble = BrownNoise(t.rate, n, rng);
    const Track growl = Wander(t.rate, n, 11, rng);
    const double rolls[][4] = {{0.12, 0.3, 1.2, 1.0}, {0.55, 0.2, 1.0, 0.8}, {1.05, 0.3, 1.2, 0.65}};
    for (size_t i = 0; i < t.Size(); ++i) {
        double env = 0;
        for (const auto& r : rolls) env += r[3] * StrikeEnv(t.Time(i) - r[0], r[1], r[2]);
        t.s[i] = rumble.s[i] * env * (0.7 + 0.3 * growl.s[i]);
    }
    AddBurst(t, 0.04, 150, 1500, 0.01, 0.35, 0.15, rng);
    Biquad lp1 = Biquad::LowPass(t.rate, 380), lp2 = Biquad::LowPass(t.rate, 500);
    for (double& x : t.s) x = lp2.Run(lp1.Run(x));
    Reverb(t, 6.0, 1.5, 600, 0.35, 120);
    FadeTail(t, 0.3);
}

// A tall wooden ladder taking weight rung by rung: a foot's thump and the creak of the rails
// on each of three rungs.
void LadderCreak(Track& t, Rng& rng) {
    const std::vector<Mode> rails = {{300, 0.022, 1.0}, {650, 0.018, 0.8}, {1200, 0.014, 0.5}, {2100, 0.01, 0.3}};
    const double steps[][2] = {{0.035, 1.0}, {0.285, 0.75}, {0.575, 0.9}};  // a climber's uneven pace and weight
    for (const auto& step : steps) {
        const double at = step[0], weight = step[1];
        AddKnock(t, at, {{rng.Range(100, 120), 0.08, 1.0}, {rng.Range(240, 280), 0.06, 0.6}, {520, 0.04, 0.3}}, 0.5 * weight, 0.004, rng);
        AddCreak(t, at + rng.Range(0.012, 0.035), rng.Range(0.14, 0.19), rng.Range(100, 130), rng.Range(60, 80), rails,
                 0.8 * weight, rng);
    }
    Reverb(t, 1.5, 0.5, 3000, 0.15, 124);
}

// A reeve's staff struck three times on a wooden floor in a hall: the crack of the staff,
// the floor's boom and the hall answering.
void GavelKnock(Track& t, Rng& rng) {
    const std::vector<Mode> floor = {{95, 0.15, 1.0},   {180, 0.12, 0.8},  {330, 0.09, 0.5},
                                     {640, 0.06, 0.4},  {1250, 0.04, 0.3}, {3100, 0.02, 0.2}};
    const double knocks[][2] = {{0.03, 0.85}, {0.345, 0.9}, {0.64, 1.0}};  // a human hand: not quite even
    for (const auto& k : knocks) {
        AddBurst(t, k[0], 100, 4000, 0.0005, 0.02, 0.6 * k[1], rng);
        AddKnock(t, k[0], floor, 0.25 * k[1], 0.003, rng);
    }
    Reverb(t, 3.0, 0.9, 3000, 0.3, 127);
}

// A few coins dropped into a palm: quick bright clinks, each ring cut short by the hand.
void CoinClink(Track& t, Rng& rng) {
    const double clinks[] = {0.014, 0.043, 0.06, 0.092};
    for (double at : clinks) {
        const double f = rng.Range(3800, 5200), g = rng.Range(0.5, 1.0);
        AddKnock(t, at, {{f, 0.04, 1.0}, {f * 1.47, 0.03, 0.7}, {f * 2.09, 0.025, 0.5}, {f * 2.41, 0.02, 0.4}}, g, 0.0003, rng);
        AddBurst(t, at, 100, 800, 0.001, 0.01, 0.3 * g, rng);
    }
}

// A quill scratching quickly across paper: strokes of the nib catching and slipping, down
// strokes heavier than up strokes, with short lifts between.
void QuillScratch(Track& t, Rng& rng) {
    double at = 0.02;
    bool down = true;
    while (at < 0.9) {
        const double len = rng.Range(0.05, 0.14), heavy = down ? 1.0 : 0.6;
        Track stroke(t.rate, len);
        Biquad hp = Biquad::HighPass(t.rate, 1800), bp = Biquad::BandPass(t.rate, rng.Range(2800, 4200), 1.2);
        double next = 0;
        for (size_t i = 0; i < stroke.Size(); ++i) {
            double x = 0.15 * rng.Bipolar();
            if (--next <= 0) {  // the nib catches and slips
                next = t.rate / rng.Range(300, 900);
                x += rng.Range(0.5, 1.0);
            }
            stroke.s[i] = (hp.Run(x) + 0.5 * bp.Run(x)) * SwellEnv(stroke.Time(i), 0.01, len - 0.03, 0.02);
        }
        t.Mix(stroke, at, heavy);
        at += len + rng.Range(0.015, 0.05);
        down = !down;
    }
    Reverb(t, 0.6, 0.25, 5000, 0.08, 129);
}

// A big iron key turning in a stiff lock: the wards grinding, then the bolt thrown home with
// a heavy clunk and a small rattle after.
void KeyTurn(Track& t, Rng& rng) {
    const std::vector<Mode> iron = {{700, 0.04, 0.5}, {1100, 0.03, 1.0}, {2300, 0.025, 0.7}, {3400, 0.02, 0.5}};
    AddCreak(t, 0.015, 0.19, 150, 260, iron, 0.6, rng);
    Track scrape = WhiteNoise(t.rate, 0.19, rng);
    Biquad bp = Biquad::BandPass(t.rate, 2000, 1.0);
    for (size_t i = 0; i < scrape.Size(); ++i) scrape.s[i] = bp.Run(scrape.s[i]) * SwellEnv(scrape.Time(i), 0.04, 0.1, 0.05);
    t.Mix(scrape, 0.015, 0.2);
    AddKnock(t, 0.22, {{420, 0.06, 1.0}, {780, 0.05, 0.8}, {1500, 0.04, 0.6}, {2600, 0.03, 0.4}}, 0.5, 0.002, rng);
    AddBurst(t, 0.22, 60, 500, 0.001, 0.04, 0.6, rng);
    AddKnock(t, 0.262, {{1900, 0.02, 1.0}, {3000, 0.015, 0.5}}, 0.12, 0.0005, rng);
    AddKnock(t, 0.291, {{2100, 0.02, 1.0}, {3200, 0.015, 0.5}}, 0.07, 0.0005, rng);
    Reverb(t, 1.0, 0.35, 3000, 0.12, 130);
}

// Bone dice shaken in a leather cup, three shakes, then thrown on planks: two dice bouncing
// quicker and quicker until they lie still.
void DiceRattle(Track& t, Rng& rng) {
    const std::vector<Mode> cup = {{650, 0.03, 0.5}, {1100, 0.02, 0.3}};
    const double shakes[] = {0.02, 0.11, 0.2};
    for (double s : shakes) {
        for (int c = 0; c < 10; ++c) {
            const double at = s + rng.Range(0, 0.055);
            AddKnock(t, at, {{rng.Range(2200, 3500), 0.012, 1.0}, {rng.Range(4000, 5000), 0.008, 0.5}}, rng.Range(0.1, 0.3), 0.0003, rng);
            AddKnock(t, at, cup, 0.05, 0.001, rng);
        }
    }
    for (int d = 0; d < 2; ++d) {
        double at = 0.32 + d * 0.017, gap = 0.07, gain = 1.0;
        const double bone = rng.Range(2600, 3400);
        for (int b = 0; b < 6; ++b) {
            AddKnock(t, at, {{bone, 0.01, 1.0}, {320, 0.05, 0.7}, {780, 0.03, 0.5}}, 0.45 * gain, 0.0005, rng);
            at += gap;
            gap *= 0.62;
            gain *= 0.6;
        }
    }
    Reverb(t, 1.2, 0.4, 3500, 0.12, 133);
}

// A reed bed burning: the fire's roar under a dense crackle of dry leaves that comes in
// flurries as the flames take new stems, and the sharp pops of the stems' hollow joints
// bursting. The crackle, not the roar, carries the sound: the roar sits well below it.
void FireCrackle(Track& t, Rng& rng) {
    const double n = t.Seconds();
    Track roar = BrownNoise(t.rate, n, rng), hiss = WhiteNoise(t.rate, n, rng);
    Biquad lp = Biquad::LowPass(t.rate, 700), hp = Biquad::HighPass(t.rate, 80), bp = Biquad::BandPass(t.rate, 2500, 0.6);
    const Track surge = Wander(t.rate, n, 5, rng), flurry = Wander(t.rate, n, 3, rng);
    for (size_t i = 0; i < t.Size(); ++i)
        t.s[i] = (0.35 * hp.Run(lp.Run(roar.s[i])) + 0.03 * bp.Run(hiss.s[i])) * (1 + 0.4 * surge.s[i]);
    for (int placed = 0; placed < 700;) {  // ticks, denser where the flurry is up
        const double at = rng.Range(0, n), density = 0.5 + 0.5 * flurry.s[std::min(t.At(at), t.Size() - 1)];
        if (rng.Uniform() > 0.2 + 0.8 * density) continue;
        ++placed;
        AddBurst(t, at, rng.Range(400, 1500), rng.Range(4000, 5400), 0.0001, rng.Range(0.001, 0.005),
                 0.8 * std::pow(rng.Uniform(), 2.0), rng);
    }
    for (int p = 0; p < 12; ++p) {  // pops: a sharp broadband crack and the joint's ring
        const double at = rng.Range(0.05, n - 0.2), gain = rng.Range(0.5, 1.0);
        AddBurst(t, at, 150, 5000, 0.0002, rng.Range(0.01, 0.025), gain, rng);
        AddKnock(t, at, {{rng.Range(900, 1800), 0.02, 1.0}, {rng.Range(2400, 3600), 0.012, 0.5}}, 0.3 * gain, 0.0004, rng);
    }
    Reverb(t, 2.0, 0.5, 3000, 0.12, 135);
}

}  // namespace soundgen::sounds
