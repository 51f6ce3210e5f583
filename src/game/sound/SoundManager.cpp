// The game's sound logic: the run record read once per frame and turned into
// voice starts and stops, music, ambience and pitch.
#include "SoundManager.h"

#include <cstdlib>

#include "SoundOutput.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

namespace {

// Voice of each trick id 0..35; the trick sounds are shared between tricks.
const int TRICK_VOICES[36] = {0,  1,  2,  3,  4,  5,  6,  7,  6,  7,  8,  9,  10, 11, 9,  10, 12, 13,
                              13, 8,  13, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 22, 6,  7,  0};

// Ids 0..35 are tricks with a voice of their own and 36..51 are grinds, which makes the 52 ids of
// one stance.
const unsigned LAST_TRICK_ID = 35;
const unsigned FIRST_GRIND_ID = 36;
const unsigned LAST_GRIND_ID = 51;
const unsigned TRICK_STRIDE = 52;  // trick ids per stance in the combo list
const unsigned NO_GRIND_MATERIAL = 9;

// Animation ids the handlers look at.
const unsigned ANIM_RUNNING = 0;
const unsigned ANIM_BOARD_JUMP = 1;
const unsigned ANIM_ROLLING = 2;
const unsigned ANIM_PUSH = 3;
const unsigned ANIM_CHARGING = 4;
const unsigned ANIM_OFF_BOARD = 5;
const unsigned ANIM_SLAM = 13;
const unsigned ANIM_FIRST_NON_TRICK = 51;
const unsigned ANIM_GRIND_POP_A = 60;
const unsigned ANIM_GRIND_POP_B = 61;

// Voices started by the handlers (the grind ones are offsets in a material's block).
const unsigned VOICE_PUSH_FIRST = 148, VOICE_PUSH_LAST = 153;
const unsigned VOICE_FOOTSTEP_FIRST = 154, VOICE_FOOTSTEP_LAST = 159;
const unsigned VOICE_LOCK = 160;
const unsigned VOICE_SLOPPY_SECOND = 161;
const unsigned VOICE_BOARD_JUMP = 162;
const unsigned VOICE_BOARD_LAND = 172;
const unsigned VOICE_SICK_A = 165, VOICE_SICK_B = 166;
const unsigned VOICE_PERFECT_FIRST = 167, VOICE_PERFECT_LAST = 169;
const unsigned VOICE_SKETCHY = 170;
const unsigned VOICE_SLOPPY = 171;
const unsigned VOICE_IMPACT_FIRST = 174, VOICE_IMPACT_LAST = 177;
const unsigned VOICE_SLAM_FIRST = 179, VOICE_SLAM_LAST = 191;
const unsigned VOICE_CHALLENGE = 192, VOICE_CHALLENGE_SECOND = 193;
const unsigned VOICE_PICK_UP = 194;
const unsigned VOICE_END_SCREEN = 196;
const unsigned VOICE_CRASH_FIRST = 216, VOICE_CRASH_LAST = 230;
// Offsets 25..36 are added to 13 times the material. Material 2 with grind type 1 is 26 + 25 + 1 =
// 52, and material 8 ends at 104 + 36 = 140, just below the crowd's voice.
const unsigned GRIND_BASE = 25;  // + grind type 0..3
const unsigned GRIND_EXIT_A = 29, GRIND_EXIT_B = 30;
const unsigned GRIND_POP_A = 31, GRIND_POP_B = 32;
const unsigned GRIND_KINK_A = 33, GRIND_KINK_B = 34;
const unsigned GRIND_LOOP_A = 35, GRIND_LOOP_B = 36;

const float CHALLENGE_SECOND_DELAY = 1.6f;

// Landing grades of the run record.
const unsigned GRADE_PERFECT = 1, GRADE_SICK = 2, GRADE_NORMAL = 3, GRADE_SKETCHY = 4, GRADE_SLOPPY = 5;

bool hasAnimation(const DataRecording& rec) { return !rec.m_animations.empty(); }
// Needs a non-empty list, so callers test hasAnimation first.
unsigned lastAnimation(const DataRecording& rec) { return rec.m_animations.back(); }

// The current trick's id without its stance.
unsigned currentTrickId(const DataRecording& rec)
{
    // An entry of 57 in stance 1 is trick 5. When the stance no longer fits the entry, the result
    // is above 51 or wraps to a huge number, and the handlers' range tests reject it. The list
    // must not be empty.
    return rec.m_comboTricks.back() - TRICK_STRIDE * (unsigned)rec.m_stance;
}

SoundOutput s_defaultOutput;

}  // namespace

