// The trick preview's phase chain and its arc.

#include "TrickPlayer.h"

#include "data/game_data.h"
#include "world/Animation.h"
#include "world/EntityLook.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

namespace {
// Plays a trick preview by swapping animations on one entity. Each onUpdate looks at the animation
// controller's finished flag and, when it is set, either moves the phase chain on one step or
// restarts the single animation, before the base class update runs. The chosen trick is only
// stored by its setter and read at the next swap. onRender works out the sheet cell from the
// current frame and raises it along trickLift while the trick phase runs.
const unsigned ROLL = 2, CHARGE = 4, LAND = 11;
const unsigned SEQUENCE_FRAME_MS = 100;
const unsigned LOOP_FRAME_MS = 170;
}  // namespace

TrickPlayer::TrickPlayer() : m_trickAnimation(0), m_phase(PHASE_ROLL), m_playSequence(1)
{
}

void TrickPlayer::onLoad()
{
    GameData* data = GameData::instance();
    m_pSpritesheet = data ? data->getSpritesheet((GameData::Spritesheets)1) : nullptr;
    m_trickAnimation = (int)ROLL;
    switchAnimation(ROLL, 150);
    m_playSequence = 1;
    m_posX = 60.0f;
    m_posY = 150.0f;
    m_width = 200.0f;
    m_height = 200.0f;
    m_speedX = m_speedY = m_accelX = m_accelY = 0.0f;
    m_phase = PHASE_ROLL;
    m_entityType = 0;
    m_entityFlags = 0;
    m_animRow = 0;
    m_animCol = 0;
    // Finished at once, so the first update starts the crouch.
    m_animationController.m_frameDurationMs = (int)SEQUENCE_FRAME_MS;
    m_animationController.m_isFinished = 1;
}

// The running animation is not cut. The phase is also kept while the chain is off, so turning it
// back on goes on from the phase where it stopped.
void TrickPlayer::setCurrentTrickAnimationName(unsigned animation, int playSequence)
{
    m_trickAnimation = (int)animation;
    m_playSequence = playSequence;
}

// The free function of the same name is called with its namespace because this member hides it.
void TrickPlayer::switchAnimation(unsigned animation, unsigned frameMs)
{
    GameData* data = GameData::instance();
    const Animation* record = data ? data->getAnimation(animation) : nullptr;
    // Without a record the sheet cell and frame count stay as they are.
    MyPsVitaGame::switchAnimation(*this, record ? record->frameRow : m_animRow,
                                  record ? record->frameCol : m_animCol,
                                  record ? record->maxFrames : m_animationController.m_frameCount, (int)frameMs, 0);
    m_hitTile = 0;
}

void TrickPlayer::onUpdate()
{
    if (m_playSequence) {
        if (m_animationController.m_isFinished) {
            // One phase per update: a fresh animation is not finished.
            static const struct {
                int next;
                int animation;  // -1: the trick's own
            } CHAIN[4] = {{PHASE_CHARGE, (int)CHARGE}, {PHASE_TRICK, -1}, {PHASE_LAND, (int)LAND}, {PHASE_ROLL, (int)ROLL}};
            // The row is picked by the phase that just ended: after PHASE_ROLL, row 0 gives
            // PHASE_CHARGE with animation 4; after PHASE_CHARGE, the -1 gives the stored trick.
            const int animation = CHAIN[m_phase].animation < 0 ? m_trickAnimation : CHAIN[m_phase].animation;
            m_phase = CHAIN[m_phase].next;
            switchAnimation((unsigned)animation, SEQUENCE_FRAME_MS);
        }
    } else if (m_animationController.m_isFinished) {
        switchAnimation((unsigned)m_trickAnimation, LOOP_FRAME_MS);
    }
    GameEntity::onUpdate();
}

// A parabola that is zero at frame 0 and highest at half the frame count, rounded down. With 8
// frames, frame 4 gives (32 - 16) / 8 * 20 = 40 and frame 7 gives 17.5; with 7 frames the last one
// is back at 0.
float TrickPlayer::trickLift(int frame, int frameCount)
{
    if (frameCount <= 0)
        return 0.0f;
    const float f = (float)frame;
    return ((2.0f * f * (float)(frameCount / 2) - f * f) / (float)frameCount) * 20.0f;
}

void TrickPlayer::onRender()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!renderer || !m_pSpritesheet)
        return;
    const int frame = m_animationController.getCurrentFrame();
    // Cells are numbered row by row: row 2, column 3, frame 4 on a sheet 10 sprites wide is 27.
    const int index = m_animRow * (int)m_pSpritesheet->getWidthInSprites() + m_animCol + frame;
    const ZxRect* sprite = index >= 0 ? m_pSpritesheet->getSpriteAt((unsigned)index) : nullptr;
    if (!sprite)
        return;
    float lift = 0.0f;
    if (m_playSequence && m_phase == PHASE_TRICK)
        lift = trickLift(frame, m_animationController.m_frameCount);
    renderer->drawBitmap(m_pSpritesheet->getBitmap(), sprite, m_posX + renderer->getCameraX(),
                         m_posY + renderer->getCameraY() - lift, m_width, m_height);
}

}  // namespace MyPsVitaGame
