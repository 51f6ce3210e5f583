// The skater's frame: effects, run record, camera and look-ahead, stance,
// the state handler and the entity step, in one fixed order; its own tile
// and entity probes, and the operations its state handlers share.

#include "Player.h"

#include <algorithm>
#include <cstdio>

#include "PlayerTrick.h"
#include "ThumbStickSequenceDetector.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "sound/SoundManager.h"
#include "world/Animation.h"
#include "zx/common.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

// Steps the skater once per frame and answers collision probes for it. onUpdate reads the flags
// left by earlier calls, runs one handler picked by m_currentState, then does the entity step,
// moves the camera and reports the frame to the run record. The probes leave results in fields
// such as m_crashed, m_railContact and m_sideTileType, which the shared operations and the finish
// test act on afterwards. State and animation are changed by separate calls, so a transition
// usually makes both. onLoad must come before the first frame, as it sets the size and speed
// limits.
const float Player::ACCELERATION_X = 0.1f;
const float Player::DECELERATION_X = -0.01f;
const float Player::INITIAL_POS_X = 150.0f;
const float Player::INITIAL_POS_Y = 344.0f;
const float Player::INITIAL_SPEED_X = 11.0f;
const float Player::PLAYER_SPRITE_WIDTH = 80.0f;
const float Player::PLAYER_SPRITE_HEIGHT = 80.0f;
// Negative because y grows downwards, so an upward launch needs a speed below zero.
const float Player::MAX_JUMP_SPEED = -11.0f;
const float Player::PLAYER_MAX_SPEED_Y = 20.0f;
const float Player::PLAYER_MAX_SPEED_X = 13.5f;
const float Player::PLAYER_TOP_SPEED_X = 12.0f;
const float Player::PLAYER_MIN_SPEED_X = 1.0f;
const float Player::GRINDING_ACCEL = 0.02f;
const float Player::LANDING_THRESHOLD = 2.5f;

namespace {

typedef void (Player::*Handler)();
// Indexed directly by m_currentState, so the order must match PlayerStates exactly. A new state
// needs its entry at the same position; a missing one would leave a null pointer for onUpdate to
// call.
const Handler HANDLERS[Player::PLAYER_STATE_COUNT] = {
    &Player::playerRunning,     &Player::playerJumpon,   &Player::playerRolling,   &Player::playerPushing,
    &Player::playerCharging,    &Player::playerRise,     &Player::playerFall,      &Player::playerGrinding,
    &Player::playerLand,        &Player::playerLandSketchy, &Player::playerLandSloppy, &Player::playerBail,
    &Player::playerSlamFall,    &Player::playerSlamLand, &Player::playerFinish,    &Player::playerBailLand,
    &Player::playerSlamGrind,   &Player::playerSlamZing, &Player::playerSlamBreak, &Player::playerFinishBad,
};

struct Stance {
    const char* text;
    float factor;
    unsigned sheet;
};
// Indexed by m_currentStance: display text, the factor sent to the record, and the sprite sheet
// number.
const Stance STANCES[4] = {{"", 1.0f, 1}, {"Nollie ", 1.2f, 2}, {"Switch ", 1.2f, 0}, {"Fakie ", 1.1f, 3}};

const int GROUND = 1;
// In none of the three groups below, so posValidTile lets the skater pass through it; onUpdate
// notices it through m_sideTileType instead.
const int FINISH_LINE = 12;
const unsigned ROLLING_VOICE_FIRST = 142;
const unsigned ROLLING_VOICE_LAST = 147;

bool isGround(int type) { return type == 1 || type == 14 || type == 15 || type == 16; }
bool isWall(int type) { return type == 2 || type == 3; }
bool isGrindable(int type) { return type == 5 || type == 6 || type == 7 || type == 8 || type == 10 || type == 13; }

DataRecording& record() { return *DataRecording::instance(); }

// Returns null without a level or a tile, and then also sets solid to 0, so callers never read a
// stale value from an earlier probe.
const Tile* tileAt(float x, float y, int* solid = nullptr)
{
    int opaque = 0;
    LevelPlayed* level = LevelPlayed::instance();
    const Tile* tile = level ? level->getTileAt(x, y, &opaque) : nullptr;
    if (solid)
        *solid = tile ? opaque : 0;
    return tile;
}

void stopRollingVoices()
{
    if (SoundManager* sound = SoundManager::instance())
        sound->StopVoicesFromTo(ROLLING_VOICE_FIRST, ROLLING_VOICE_LAST);
}

}  // namespace