SoundManager* SoundManager::s_pInstance = nullptr;
SoundOutput* SoundManager::s_pOutput = nullptr;

SoundManager::SoundManager()
    : m_challengeSoundPending(0), m_pitchScalar(1.0f), m_rollingScalar(1.0f), m_voicesPerMaterial(13), m_paused(0)
{
}

bool SoundManager::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new SoundManager(); }, &SoundManager::initializeInternal,
                               &SoundManager::shutdown);
}

bool SoundManager::initializeInternal()
{
    m_voicesPerMaterial = 13;
    m_challengeSoundPending = 0;
    m_paused = 0;
    return true;
}

void SoundManager::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

// Only the pointer is kept and nothing here deletes it, so the output has to outlive its use.
// shutdown leaves it set; passing null goes back to the default output.
void SoundManager::setOutput(SoundOutput* output)
{
    s_pOutput = output;
}

SoundOutput& SoundManager::out() const
{
    return s_pOutput ? *s_pOutput : s_defaultOutput;
}

// Without a level, or with a negative index, this is stage 0. The result is added to
// VOICE_ROLLING_FIRST, so stages 0..5 reach voices 142..147.
unsigned SoundManager::stage()
{
    LevelPlayed* level = LevelPlayed::instance();
    const int s = level ? level->getStageIndex(-1) : 0;
    return s < 0 ? 0u : (unsigned)s;
}

void SoundManager::startVoice(unsigned voice) { out().startVoice(voice); }
void SoundManager::stopVoice(unsigned voice) { out().stopVoice(voice); }
void SoundManager::pauseVoice(unsigned voice) { out().pauseVoice(voice); }
void SoundManager::resumeVoice(unsigned voice) { out().resumeVoice(voice); }
void SoundManager::stopAllVoices() { out().stopAllVoices(); }

void SoundManager::StopVoicesFromTo(unsigned from, unsigned to)
{
    if (from > to)
        return;
    for (unsigned v = from; v <= to; ++v) {
        if (v != VOICE_CROWD)
            out().stopVoice(v);
    }
    const DataRecording* rec = DataRecording::instance();
    // At the end of a run the crowd is stopped whether or not it lies in the range; an empty range
    // has already returned above.
    if (rec && rec->m_deadEvent)
        out().stopVoice(VOICE_CROWD);
}

void SoundManager::pauseVoicesFromTo(unsigned from, unsigned to)
{
    // The second test ends the loop when the upper end is the largest unsigned value and v wraps
    // to zero, provided that from is above zero.
    for (unsigned v = from; v <= to && v >= from; ++v)
        out().pauseVoice(v);
}

void SoundManager::resumeVoicesFromTo(unsigned from, unsigned to)
{
    for (unsigned v = from; v <= to && v >= from; ++v)
        out().resumeVoice(v);
}

unsigned SoundManager::randomNumberGenerator(unsigned a, unsigned b)
{
    // For 154..159 the span is 6, so a rand() of 10 gives 154 + 4 = 158. a must not be greater
    // than b: with b one below a the divisor would be zero.
    return a + (unsigned)rand() % (b - a + 1u);
}

// Does not wait. It tells whether this much time has passed since m_timer was started, so callers
// ask again on each update.
bool SoundManager::delay(float seconds) const
{
    return m_timer.querySecondsFloat() >= seconds;
}

int SoundManager::trickVoice(unsigned trickId)
{
    // trickHandler turns the result into an unsigned voice number, so it rules out ids above 35
    // before it calls this.
    return trickId <= LAST_TRICK_ID ? TRICK_VOICES[trickId] : -1;
}

// Two slopes with a flat piece between them: speed 3 gives 0.6, speeds from 4.6 up to just under 6
// stay at 0.92, 6 gives about 0.923 and 6.5 gives 1. The cap keeps the pitch from jumping where
// the slopes meet.
float SoundManager::pitchScalarFor(float speed)
{
    if (speed >= 6.0f)
        return speed / 6.5f;
    const float scalar = speed / 5.0f;
    return scalar > 0.92f ? 0.92f : scalar;
}

