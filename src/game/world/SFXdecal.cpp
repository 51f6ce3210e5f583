// Effect decal state machine: idle picks up the frame's landing, grind and
// bail news (later matches win); each effect returns to idle on its own cue.

#include "SFXdecal.h"

#include "EntityLook.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {72, 40.0f, 40.0f, 19, 6, 0, 1, 0, 0, 0, 0, 0};
const unsigned BAIL_ANIMATION = 13;
// Index of the last of the EFFECT_FRAMES cells, counted from 0; change both together or effects
// end early or never reach their end.
const int LAST_EFFECT_FRAME = 6;

const int KEEP_OFFSET = 1000;
struct Effect {
    int state;
    int row;
    int frameMs;
    int offsetX;  // KEEP_OFFSET: the offset an earlier match set stays
};
// Seven frames of 55 ms make this flash last about 385 ms.
const Effect PERFECT = {SFXdecal::PERFECT_LANDING, 4, 55, 8};
const Effect GRIND = {SFXdecal::LOCKED_GRIND, 1, 50, KEEP_OFFSET};
const Effect SLOPPY = {SFXdecal::SLOPPY_LANDING, 0, 70, -8};
const Effect BAILED = {SFXdecal::BAIL, 5, 120, 40};
const int EFFECT_FRAMES = 7;
}  // namespace

void SFXdecal::onLoad()
{
    applyLook(*this, LOOK);
    m_animRow = 0;
    m_decalState = IDLE;
    m_decalOffsetX = 0;
    m_posX = m_posY = 0.0f;
}

void SFXdecal::resetSFXdecal()
{
    m_decalState = IDLE;
    m_posX = m_posY = 0.0f;
    m_decalOffsetX = 0;
    switchAnimation(*this, 0, 0, 1, 60, 1);
}

void SFXdecal::setPos(float x, float y)
{
    // The offset is added at the time of the call, so one chosen in onUpdate shows only after the
    // next setPos.
    m_posX = x + (float)m_decalOffsetX;
    m_posY = y;
}

void SFXdecal::onUpdate()
{
    DataRecording* record = DataRecording::instance();
    // Without a record there is no news to react to: the state stays as it is and only the
    // animation runs.
    if (!record) {
        GameEntity::onUpdate();
        return;
    }
    // Effects play once, without looping, which lets the frame tests below detect their end.
    auto start = [this](const Effect& effect) {
        m_decalState = effect.state;
        if (effect.offsetX != KEEP_OFFSET)
            m_decalOffsetX = effect.offsetX;
        switchAnimation(*this, effect.row, 0, EFFECT_FRAMES, effect.frameMs, 0);
    };
    // Read before the switch, so the end tests judge the frame reached by earlier updates.
    const int frame = m_animationController.getCurrentFrame();
    switch (m_decalState) {
    case IDLE:
        switchAnimation(*this, 0, 0, 1, m_animationController.m_frameDurationMs, 1);
        // Cleared before the matches, so a grind on its own gets offset 0, while one starting in
        // the same frame as a perfect landing keeps that landing's 8.
        m_decalOffsetX = 0;
        if (record->m_perfectLandingEvent)
            start(PERFECT);
        if (record->m_grindEvent)
            start(GRIND);
        // The pick-up trails run on while an effect plays.
        record->m_grindBonusEffect = 0;
        record->m_gapBonusEffect = 0;
        if (record->m_sloppyLandingEvent)
            start(SLOPPY);
        if (!record->m_animations.empty() && record->m_animations.back() == BAIL_ANIMATION)
            start(BAILED);
        break;
    case PERFECT_LANDING:
        // A perfect landing is also cut short when the skater's animation changes while a combo
        // holds tricks.
        if (frame >= LAST_EFFECT_FRAME || (record->m_animationChangedEvent && !record->m_comboTricks.empty()))
            m_decalState = IDLE;
        break;
    case LOCKED_GRIND:
        // A grind lasts as long as the record says it does, whatever frame its animation has
        // reached.
        if (!record->m_grindStarted)
            m_decalState = IDLE;
        break;
    case SLOPPY_LANDING:
        if (frame >= LAST_EFFECT_FRAME)
            m_decalState = IDLE;
        break;
    // A bail has no way out here; resetSFXdecal or onLoad brings the decal back to idle.
    default:
        break;
    }
    GameEntity::onUpdate();
}

void SFXdecal::onRender()
{
    GameEntity::onRender();
}

void SFXdecal::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