Player::Player()
    : m_effectCount(0), m_currentState(0), m_previousState(0), m_pAnimation(nullptr), m_pTrick(nullptr),
      m_pBoard(nullptr), m_landingGrade(0), m_detectedTrick(0), m_lastTrick(0),
      m_jumpPower((int)MAX_JUMP_SPEED), m_currentStance(0), m_lastGrindBlock(0), m_spinReference(0),
      m_footOffset(-1), m_collidedWith(-1), m_grindBonusEffectFrames(0), m_gapBonusEffectFrames(0),
      m_pickUpEffectFrames(0), m_endCounter(0), m_endDelay(90), m_slamBounces(0), m_grindWindow(0),
      m_slamEventFrames(0), m_burstTimer(0), m_previousY(0.0f), m_cameraLookAhead(0.0f), m_crashed(0),
      m_railContact(0), m_wantsGrind(0), m_onRail(0), m_passingRail(0), m_verticalProbe(0), m_comboEndedFlag(0),
      m_trickEndedFlag(0), m_gameStarted(0), m_leftShoulderHeld(0), m_rightShoulderHeld(0), m_grindFlipsStance(0),
      m_finishedLevel(0), m_comboCount(0), m_distanceTravelled(0), m_animationId(0), m_previousAnimationId(0),
      m_pushBoostGiven(0)
{
    m_entityType = 1;
}

Player::~Player()
{
    deleteEffects();
    deleteBoard();
}

// Puts position, motion and flags back to the start of a run. Stance, distance, end counter and
// effect timers are not touched here; resetPlayer clears those itself.
void Player::resetRunValues()
{
    m_posX = INITIAL_POS_X;
    m_posY = INITIAL_POS_Y;
    m_speedX = INITIAL_SPEED_X;
    m_speedY = 0.0f;
    m_accelX = 0.0f;
    m_accelY = GRAVITY;
    m_animRow = 0;
    m_animCol = 0;
    m_isDead = 0;
    m_crashed = 0;
    m_railContact = 0;
    m_onRail = 0;
    m_wantsGrind = 0;
    // Nine frames of 60 ms make one loop of 540 ms until switchAnimation loads other values.
    m_animationController.m_frameCount = 9;
    m_animationController.m_frameDurationMs = 60;
    m_animationController.m_currentFrame = 0;
    m_animationController.m_isLooping = 1;
    m_animationController.m_isFinished = 0;
    m_animationController.m_loopCount = 0;
    m_finishedLevel = 0;
    m_verticalProbe = 0;
    m_grindWindow = 0;
    m_slamBounces = 0;
    m_comboCount = 0;
    m_landingGrade = 0;
    m_footOffset = -1;
    m_cameraLookAhead = 0.0f;
    m_sideTileType = 0;
    m_collidedWith = -1;
    m_endDelay = 90;
    m_lastGrindBlock = 0;
    m_pushBoostGiven = 0;
    // The same offsets as in onUpdate with no look-ahead: start position (150, 344) puts the
    // camera at (0, 60).
    if (Zx::Renderer* renderer = Zx::Renderer::instance())
        renderer->setCamera((int)(m_posX - 150.0f), (int)(m_posY - 284.0f));
}

// Sets the values that stay fixed between runs, such as size, collision box and speed limits, then
// shares the rest with resetPlayer through resetRunValues. Without game data the sheet and
// animation stay null.
void Player::onLoad()
{
    GameData* data = GameData::instance();
    m_effectCount = 0;
    m_previousY = 0.0f;
    m_entityType = 1;
    m_pSpritesheet = data ? data->getSpritesheet((GameData::Spritesheets)1) : nullptr;
    m_width = PLAYER_SPRITE_WIDTH;
    m_height = PLAYER_SPRITE_HEIGHT;
    m_maxSpeedX = PLAYER_MAX_SPEED_X;
    m_maxSpeedY = PLAYER_MAX_SPEED_Y;
    m_minSpeedX = PLAYER_MIN_SPEED_X;
    m_colBoxX = 0;
    m_colBoxY = 0;
    m_colBoxW = 80;
    m_colBoxH = 80;
    m_currentState = PLAYER_RUNNING;
    m_gameStarted = 0;
    m_pAnimation = data ? data->getAnimation(0) : nullptr;
    m_burstTimer = 0;
    m_jumpPower = (int)MAX_JUMP_SPEED;
    m_sfxDecal.onLoad();
    resetRunValues();
}

