#pragma once
// The music: eleven tracks from a small tracker (drums, bass, chords, an
// arpeggio and a lead), each in a tempo and key of its own, rendered as
// stereo loops whose end runs into their start.

#include "audio.h"

namespace ContentGen {

const int kMusicTrackCount = 11;
const int kMusicRate = 44100;

// Track 1 .. kMusicTrackCount; stereo at kMusicRate, at least a minute long.
Audio synthMusicTrack(int track);

// The tempo (beats per minute) and key of a track: the tonic's pitch class
// (0 = C) and whether it is minor. Distinct for every track.
struct MusicKey {
    double bpm;
    int tonic;
    bool minor;
};
MusicKey musicTrackKey(int track);

}  // namespace ContentGen
