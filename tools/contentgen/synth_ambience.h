#pragma once
// The stage ambience: one stereo loop per stage, built so that its end runs
// into its start (the game streams it in a loop from sample 0).

#include "audio.h"

namespace ContentGen {

const int kAmbienceCount = 5;
const int kAmbienceRate = 44100;

// Stage 0 .. 4: city traffic, desert wind, harbour waves and gulls, base hum
// and wind, neon buzz over night traffic.
Audio synthAmbience(int stage);

// The archive name of a stage's loop.
const char* ambienceFileName(int stage);

}  // namespace ContentGen