// Goes through setPlayerState first, so a run reset while rolling also stops the rolling voices.
void Player::resetPlayer()
{
    setPlayerState(PLAYER_RUNNING);
    m_currentStance = 0;
    m_distanceTravelled = 0;
    m_endCounter = 0;
    m_grindBonusEffectFrames = 0;
    m_gapBonusEffectFrames = 0;
    m_pickUpEffectFrames = 0;
    deleteEffects();
    // The loose board goes with the run, or it would block the next run's throw.
    deleteBoard();
    m_sfxDecal.resetSFXdecal();
    resetRunValues();
}

// Any index outside 1 to 3 falls back to the text of entry 0, so the result is never null.
const char* Player::getStanceChars(int stance)
{
    return stance >= 1 && stance <= 3 ? STANCES[stance].text : STANCES[0].text;
}

// The order matters: records and effects see the state left by the last frame, the handler then
// decides, the entity step follows, and camera, flags and decal use the result.
void Player::onUpdate()
{
    DataRecording& rec = record();
    Zx::Renderer* renderer = Zx::Renderer::instance();
    Zx::InputManager* input = Zx::InputManager::instance();

    updateEffects();

    rec.recordDistance((unsigned)m_distanceTravelled);
    rec.recordComboCounter((unsigned)m_comboCount);
    rec.recordPlayerSpeed(m_speedX);
    if (rec.m_hasCrowd)
        rec.calculatePlayerDistanceFromCrowds((unsigned)(int)m_posX);
    recordWorldUnderFeet();

    // The flags raised last frame were reported at its end; they live one frame.
    if (m_comboEndedFlag)
        m_comboEndedFlag = 0;
    // The extra spin and the grind lock last as long as the trick-end flag, so they are released
    // here together with it.
    if (m_trickEndedFlag) {
        m_trickEndedFlag = 0;
        rec.extraSpin(0);
        rec.m_grindLocked = 0;
    }

    const float cameraX = renderer ? renderer->getCameraX() : 0.0f;
    // Measured from the camera, not the skater: a camera x of 1200 gives (1200 - 600) / 60 = 10.
    // The record above receives the value of the frame before.
    m_distanceTravelled = (int)((cameraX - 600.0f) / 60.0f);
    // Once the end wait has started, the look-ahead keeps its last value and the view stops
    // easing.
    if (m_endCounter == 0)
        updateLookAhead();
    applyStance();
    // Sampled before the handler runs, so handlers see this frame's buttons.
    m_leftShoulderHeld = input && input->isButtonDown(Zx::InputManager::BUTTON_L) ? 1 : 0;
    m_rightShoulderHeld = input && input->isButtonDown(Zx::InputManager::BUTTON_R) ? 1 : 0;

    if (m_currentState >= 0 && m_currentState < PLAYER_STATE_COUNT)
        (this->*HANDLERS[m_currentState])();

    // Comes after the handler, so a vertical acceleration set by a handler survives only on a rail
    // or in the fall state; elsewhere gravity replaces it.
    if (!m_onRail && m_currentState != PLAYER_FALL)
        m_accelY = GRAVITY;
    // Must be taken before the entity step, so that it holds the height the skater had before
    // moving.
    m_previousY = m_posY;
    GameEntity::onUpdate();

    // A look-ahead of 100 shrinks the offset from 284 to 184, which moves the view 100 pixels
    // further down.
    if (renderer)
        renderer->setCamera((int)(m_posX - 150.0f), (int)(m_posY - (284.0f - m_cameraLookAhead)));
    // Compares with the state at the end of the last frame, so the event is raised on the frame of
    // the change. It has to stay above the assignment to m_previousState.
    if ((m_previousState == PLAYER_ROLLING || m_previousState == PLAYER_GRINDING) && m_currentState == PLAYER_FALL)
        rec.m_dropOffEvent = 1;
    m_previousState = m_currentState;

    rec.processComboEnd(m_comboEndedFlag);
    rec.setTrickEnd(m_trickEndedFlag);
    rec.setCurrentFrameIndex(m_animationController.getCurrentFrame());

    if (m_sideTileType == FINISH_LINE)
        m_finishedLevel = 1;
    // m_finishedLevel stays set, so a line crossed in the air ends the run only when the skater
    // reaches one of these ground states. After setFinish enters PLAYER_FINISH the condition no
    // longer holds.
    if (m_finishedLevel && (m_currentState == PLAYER_ROLLING || m_currentState == PLAYER_LAND ||
                            m_currentState == PLAYER_PUSHING || m_currentState == PLAYER_CHARGING))
        setFinish();

    m_sfxDecal.onUpdate();
    m_sfxDecal.setPos(m_posX + 10.0f, m_posY + 42.0f + (float)m_footOffset);
}

