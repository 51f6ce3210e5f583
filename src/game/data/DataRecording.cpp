/*
 * Holds one shared record of the run that the rest of the game writes through small setters and
 * reads straight from public fields. Setters keep lasting values such as scores and counters, and
 * beside them raise event flags that live only until the next onUpdate, so a reader has to look in
 * between. onReset empties the run's lists and counters but leaves lifetime totals and progress
 * alone. initialize has to run before instance() gives anything but null, and shutdown makes it
 * null again.
 */
#include "DataRecording.h"

#include "app/AppStateManager.h"
#include "app/ConfigManager.h"
#include "menus/MenuManager.h"
#include "zx/common.h"
#include "zx/ga_sound_system.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

DataRecording* DataRecording::s_pInstance = nullptr;

namespace {
const unsigned kCrowdCheerRange = 3000;
const unsigned kGradePerfect = 1;
}  // namespace

DataRecording::DataRecording()
{
    // Only members that must not start at zero are listed; the header's initializers clear the
    // rest.
    m_inMenu = 1;
    m_connectRequested = 1;
    m_useSystemLanguage = 1;
    // Far beyond the cheer range of 3000, so no crowd seems near before the first distance is
    // worked out.
    m_crowdDistance = 99999;
    m_crowdCheerArmed = 1;
    m_firstNetCheck = 1;
    m_isCareerRun = 1;
    m_lookAhead = 0.0f;
    m_pNetworkManager = NetworkManager::instance();

    float music = 0.0f;
    float sfx = 0.0f;
    ConfigManager::getSoundSettings(music, sfx);
    // Has to be filled before setVolumeMusic runs: that call writes both volumes to the settings,
    // and a zero left here would replace the stored effects volume.
    m_volumeSFX = sfx;
    setVolumeMusic(music);
    setVolumeSFX(sfx);
}

DataRecording::~DataRecording() {}

int DataRecording::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new DataRecording(); }, &DataRecording::initializeInternal, &DataRecording::shutdown) ? 1 : 0;
}

void DataRecording::shutdown()
{
    delete s_pInstance;
    // Cleared so that later calls, such as isTrophyUnlocked, find null instead of a deleted
    // record.
    s_pInstance = nullptr;
}

int DataRecording::initializeInternal()
{
    return 1;
}

void DataRecording::onUpdate()
{
    // While the gamepad menu is active no answers are taken in, and queued ranking requests stay
    // queued until an update under another menu.
    if (MenuManager::getActiveMenuId() != MenuManager::MENU_GAMEPAD)
        networkCallbackChecks();

    // Each event is dropped here after one round. Lasting states such as m_isDead, m_comboEnded
    // and m_levelFinished are not touched.
    m_animationChangedEvent = 0;
    m_popOutEvent = 0;
    m_landedEvent = 0;
    m_grindEvent = 0;
    m_slamEvent = 0;
    m_crashEvent = 0;
    m_pickUpEvent = 0;
    m_gapBonusEvent = 0;
    m_grindBonusEvent = 0;
    m_grindExitEvent = 0;
    m_kinkEvent = 0;
    m_endScreenPopUpEvent = 0;
    m_endScreenEvent = 0;
    m_challengeEvent = 0;
    m_dropOffEvent = 0;
    m_crowdCheerEvent = 0;
    m_pauseEvent = 0;
    m_deadEvent = 0;
    m_materialChangedEvent = 0;
    m_perfectLandingEvent = 0;
    m_sloppyLandingEvent = 0;
}

void DataRecording::onReset()
{
    // Only the run's own lists are emptied. The two ranking request queues stay, because their
    // answers can arrive after a new run has begun.
    m_comboScores.clear();
    m_comboTricks.clear();
    m_comboLengths.clear();
    m_animations.clear();
    m_landings.clear();
    m_grindBlocks.clear();
    m_spins.clear();

    m_levelFinished = 0;
    m_trickEnded = 0;
    m_comboEnded = 0;
    m_isDead = 0;
    m_extraSpin = 0;
    m_grindStarted = 0;
    m_grindLocked = 0;
    m_touchedFloor = 0;
    m_hasCrowd = 0;
    m_grindBonusEffect = 0;
    m_gapBonusEffect = 0;
    m_finishEffects = 0;
    m_tutorialGoalMet = 0;
    m_crowdCheerArmed = 1;

    // The state is read once, so the run flags describe the state that was active at the reset.
    m_runStateIndex = AppStateManager::getActiveStateIndex();
    m_isTutorialRun = m_runStateIndex == AppStateManager::STATE_TUTORIAL;
    m_isEndlessRun = m_runStateIndex == AppStateManager::STATE_INFINITE;
    m_isDailyRun = m_runStateIndex == AppStateManager::STATE_DAILY_GRIND;
    // In the remaining states the career and spot flags keep the values they already had.
    if (m_isTutorialRun || m_isEndlessRun || m_isDailyRun) {
        m_isCareerRun = 0;
        m_isSpotRun = 0;
    }

    m_comboCounter = 0;
    m_grindCount = 0;
    m_lockedGrindCount = 0;
    m_lockedGrindsAddedThisRun = 0;
    m_spinHalfTurns = 0;
    m_collectablesTotal = 0;
    m_collectablesCollected = 0;
    m_gapBonusesTotal = 0;
    m_gapBonusesCollected = 0;
    m_grindBonusesTotal = 0;
    m_grindBonusesCollected = 0;
    m_lookAhead = 0.0f;
    m_score = 0;
    m_distance = 0;
    m_material = 0;
}

