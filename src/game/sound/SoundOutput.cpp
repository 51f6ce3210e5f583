// The sound logic's output onto the engine's sound system; every call is
// accepted, with or without a sound system.
#include "SoundOutput.h"

#include "zx/ga_sound_system.h"

namespace MyPsVitaGame {

namespace {
// Passes the sound logic's calls one to one to GA_SoundSystem. The instance is looked up anew in
// each call and tested for null, so a call made before the system exists or after it is gone does
// nothing. No state is held here, which lets one static object serve the whole game.
GA_SoundSystem* sound() { return GA_SoundSystem::instance(); }
}  // namespace

void SoundOutput::update()
{
    if (sound())
        sound()->update();
}

void SoundOutput::startVoice(unsigned voice)
{
    // The engine takes signed voice numbers; the sound logic's named voices end at 231, so the
    // cast keeps their value.
    if (sound())
        sound()->startVoice((int)voice);
}

void SoundOutput::stopVoice(unsigned voice)
{
    if (sound())
        sound()->stopVoice((int)voice);
}

void SoundOutput::pauseVoice(unsigned voice)
{
    if (sound())
        sound()->pauseVoice((int)voice);
}

void SoundOutput::resumeVoice(unsigned voice)
{
    if (sound())
        sound()->resumeVoice((int)voice);
}

void SoundOutput::stopAllVoices()
{
    if (sound())
        sound()->stopAllVoices();
}

void SoundOutput::playMusic()
{
    // Null names no particular song. The sound logic makes this call on every update.
    if (sound())
        sound()->playMusic(nullptr);
}

void SoundOutput::startStreamingAmbient(unsigned stage)
{
    if (sound())
        sound()->startStreamingAmbient(stage);
}

void SoundOutput::stopStreamingAmbient()
{
    if (sound())
        sound()->stopStreamingAmbient();
}

void SoundOutput::setFrequencyScalar(float scalar)
{
    if (sound())
        sound()->setFrequencyScalar(scalar);
}

void SoundOutput::setFrequencyScalarRolling(float scalar)
{
    if (sound())
        sound()->setFrequencyScalarRolling(scalar);
}

void SoundOutput::setCrowdsScalar(float scalar)
{
    if (sound())
        sound()->setCrowdsScalar(scalar);
}

void SoundOutput::pauseSound()
{
    if (sound())
        sound()->pauseSound();
}

void SoundOutput::unPauseSound()
{
    if (sound())
        sound()->unPauseSound();
}

}  // namespace MyPsVitaGame