float SoundManager::rollingScalarFor(float speed)
{
    return speed / 13.5f;
}

// The order matters. The handlers start voices from this frame's events, resetStep then silences
// them if the run ended, and pauseStep comes last so that its own voice is not stopped by the
// reset. A pause seen in this frame holds the handlers back from the next update on, while music,
// interface and ambience steps go on.
void SoundManager::onUpdate()
{
    out().update();
    DataRecording* rec = DataRecording::instance();
    if (!rec)
        return;
    // In the menu the run's events are not turned into voices; only the music and a pending
    // ambience change are served.
    if (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_MENU) {
        musicStep();
        ambienceStep(*rec);
        return;
    }
    pitchStep(*rec);
    if (!m_paused) {
        trickHandler(*rec);
        rollingHandler(*rec);
        landingHandler(*rec);
        grindHandler(*rec);
        runningHandler(*rec);
        pickUpHandler(*rec);
        crashHandler(*rec);
        crowdHandler(*rec);
    }
    musicStep();
    interfaceStep(*rec);
    ambienceStep(*rec);
    resetStep(*rec);
    pauseStep(*rec);
}

void SoundManager::musicStep()
{
    out().playMusic();
}

void SoundManager::ambienceStep(DataRecording& rec)
{
    // The flag is a request that stays set until it is served, so a menu value other than 0 or 1
    // leaves it for a later update.
    if (!rec.m_ambienceChange)
        return;
    if (rec.m_inMenu == 0) {
        out().startStreamingAmbient(stage());
        rec.m_ambienceChange = 0;
    } else if (rec.m_inMenu == 1) {
        out().stopStreamingAmbient();
        rec.m_ambienceChange = 0;
        // A run left from the pause may get no resume event, and without this the handlers would
        // stay off in the next run.
        m_paused = 0;
    }
}

void SoundManager::pitchStep(const DataRecording& rec)
{
    m_pitchScalar = pitchScalarFor(rec.m_playerSpeed);
    m_rollingScalar = rollingScalarFor(rec.m_playerSpeed);
    out().setFrequencyScalar(m_pitchScalar);
    out().setFrequencyScalarRolling(m_rollingScalar);
}

void SoundManager::trickHandler(const DataRecording& rec)
{
    if (!rec.m_animationChangedEvent || rec.m_comboTricks.empty() || !hasAnimation(rec))
        return;
    const unsigned trick = currentTrickId(rec);
    const unsigned animation = lastAnimation(rec);
    // Grinds have ids above 35 and are left to grindHandler. The animation tests keep the last
    // trick's voice from playing again when the skater changes to running, stepping off the board
    // or another non-trick animation.
    if (trick > LAST_TRICK_ID || animation == ANIM_RUNNING || animation >= ANIM_FIRST_NON_TRICK ||
        animation == ANIM_OFF_BOARD)
        return;
    // The trick voices lie inside the stopped range, so the stop has to come before the start.
    // Rolling ends here too, while voices from 148 up play on.
    StopVoicesFromTo(0, VOICE_ROLLING_LAST);
    out().startVoice((unsigned)trickVoice(trick));
}

void SoundManager::rollingHandler(const DataRecording& rec)
{
    if (rec.m_animationChangedEvent && hasAnimation(rec)) {
        const unsigned animation = lastAnimation(rec);
        // The rolling voice depends on the stage: stage 2 starts 142 + 2 = 144.
        if (animation == ANIM_ROLLING || animation == ANIM_CHARGING)
            out().startVoice(VOICE_ROLLING_FIRST + stage());
        else if (animation == ANIM_PUSH)
            out().startVoice(randomNumberGenerator(VOICE_PUSH_FIRST, VOICE_PUSH_LAST));
    }
    if (rec.m_dropOffEvent) {
        // The range includes the drop-off voice itself, and also a rolling voice started just
        // above.
        StopVoicesFromTo(0, VOICE_DROP_OFF);
        out().startVoice(VOICE_DROP_OFF);
    }
}