void DataRecording::recordTrickLanding(unsigned grade)
{
    TrickAndLanding landing;
    // Must be called before processComboEnd, which empties m_comboTricks; afterwards the landing
    // would be stored with trick 0.
    landing.trick = m_comboTricks.empty() ? 0 : m_comboTricks.back();
    landing.grade = grade;
    m_landings.push_back(landing);
    if (grade == kGradePerfect)
        ++m_perfectLandingsTotal;
}

void DataRecording::processComboEnd(int ended)
{
    m_comboEnded = ended;
    // A call with 0 only lowers the flag; tricks and lengths stay as they are.
    if (ended) {
        m_comboTricks.clear();
        // The length is the last value given to recordComboCounter, so a combo last reported as 7
        // adds a 7.
        m_comboLengths.push_back((unsigned)m_comboCounter);
    }
}

void DataRecording::setTrickEnd(int ended) { m_trickEnded = ended; }
void DataRecording::recordComboCounter(unsigned counter) { m_comboCounter = (int)counter; }
void DataRecording::recordDistance(unsigned distance) { m_distance = (int)distance; }
void DataRecording::recordPlayerSpeed(float speed) { m_playerSpeed = speed; }
void DataRecording::recordStanceModifier(float modifier) { m_stanceModifier = modifier; }
void DataRecording::setCurrentFrameIndex(int frame) { m_animationFrame = frame; }
void DataRecording::recordStance(unsigned stance) { m_stance = (int)stance; }
void DataRecording::recordGrindType(unsigned type) { m_grindType = (int)type; }
void DataRecording::extraSpin(int spin) { m_extraSpin = spin; }

void DataRecording::recordMaterial(unsigned material)
{
    m_material = (int)material;
    // The event marks a change, not each report. onReset leaves m_previousMaterial alone, so a new
    // run on the same material raises no event.
    if ((int)material != m_previousMaterial) {
        m_materialChangedEvent = 1;
        m_previousMaterial = (int)material;
    }
}

void DataRecording::recordGrindBlock(unsigned block) { m_grindBlocks.push_back(block); }
void DataRecording::HitAKink(int kink) { m_kinkEvent = kink; }
void DataRecording::recordPopOut(int popOut) { m_popOutEvent = popOut; }
void DataRecording::recordGrindExit(int exit) { m_grindExitEvent = exit; }

void DataRecording::isDead(int dead)
{
    // The state lasts until a call with 0 or a reset, while the event beside it is gone after the
    // next onUpdate.
    m_isDead = dead;
    m_deadEvent = dead;
}

void DataRecording::recordCrowdsPosition(unsigned x) { m_crowdPosition = (int)x; }

void DataRecording::calculatePlayerDistanceFromCrowds(unsigned playerX)
{
    m_crowdDistance = m_crowdPosition - (int)playerX;
    // Taken as unsigned, a crowd behind the skater is far away.
    unsigned ahead = (unsigned)m_crowdDistance;
    // With the crowd at 5000, a skater at 2500 is 2500 away and sets off the cheer; at 2000 the
    // distance is exactly 3000 and does not. Disarming allows one cheer until onReset arms it
    // again.
    if (ahead > 0 && ahead < kCrowdCheerRange && m_crowdCheerArmed) {
        m_crowdCheerEvent = 1;
        m_crowdCheerArmed = 0;
    }
}

void DataRecording::setTotalCollectibles(unsigned total) { m_collectablesTotal = (int)total; }
void DataRecording::setTotalGapBonuses(unsigned total) { m_gapBonusesTotal = (int)total; }
void DataRecording::setTotalGrindBonuses(unsigned total) { m_grindBonusesTotal = (int)total; }

void DataRecording::increaseCollectablesCollected()
{
    ++m_collectablesCollected;
    m_pickUpEvent = 1;
}

void DataRecording::increaseGapBonusesCollected()
{
    ++m_gapBonusesCollected;
    m_gapBonusEvent = 1;
}

void DataRecording::increaseGrindBonusesCollected()
{
    ++m_grindBonusesCollected;
    m_grindBonusEvent = 1;
}

// Raises the same event as a collectable but leaves the collected count unchanged.
void DataRecording::BonusCollected() { m_pickUpEvent = 1; }
void DataRecording::setScore(unsigned score) { m_score = (int)score; }
void DataRecording::addComboScore(unsigned score) { m_comboScores.push_back(score); }
void DataRecording::recordTouchedFloor(int touched) { m_touchedFloor = touched; }

void DataRecording::setVolumeMusic(float volume, bool writeSettings)
{
    // Stored first, because the settings call below takes both volumes from the members.
    m_volumeMusic = volume;
    if (writeSettings)
        ConfigManager::setSoundSettings(m_volumeMusic, m_volumeSFX);
    // Without a sound system the volume is still stored, just not heard.
    if (GA_SoundSystem* sound = GA_SoundSystem::instance())
        sound->setMusicVolume(true, volume);
}

void DataRecording::setVolumeSFX(float volume, bool writeSettings)
{
    m_volumeSFX = volume;
    if (writeSettings)
        ConfigManager::setSoundSettings(m_volumeMusic, m_volumeSFX);
    if (GA_SoundSystem* sound = GA_SoundSystem::instance())
        sound->setSoundEffectVolume(true, volume);
}

}  // namespace MyPsVitaGame

int NetworkManager::isTrophyUnlocked(int id)
{
    using MyPsVitaGame::DataRecording;
    DataRecording* data = DataRecording::instance();
    // Before initialize, after shutdown or for an id outside 0 to 11 the answer is 0.
    if (!data || id < 0 || id >= DataRecording::TROPHIES)
        return 0;
    return data->m_trophyUnlocked[id];
}