// In the air and on a rail: the material under the skater, and on a rail a
// kink whenever the block under it changes.
void Player::recordWorldUnderFeet()
{
    if (m_currentState != PLAYER_FALL && m_currentState != PLAYER_GRINDING)
        return;
    LevelPlayed* level = LevelPlayed::instance();
    LevelInfo::Block* block = level ? level->getBlockAt(m_posX, m_posY) : nullptr;
    if (!block)
        return;
    DataRecording& rec = record();
    if (block->pTiledBlock)
        rec.recordMaterial(block->pTiledBlock->getMaterial((unsigned)level->getStageIndex(-1)));
    // Compares block ids, so two neighbouring blocks with the same id count as one and give no
    // kink.
    if (m_currentState == PLAYER_GRINDING && block->blockId != m_lastGrindBlock) {
        rec.HitAKink(1);
        rec.recordGrindBlock((unsigned)block->blockId);
        m_lastGrindBlock = block->blockId;
    }
}

// The view eases down ahead of descents: 20 pixels per empty tile between the
// feet and the ground 900 pixels ahead, at most 220.
void Player::updateLookAhead()
{
    // The probe column lies 900 pixels ahead of the sprite's centre.
    const float x = (float)(int)(m_posX + 20.0f * 45.0f + m_width / 2.0f);
    bool found = false;
    for (int i = 0; i < 12 && !found; ++i) {
        const Tile* tile = tileAt(x, (float)(int)(m_posY + m_height + 20.0f * (float)i));
        if (tile && (tile->type == GROUND || tile->type == 2)) {
            // Closes 1/150 of the gap per frame. Ground at step 5 means a target of 100, so a
            // look-ahead of 40 becomes 40.4.
            m_cameraLookAhead -= (m_cameraLookAhead - 20.0f * (float)i) / 150.0f;
            found = true;
        }
    }
    // With no ground in the twelve probes the target is the maximum: from 0 the first step adds
    // 220 / 150, about 1.47.
    if (!found && m_cameraLookAhead < 220.0f)
        m_cameraLookAhead += (220.0f - m_cameraLookAhead) / 150.0f;
    record().m_lookAhead = m_cameraLookAhead;
}

void Player::applyStance()
{
    // A stance out of range uses entry 0 rather than reading past the table.
    const Stance& stance = STANCES[m_currentStance >= 0 && m_currentStance <= 3 ? m_currentStance : 0];
    record().recordStanceModifier(stance.factor);
    // Set again every frame before the handler, so a trick's own sheet from launchTrick is
    // replaced on the next frame unless it is set once more.
    if (GameData* data = GameData::instance())
        m_pSpritesheet = data->getSpritesheet((GameData::Spritesheets)stance.sheet);
}

void Player::onRender()
{
    renderEffects();
}

// Keeps only the type of the other entity, -1 for none; a second collision overwrites the first.
int Player::onCollision(GameEntity* other)
{
    m_collidedWith = other ? other->getEntityType() : -1;
    return 1;
}

