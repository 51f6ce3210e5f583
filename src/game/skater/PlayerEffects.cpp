// The skater's own effects: after-image trails, sparks, the finish bursts and
// the loose board, made, stepped, drawn and freed by the skater itself.

#include "Player.h"

#include <cstddef>

#include "data/DataRecording.h"
#include "world/Board.h"
#include "world/Particles.h"
#include "world/PlayerTrails.h"
#include "zx/math_tools.h"

namespace MyPsVitaGame {

namespace {
// Frames a pick-up effect word keeps trails and sparks coming.
const int BONUS_EFFECT_FRAMES = 35;
const int COLLECTABLE_EFFECT_FRAMES = 15;
const int HIDDEN_BONUS_EFFECT_FRAMES = 20;

// One trail and four sparks per frame while a pick-up effect lasts.
struct PickUpEffect {
    // A pointer to member, so one loop can count down a different Player field for each row.
    int Player::*frames;
    unsigned trailType;
    int spread;
    unsigned particleType;
};
const PickUpEffect PICK_UP_EFFECTS[] = {
    {&Player::m_grindBonusEffectFrames, 0, 2, 1},
    {&Player::m_gapBonusEffectFrames, 1, 2, 2},
    {&Player::m_pickUpEffectFrames, 2, 6, 0},
};

// Combo trail type by the number of tricks in the running combo.
int comboTrailType(size_t tricks)
{
    // Tested from the highest limit down, as a lower one would also match a long combo. Ten tricks
    // give no trail, 11 give type 3 and 41 give type 6.
    if (tricks > 40)
        return 6;
    if (tricks > 30)
        return 5;
    if (tricks > 20)
        return 4;
    if (tricks > 10)
        return 3;
    return -1;
}
}  // namespace

// Turns event words of the record into timers, creates this frame's effects, then removes finished
// ones and steps the rest. Creation comes first, so new effects also get a step in the same frame.
void Player::updateEffects()
{
    DataRecording& rec = *DataRecording::instance();
    // Counted before this frame's additions and removals.
    m_effectCount = (int)(m_trails.size() + m_particles.size());

    // The decal clears the two bonus words; the skater clears the others.
    if (rec.m_grindBonusEffect)
        m_grindBonusEffectFrames = BONUS_EFFECT_FRAMES;
    if (rec.m_gapBonusEffect)
        m_gapBonusEffectFrames = BONUS_EFFECT_FRAMES;
    if (rec.m_collectableEffect) {
        // The timer is set, not added to. One pick-up gives 15 frames, so 15 trails and 60 sparks.
        m_pickUpEffectFrames = COLLECTABLE_EFFECT_FRAMES;
        rec.m_collectableEffect = 0;
    }
    // Shares its timer with the collectable and is tested later, so if both arrive in one frame 20
    // wins over 15.
    if (rec.m_hiddenBonusEffect) {
        m_pickUpEffectFrames = HIDDEN_BONUS_EFFECT_FRAMES;
        rec.m_hiddenBonusEffect = 0;
    }
    for (const PickUpEffect& effect : PICK_UP_EFFECTS) {
        // A reference, so the decrement below changes the skater's own field.
        int& frames = this->*effect.frames;
        if (frames <= 0)
            continue;
        createTrailItem(0, effect.trailType);
        for (int i = 0; i < 4; ++i)
            createParticle(20, 40, effect.spread, 3, effect.particleType);
        --frames;
    }
    if (m_onRail)
        createTrailItem(m_footOffset + 4, 7);
    const int comboTrail = comboTrailType(rec.m_comboTricks.size());
    if (comboTrail >= 0)
        createTrailItem(m_footOffset + 4, (unsigned)comboTrail);

    for (size_t i = 0; i < m_trails.size();) {
        PlayerTrails* trail = m_trails[i];
        // A nonzero getIsActive leads to removal here. The end wait, a crash or the zing state
        // clears all trails, including those just created.
        if (trail->getFrame() > 4 || trail->getIsActive() || m_endCounter > 0 || m_crashed ||
            m_currentState == PLAYER_SLAM_ZING) {
            delete trail;
            // The next trail moves into slot i after the erase, so i advances only when nothing
            // was removed.
            m_trails.erase(m_trails.begin() + (long)i);
        } else {
            ++i;
        }
    }
    for (PlayerTrails* trail : m_trails)
        trail->onUpdate();

    if (rec.m_finishEffects && m_endCounter < m_endDelay) {
        ++m_burstTimer;
        // A burst of 25 sparks comes every 15th frame until the end wait is over. All 25 share one
        // random point, above the skater because the height is negated.
        if (m_burstTimer > 14) {
            m_burstTimer = 0;
            const int r1 = Zx::MathTools::getRandomInRange(0, 500) - 150;
            const int r2 = Zx::MathTools::getRandomInRange(60, 200);
            for (int i = 0; i < 25; ++i)
                createParticle(r1, -r2, 5, 5, 5);
        }
    }

    for (size_t i = 0; i < m_particles.size();) {
        if (m_particles[i]->getIsActive()) {
            delete m_particles[i];
            m_particles.erase(m_particles.begin() + (long)i);
        } else {
            ++i;
        }
    }
    for (Particles* particle : m_particles) {
        // A static shared by all sparks, so it must hold the current height before they are
        // stepped.
        Particles::s_playerY = m_posY;
        particle->onUpdate();
    }

    if (m_pBoard && m_pBoard->getBoardActive()) {
        m_pBoard->onUpdate();
    } else if (m_pBoard) {
        // Frees a board that has become inactive, which lets spawnboard create another.
        deleteBoard();
    }
}

void Player::deleteBoard()
{
    delete m_pBoard;
    // Nulled because spawnboard and the drawing code test this pointer.
    m_pBoard = nullptr;
}

void Player::deleteEffects()
{
    for (PlayerTrails* trail : m_trails)
        delete trail;
    // Cleared after the deletes so no dangling pointers remain, which makes a second call
    // harmless.
    m_trails.clear();
    for (Particles* particle : m_particles)
        delete particle;
    m_particles.clear();
}

// The call order is trails, sparks, loose board, the entity itself and then the decal.
void Player::renderEffects()
{
    for (PlayerTrails* trail : m_trails)
        trail->onRender();
    for (Particles* particle : m_particles)
        particle->onRender();
    if (m_pBoard && m_pBoard->getBoardActive())
        m_pBoard->onRender();
    GameEntity::onRender();
    m_sfxDecal.onRender();
}

// At most one loose board exists; while m_pBoard is set, further requests are dropped along with
// their arguments. The skater owns the board until deleteBoard.
void Player::spawnboard(float x, float y, float speedX, float jumpSpeed)
{
    if (m_pBoard)
        return;
    m_pBoard = new Board();
    m_pBoard->onLoad();
    m_pBoard->SetPos(x, y, speedX, jumpSpeed);
}

// Starts at the skater's current position, with dy counted downwards. m_trails owns the new item.
void Player::createTrailItem(int dy, unsigned type)
{
    PlayerTrails* trail = new PlayerTrails();
    trail->onLoad();
    trail->SetPos(m_posX, m_posY + (float)dy);
    trail->setTrailType((int)type);
    m_trails.push_back(trail);
}

// The offsets are relative to the skater, and a negative dy lies above it. m_particles owns the
// spark until updateEffects or deleteEffects frees it.
void Player::createParticle(int dx, int dy, int spread, int lift, unsigned type)
{
    Particles* particle = new Particles();
    particle->onLoad();
    particle->SetPos(m_posX + (float)dx, m_posY + (float)dy, spread, lift);
    particle->SetParticlesType((int)type);
    m_particles.push_back(particle);
}

}  // namespace MyPsVitaGame
