#pragma once
// The effect sounds and the sound table: which file each voice number plays.
// Voice numbers are what the game addresses; many voices share one file.

#include <functional>
#include <string>
#include <vector>

#include "audio.h"

namespace ContentGen {

const int kEffectRate = 22050;
// Voices 0 .. kVoiceCount - 1; the last is the quit button's click.
const int kVoiceCount = 245;

struct EffectFile {
    std::string name;  // file name under data/sfx/, without ".ogg"
    std::function<Audio()> make;
};

// Every distinct effect file, each made from its own fixed seed.
std::vector<EffectFile> effectFiles();

struct VoiceLine {
    std::string file;  // an EffectFile name
    std::string what;  // the table line's comment
};

// The sound table in voice order (kVoiceCount lines).
std::vector<VoiceLine> soundTableVoices();

}  // namespace ContentGen