// Tests a proposed position: 1 if free, 0 if blocked. Only the floor probe can block; the side
// probe and the entities just leave information behind.
int Player::posValid(int x, int y)
{
    int result = 1;
    int solid = 0;
    if (x != (int)m_posX) {
        // Sideways steps are never blocked: walls act through the floor probe.
        m_verticalProbe = 0;
        // 80 / 20 - 1 = 3 rows, at 0, 20 and 40 pixels below the top, so the lowest part near the
        // feet is left out. The last tile found wins, and finding none keeps the old type.
        const int rows = (int)(m_height / 20.0f) - 1;
        for (int i = 0; i < rows; ++i) {
            const Tile* tile = tileAt((float)x + m_width - 1.0f, (float)y + 20.0f * (float)i);
            if (tile)
                m_sideTileType = tile->type;
        }
    }
    if (y != (int)m_posY) {
        m_verticalProbe = 1;
        // Rail results belong to one vertical probe and are cleared before it, or a rail already
        // left would still count.
        m_railContact = 0;
        m_passingRail = 0;
        // 80 / 2 / 20 = 2 probes, at 40 and 41 pixels from the left edge. With a foot offset of -1
        // they read the sprite's last row, with 0 the row just below it.
        const int probes = (int)(m_width / 2.0f / 20.0f);
        for (int j = 0; j < probes; ++j) {
            const Tile* tile = tileAt((float)x + 40.0f + (float)j, (float)y + m_height + (float)m_footOffset, &solid);
            if (tile)
                m_floorTileType = tile->type;
            if (!posValidTile(tile, solid))
                result = 0;
        }
    }
    for (GameEntity* entity : m_entityList) {
        // Grind gates count only while grinding.
        if (!entity || (entity->getEntityType() == 4 && !m_onRail))
            continue;
        // The result is ignored on purpose of the flow: touching an entity queues a collision but
        // does not stop the step.
        posValidEntity(entity, x, y);
    }
    return result;
}

// Returns 1 to let the step through and 0 to block it. Unknown types and missing tiles let it
// through.
int Player::posValidTile(const Tile* tile, int solid)
{
    if (!tile)
        return 1;
    const int type = tile->type;
    if (isGround(type)) {
        m_passingRail = 0;
        if (!solid)
            return 1;
        m_hitTile = 1;
        return 0;
    }
    if (isWall(type)) {
        m_passingRail = 0;
        if (!solid)
            return 1;
        // Only marks the crash; checkForCrash turns it into a slam when a handler calls it.
        m_crashed = 1;
        m_hitTile = 1;
        return 0;
    }
    if (isGrindable(type)) {
        if (!m_verticalProbe)
            return 1;
        // Without the wish to grind the rail is passed through, and m_passingRail remembers that
        // one was there.
        if (!m_wantsGrind && !m_onRail) {
            m_passingRail = 1;
            m_railContact = 0;
            return 1;
        }
        // Contact is noted even where the tile is not solid at this point; only a solid point
        // holds the skater up.
        m_railContact = 1;
        return solid ? 0 : 1;
    }
    return 1;
}

int Player::posValidEntity(GameEntity* other, int x, int y)
{
    if (!other || other == this || !other->getIsCollidable() || other->getEntityFlags() == 4)
        return 1;
    if (other->collides(x, y, (int)m_width - 1, (int)m_height - 1)) {
        // Switched off before queuing, so repeated probes do not queue the same entity again while
        // it stays off.
        other->setIsCollidable(0);
        GameEntityCol::m_entityColList.push_back(GameEntityCol(this, other));
    }
    return 1;
}

// Asking for the current state does nothing. Voices stop when rolling ends, except when it turns
// into a push, and on entering either finish state.
void Player::setPlayerState(PlayerStates state)
{
    if (state == m_currentState)
        return;
    if (state == PLAYER_FINISH || state == PLAYER_FINISH_BAD ||
        (m_currentState == PLAYER_ROLLING && state != PLAYER_PUSHING))
        stopRollingVoices();
    m_currentState = state;
}

// Restarts at frame 0 even when the id is already playing, so calling it every frame holds the
// first frame. It also clears m_hitTile, so contact must be made anew after a switch.
void Player::switchAnimation(unsigned id)
{
    record().recordAnimation(id);
    m_animationId = id;
    GameData* data = GameData::instance();
    m_pAnimation = data ? data->getAnimation(id) : nullptr;
    AnimationController& c = m_animationController;
    c.m_isFinished = 0;
    c.m_loopCount = 0;
    c.m_currentFrame = 0;
    m_hitTile = 0;
    // An unknown animation leaves the previous frame count, duration and loop setting in place.
    if (!m_pAnimation)
        return;
    c.m_frameCount = m_pAnimation->maxFrames;
    c.m_frameDurationMs = m_pAnimation->frameDuration;
    c.m_isLooping = m_pAnimation->isLooping;
    m_animRow = m_pAnimation->frameRow;
    m_animCol = m_pAnimation->frameCol;
}