void SoundManager::landingHandler(const DataRecording& rec)
{
    if (!rec.m_landedEvent)
        return;
    // This also cuts a rolling voice that rollingHandler started in the same update, which is why
    // the rolling voice is started again below for grades other than sloppy.
    StopVoicesFromTo(0, VOICE_DROP_OFF);
    // Without a stored landing there is no grade to read, so the plain sloppy voice is used and
    // rolling does not resume.
    if (rec.m_landings.empty()) {
        out().startVoice(VOICE_SLOPPY);
        return;
    }
    const unsigned grade = rec.m_landings.back().grade;
    if (grade != GRADE_SLOPPY)
        out().startVoice(VOICE_ROLLING_FIRST + stage());
    switch (grade) {
    case GRADE_PERFECT:
        out().startVoice(randomNumberGenerator(VOICE_PERFECT_FIRST, VOICE_PERFECT_LAST));
        out().stopVoice(VOICE_LOCK);
        out().startVoice(VOICE_LOCK);
        break;
    case GRADE_SICK:
    case GRADE_NORMAL:
        out().startVoice(randomNumberGenerator(VOICE_SICK_A, VOICE_SICK_B));
        break;
    case GRADE_SKETCHY:
        out().startVoice(VOICE_SKETCHY);
        break;
    case GRADE_SLOPPY:
        out().startVoice(VOICE_SLOPPY);
        out().startVoice(VOICE_SLOPPY_SECOND);
        break;
    default:
        break;
    }
}

void SoundManager::grindHandler(const DataRecording& rec)
{
    if ((unsigned)rec.m_material == NO_GRIND_MATERIAL)
        return;
    // Start of the material's voice block; the GRIND_ offsets count from here.
    const unsigned base = (unsigned)(m_voicesPerMaterial * rec.m_material);
    if (rec.m_kinkEvent)
        out().startVoice(base + randomNumberGenerator(GRIND_KINK_A, GRIND_KINK_B));
    if (rec.m_grindEvent) {
        // Stopping first keeps a lock sound that is still playing from running on into the new
        // one.
        out().stopVoice(VOICE_LOCK);
        out().startVoice(VOICE_LOCK);
    }
    // Kink and lock sounds above need only their events. Everything below, pop-out and exit
    // included, also needs a changed animation or material and a trick in the combo.
    if (!(rec.m_animationChangedEvent || rec.m_materialChangedEvent) || rec.m_comboTricks.empty())
        return;
    const unsigned trick = currentTrickId(rec);
    // A pop-out in the same frame skips the grind sounds, since the block below would cut them at
    // once.
    if (trick >= FIRST_GRIND_ID && trick <= LAST_GRIND_ID && !rec.m_popOutEvent && hasAnimation(rec)) {
        const unsigned animation = lastAnimation(rec);
        if (animation != ANIM_OFF_BOARD && animation != ANIM_GRIND_POP_B && animation != ANIM_GRIND_POP_A) {
            StopVoicesFromTo(0, VOICE_DROP_OFF);
            // A grind type outside 0..3 has no voice of its own and gets only the loop sound.
            if (rec.m_grindType >= 0 && rec.m_grindType <= 3)
                out().startVoice(base + GRIND_BASE + (unsigned)rec.m_grindType);
            out().startVoice(base + randomNumberGenerator(GRIND_LOOP_A, GRIND_LOOP_B));
        }
    }
    if (rec.m_popOutEvent) {
        StopVoicesFromTo(0, VOICE_DROP_OFF);
        out().startVoice(base + randomNumberGenerator(GRIND_POP_A, GRIND_POP_B));
        out().startVoice(VOICE_TRICK_FIRST);
    }
    if (rec.m_grindExitEvent)
        out().startVoice(base + randomNumberGenerator(GRIND_EXIT_A, GRIND_EXIT_B));
}

