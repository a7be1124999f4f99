// The recipes, one function per sound, grouped by kind in the sounds_*.cpp files. Each fills
// its track (already the right rate and length) with samples at any level: the finishing in
// render.cpp sets levels and fades.
#pragma once

#include "tools/soundgen/dsp.h"

namespace soundgen::sounds {

// sounds_water.cpp
void WaterLap(Track& t, Rng& rng);
void Squelch(Track& t, Rng& rng);
void SplashBig(Track& t, Rng& rng);
void GulpSink(Track& t, Rng& rng);
void RainOnReeds(Track& t, Rng& rng);
void WeirRoar(Track& t, Rng& rng);
void OarCreak(Track& t, Rng& rng);

// sounds_creatures.cpp
void DogWhine(Track& t, Rng& rng);
void DogBark(Track& t, Rng& rng);
void HeronCry(Track& t, Rng& rng);
void BitternBoom(Track& t, Rng& rng);
void FrogChorus(Track& t, Rng& rng);
void SeaGulls(Track& t, Rng& rng);
void Heartbeat(Track& t, Rng& rng);

// sounds_tones.cpp: bells, the horn, the pipe and the voices
void HornThreeNotes(Track& t, Rng& rng);
void LightsWhisper(Track& t, Rng& rng);
void BellUnderwater(Track& t, Rng& rng);
void BellClear(Track& t, Rng& rng);
void ReedPipe(Track& t, Rng& rng);
void CrowdMutter(Track& t, Rng& rng);
void EelwifeSong(Track& t, Rng& rng);
void HymnSisters(Track& t, Rng& rng);
void VowChord(Track& t, Rng& rng);

// sounds_things.cpp: wood, metal, paper, fire and weather
void EmberFlare(Track& t, Rng& rng);
void LockClick(Track& t, Rng& rng);
void ChestCreak(Track& t, Rng& rng);
void ChainRattle(Track& t, Rng& rng);
void DoorSlam(Track& t, Rng& rng);
void PageTurn(Track& t, Rng& rng);
void ReedRustle(Track& t, Rng& rng);
void WindWillows(Track& t, Rng& rng);
void ThunderFar(Track& t, Rng& rng);
void LadderCreak(Track& t, Rng& rng);
void GavelKnock(Track& t, Rng& rng);
void CoinClink(Track& t, Rng& rng);
void QuillScratch(Track& t, Rng& rng);
void KeyTurn(Track& t, Rng& rng);
void DiceRattle(Track& t, Rng& rng);
void FireCrackle(Track& t, Rng& rng);

}  // namespace soundgen::sounds