// Two ceilings: below 12 a boost stops at 12, from 12 on it may reach 13.5. So 11.5 + 1 gives 12,
// and 12 + 1 gives 13.
void Player::setABoost(float boost)
{
    if (m_speedX < PLAYER_TOP_SPEED_X)
        m_speedX = std::min(m_speedX + boost, PLAYER_TOP_SPEED_X);
    else
        m_speedX = std::min(m_speedX + boost, PLAYER_MAX_SPEED_X);
}

// Expects a negative accel. At or below the floor the speed is set to exactly that value, which
// lets endRule and playerBail compare it with 0.
void Player::decelerate(float accel, float floor)
{
    if (floor < m_speedX) {
        m_accelX = accel;
    } else {
        m_speedX = floor;
        m_accelX = 0.0f;
    }
}

void Player::checkForTrick(float power)
{
    const int id = ThumbStickSequenceDetector::instance()->onUpdate();
    // Stored before launchTrick runs, because that method reads it for the extra spin.
    m_detectedTrick = id;
    if (id == 0)
        return;
    DataRecording& rec = record();
    launchTrick(power, (unsigned)id);
    m_trickEndedFlag = 1;
    rec.recordTrick((unsigned)id, (unsigned)m_currentStance);
    rec.recordStance((unsigned)m_currentStance);
    ++m_comboCount;
    m_lastTrick = id;
    rec.m_trickId = id;
    GameData* data = GameData::instance();
    const PlayerTrick* trick = data ? data->getTricks((unsigned)id) : nullptr;
    if (trick && trick->landDirection != 0)
        rec.m_spinHalfTurns = 1;
}

// Starts a jump into the rise state, also from a rail. The grind test must come before
// setPlayerState, which overwrites the state it reads.
void Player::launchTrick(float power, unsigned trickId)
{
    DataRecording& rec = record();
    if (m_currentState == PLAYER_GRINDING) {
        // onUpdate leaves the vertical acceleration alone while m_onRail is set, so gravity is
        // restored here.
        m_accelY = GRAVITY;
        m_trickEndedFlag = 1;
        rec.recordGrindExit(1);
    }
    rec.m_grindStarted = 0;
    jump(power);
    setPlayerState(PLAYER_RISE);
    GameData* data = GameData::instance();
    m_pTrick = data ? data->getTricks(trickId) : nullptr;
    if (m_pTrick) {
        switchAnimation(m_pTrick->animation);
        m_pSpritesheet = data->getSpritesheet((GameData::Spritesheets)m_pTrick->spriteSheet);
    }
    // Looks up the detected trick, not trickId; the two are equal when checkForTrick is the
    // caller.
    const PlayerTrick* detected = data ? data->getTricks((unsigned)m_detectedTrick) : nullptr;
    if (detected && detected->extraSpin)
        rec.extraSpin(1);
}

void Player::checkForCrash()
{
    if (!m_crashed)
        return;
    DataRecording& rec = record();
    rec.m_crashEvent = 1;
    // A crash throws away the running combo and its latest spin; the check guards against popping
    // an empty list.
    rec.m_comboScores.clear();
    rec.m_comboTricks.clear();
    rec.m_comboLengths.clear();
    if (!rec.m_spins.empty())
        rec.m_spins.pop_back();
    // With a maximum of 20 this is a launch of -10, so the slam begins with an upward bounce.
    jump(-m_maxSpeedY / 2.0f);
    setPlayerState(PLAYER_SLAM_FALL);
    switchAnimation(14);
    spawnboard(m_posX + 20.0f, m_posY + 20.0f, m_speedX + 4.0f, -12.0f);
}

// Needs the latest probe to have been vertical and the downward speed to reach the threshold.
// Returns true after changing to the fall, so the caller can tell.
bool Player::fallCheck(float threshold)
{
    if (!m_verticalProbe || m_speedY < threshold)
        return false;
    setPlayerState(PLAYER_FALL);
    m_landingGrade = 5;
    switchAnimation(5);
    return true;
}