void SoundManager::runningHandler(const DataRecording& rec)
{
    if (!hasAnimation(rec) || rec.m_isDead)
        return;
    const unsigned animation = lastAnimation(rec);
    const int frame = rec.m_animationFrame;
    // These sounds are tied to frame numbers of the animation and not to events: the feet at
    // frames 3 and 7, the board jump at 1 and 4.
    if (animation == ANIM_RUNNING && (frame == 3 || frame == 7))
        out().startVoice(randomNumberGenerator(VOICE_FOOTSTEP_FIRST, VOICE_FOOTSTEP_LAST));
    if (animation == ANIM_BOARD_JUMP && frame == 1)
        out().startVoice(VOICE_BOARD_JUMP);
    if (animation == ANIM_BOARD_JUMP && frame == 4) {
        out().startVoice(VOICE_BOARD_LAND);
        out().startVoice(VOICE_SICK_A);
    }
}

void SoundManager::pickUpHandler(const DataRecording& rec)
{
    // The three events share one voice, so two of them in the same frame sound once.
    if (rec.m_grindBonusEvent || rec.m_gapBonusEvent || rec.m_pickUpEvent) {
        out().stopVoice(VOICE_PICK_UP);
        out().startVoice(VOICE_PICK_UP);
    }
}

void SoundManager::crashHandler(const DataRecording& rec)
{
    if (rec.m_slamEvent) {
        // The stop ends at 173, below the impact, slam and crash voices, so when both events come
        // in one frame the second stop leaves the first pair playing.
        StopVoicesFromTo(0, VOICE_DROP_OFF);
        out().startVoice(randomNumberGenerator(VOICE_IMPACT_FIRST, VOICE_IMPACT_LAST));
        out().startVoice(randomNumberGenerator(VOICE_SLAM_FIRST, VOICE_SLAM_LAST));
    }
    if (rec.m_crashEvent) {
        StopVoicesFromTo(0, VOICE_DROP_OFF);
        out().startVoice(randomNumberGenerator(VOICE_IMPACT_FIRST, VOICE_IMPACT_LAST));
        out().startVoice(randomNumberGenerator(VOICE_CRASH_FIRST, VOICE_CRASH_LAST));
    }
    if (rec.m_animationChangedEvent && hasAnimation(rec) && lastAnimation(rec) == ANIM_SLAM) {
        out().stopVoice(VOICE_DROP_OFF);
        out().startVoice(VOICE_SLAM_ANIMATION);
    }
}

void SoundManager::crowdHandler(const DataRecording& rec)
{
    if (!rec.m_hasCrowd)
        return;
    if (rec.m_crowdCheerEvent)
        out().startVoice(VOICE_CROWD);
    // A crowd behind the skater is a negative distance, which as an unsigned
    // number lies far beyond the fade and leaves the cheer's gain alone.
    float scalar = (float)(unsigned)rec.m_crowdDistance / 100.0f;
    if (scalar < 0.0f)
        scalar = 0.0f;
    // Passed on in every update of a level with a crowd, not just on a cheer: a distance of 50
    // gives 0.5 and 250 gives 2.5.
    out().setCrowdsScalar(scalar);
}

void SoundManager::interfaceStep(const DataRecording& rec)
{
    if (rec.m_endScreenEvent && !rec.m_endScreenPopUpEvent)
        out().startVoice(VOICE_END_SCREEN);
    // The second challenge voice follows 1.6 seconds after the first. The pending flag makes it
    // play once; another challenge within that time restarts the timer and so pushes it back.
    if (rec.m_challengeEvent) {
        out().startVoice(VOICE_CHALLENGE);
        m_challengeSoundPending = 1;
        m_timer.start();
    }
    if (m_challengeSoundPending && delay(CHALLENGE_SECOND_DELAY)) {
        out().startVoice(VOICE_CHALLENGE_SECOND);
        m_challengeSoundPending = 0;
    }
}

void SoundManager::resetStep(const DataRecording& rec)
{
    if (rec.m_deadEvent)
        out().stopAllVoices();
}

void SoundManager::pauseStep(const DataRecording& rec)
{
    // 1 pauses and 2 resumes; other values change nothing. The ambience is stopped outright on a
    // pause, so resuming has to start it again for the current stage.
    if (rec.m_pauseEvent == 1) {
        out().pauseSound();
        out().stopStreamingAmbient();
        out().startVoice(VOICE_PAUSE);
        m_paused = 1;
    } else if (rec.m_pauseEvent == 2) {
        out().unPauseSound();
        out().startStreamingAmbient(stage());
        m_paused = 0;
    }
}

}  // namespace MyPsVitaGame
