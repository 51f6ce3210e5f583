/*
 * Takes the place of the game's sound output and logs each call before optionally passing it to
 * the base class. The constructor installs the object in SoundManager and the destructor takes it
 * out again, so its lifetime sets the span of the recording. Every override appends to the same
 * list, which grows until clear(), and the query methods only scan that list, so they can be
 * called at any point of a run.
 */
#include "recording_sound.h"

#include <algorithm>
#include <cstdio>

#include "sound/SoundManager.h"

namespace TestSupport {

RecordingSound::RecordingSound(bool forward) : m_forward(forward)
{
    MyPsVitaGame::SoundManager::setOutput(this);
}

RecordingSound::~RecordingSound()
{
    // Clears the output instead of putting back an earlier one, so recorders are not meant to
    // overlap. It also keeps the manager from holding a pointer to a destroyed object.
    MyPsVitaGame::SoundManager::setOutput(nullptr);
}

void RecordingSound::update()
{
    // Logging comes first here and in the other overrides, so if the base method calls another
    // virtual method of this object, that call is logged after the one that caused it.
    log(UPDATE);
    if (m_forward)
        SoundOutput::update();
}

void RecordingSound::startVoice(unsigned voice)
{
    log(START, voice);
    if (m_forward)
        SoundOutput::startVoice(voice);
}

void RecordingSound::stopVoice(unsigned voice)
{
    log(STOP, voice);
    if (m_forward)
        SoundOutput::stopVoice(voice);
}

void RecordingSound::pauseVoice(unsigned voice)
{
    log(PAUSE_VOICE, voice);
    if (m_forward)
        SoundOutput::pauseVoice(voice);
}

void RecordingSound::resumeVoice(unsigned voice)
{
    log(RESUME_VOICE, voice);
    if (m_forward)
        SoundOutput::resumeVoice(voice);
}

void RecordingSound::stopAllVoices()
{
    log(STOP_ALL);
    if (m_forward)
        SoundOutput::stopAllVoices();
}

void RecordingSound::playMusic()
{
    log(MUSIC);
    if (m_forward)
        SoundOutput::playMusic();
}

void RecordingSound::startStreamingAmbient(unsigned stage)
{
    log(AMBIENCE_START, stage);
    if (m_forward)
        SoundOutput::startStreamingAmbient(stage);
}

void RecordingSound::stopStreamingAmbient()
{
    log(AMBIENCE_STOP);
    if (m_forward)
        SoundOutput::stopStreamingAmbient();
}

void RecordingSound::setFrequencyScalar(float scalar)
{
    // The scalar goes in the value field and the voice stays 0; lastValue() reads it back from
    // there.
    log(PITCH, 0, scalar);
    if (m_forward)
        SoundOutput::setFrequencyScalar(scalar);
}

void RecordingSound::setFrequencyScalarRolling(float scalar)
{
    log(PITCH_ROLLING, 0, scalar);
    if (m_forward)
        SoundOutput::setFrequencyScalarRolling(scalar);
}

void RecordingSound::setCrowdsScalar(float scalar)
{
    log(CROWD_SCALAR, 0, scalar);
    if (m_forward)
        SoundOutput::setCrowdsScalar(scalar);
}

void RecordingSound::pauseSound()
{
    log(PAUSE_SOUND);
    if (m_forward)
        SoundOutput::pauseSound();
}

void RecordingSound::unPauseSound()
{
    log(UNPAUSE_SOUND);
    if (m_forward)
        SoundOutput::unPauseSound();
}

std::vector<unsigned> RecordingSound::voices(Kind kind) const
{
    std::vector<unsigned> out;
    for (const Call& c : m_calls) {
        if (c.kind == kind)
            out.push_back(c.voice);
    }
    return out;
}

int RecordingSound::count(Kind kind) const
{
    return (int)std::count_if(m_calls.begin(), m_calls.end(), [kind](const Call& c) { return c.kind == kind; });
}

bool RecordingSound::wasStarted(unsigned voice) const
{
    // Only START entries are searched, so an ambience stage with the same number does not count as
    // a started voice.
    const std::vector<unsigned> v = voices(START);
    return std::find(v.begin(), v.end(), voice) != v.end();
}

bool RecordingSound::wasStopped(unsigned voice) const
{
    // stopAllVoices() is logged as STOP_ALL and names no voice, so it does not make this true for
    // any of them.
    const std::vector<unsigned> v = voices(STOP);
    return std::find(v.begin(), v.end(), voice) != v.end();
}

float RecordingSound::lastValue(Kind kind) const
{
    // Walks from the newest call back. Kinds that carry no scalar were logged with 0, so for them
    // the result is 0 once called and -1 only when never called.
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
        if (it->kind == kind)
            return it->value;
    }
    return -1.0f;
}

std::string RecordingSound::eventsText() const
{
    // Indexed by Kind, so the names must stay in the order of the enum, one for each value.
    static const char* const NAMES[] = {"update", "start",    "stop",   "pause",  "resume",  "stopAll", "music",
                                        "ambience", "ambienceOff", "pitch", "rolling", "crowd", "pauseSound",
                                        "unPauseSound"};
    std::string text;
    int stops = 0;
    for (const Call& c : m_calls) {
        // These are skipped before the stop count is written out, so stops on both sides of an
        // update join: stop, update, stop gives "stop x2".
        if (c.kind == UPDATE || c.kind == MUSIC || c.kind == PITCH || c.kind == PITCH_ROLLING)
            continue;
        // Ranges of stops are summed up, or the log is mostly them.
        if (c.kind == STOP) {
            ++stops;
            continue;
        }
        // Pending stops are written before the call that ended them, which keeps the order. Start
        // 5, stop 1, stop 2, start 7 reads "start 5 stop x2 start 7".
        if (stops) {
            text += "stop x" + std::to_string(stops) + " ";
            stops = 0;
        }
        // Calls without a voice print their 0, as in "stopAll 0"; snprintf cuts an entry that
        // would not fit.
        char entry[48];
        if (c.kind == CROWD_SCALAR)
            snprintf(entry, sizeof(entry), "%s %.2f ", NAMES[c.kind], c.value);
        else
            snprintf(entry, sizeof(entry), "%s %u ", NAMES[c.kind], c.voice);
        text += entry;
    }
    // Stops at the very end of the log have no later call to write them out.
    if (stops)
        text += "stop x" + std::to_string(stops);
    return text;
}

}  // namespace TestSupport