void Player::startPush()
{
    m_pushBoostGiven = 0;
    setPlayerState(PLAYER_PUSHING);
    switchAnimation(3);
}

// Returns the index of the first hit, so 0 means ground at the feet and 5 ground 250 pixels below.
// Tiles lying between two points are not seen.
int Player::landingProbe() const
{
    const float x = (float)(int)(m_posX + m_width / 2.0f);
    for (int i = 0; i < 6; ++i) {
        const float y = (float)(int)(m_posY + m_height + LANDING_THRESHOLD * (float)i * TILE_HEIGHT_IN_PIXELS);
        const Tile* tile = tileAt(x, y);
        if (tile && tile->type >= 1 && tile->type <= 4)
            return i;
    }
    return -1;
}

bool Player::inTumbleBlock() const
{
    LevelPlayed* level = LevelPlayed::instance();
    const LevelInfo::Block* block = level ? level->getBlockAt(m_posX, m_posY) : nullptr;
    return block && block->blockId >= 13 && block->blockId <= 28;
}

// Counts frames only after the animation has finished and the speed is exactly 0. With a delay of
// 90 the run ends on the 91st such frame.
void Player::endRule()
{
    if (m_animationController.m_isFinished && m_speedX == 0.0f) {
        ++m_endCounter;
        if (m_endCounter > m_endDelay)
            m_isDead = 1;
    }
}

// The run kinds are tested one after another without else, so if several flags were set the last
// match would decide the animation.
void Player::setFinish()
{
    DataRecording& rec = record();
    LevelPlayed* level = LevelPlayed::instance();
    const int stage = level ? level->getStageIndex(-1) : 0;
    const unsigned current = level ? level->getCurrentLevel() : 0;
    // Stops the voice belonging to the stage: stage 2 means voice 144.
    if (GA_SoundSystem* sound = GA_SoundSystem::instance())
        sound->stopVoice(stage + (int)ROLLING_VOICE_FIRST);
    if (rec.m_isTutorialRun) {
        if (rec.m_tutorialGoalMet) {
            rec.m_finishEffects = 1;
            switchAnimation(63);
        } else {
            switchAnimation(72);
        }
        setPlayerState(PLAYER_FINISH);
    }
    if (rec.m_isCareerRun) {
        // Guards the per-level arrays; a level out of range still finishes, only without touching
        // them.
        if (current < (unsigned)DataRecording::LEVELS) {
            if (!NetworkManager::isTrophyUnlocked(0) && rec.m_radModeOn && rec.m_levelBeatenRad[current] == 0)
                rec.m_levelBeatenRad[current] = 1;
            rec.m_finishEffects = rec.m_scoreToUpload[current] ? 1 : 0;
        }
        setPlayerState(PLAYER_FINISH);
        switchAnimation(63);
    }
    if (rec.m_isSpotRun) {
        // Spot runs use upload boards starting at 50, so level 3 reads board 53.
        const unsigned board = current + 50;
        if (board < (unsigned)DataRecording::UPLOAD_BOARDS && rec.m_scoreToUpload[board]) {
            rec.m_finishEffects = 1;
            switchAnimation(63);
        } else {
            rec.m_finishEffects = 0;
            switchAnimation(72);
        }
        setPlayerState(PLAYER_FINISH);
    }
    if (rec.m_isDailyRun) {
        setPlayerState(PLAYER_FINISH);
        switchAnimation(63);
    }
}

// Lifts a skater on a rail one pixel at a time until the point below its centre is clear. Sunk
// three pixels deep, it rises by 3. Off the rail nothing happens.
void Player::pushPlayerOutOfTile()
{
    int solid = 0;
    const float x = m_posX + m_width / 2.0f;
    const Tile* tile = tileAt(x, m_posY + m_height + (float)m_footOffset, &solid);
    if (!tile || !solid || !m_onRail)
        return;
    while (tile && tile->type != 0 && solid) {
        m_posY -= 1.0f;
        tile = tileAt(x, m_posY + m_height + (float)m_footOffset, &solid);
    }
    printf("I HAVE PUSHED YOU OUT !!! \n");
}

}  // namespace MyPsVitaGame
