// Fall (6): the land press grades the landing; a held stick pulls the skater onto a rail.

#include "Player.h"

#include "PlayerControls.h"
#include "PlayerTrick.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

namespace {

// A row applies when both flags equal the shoulders held and the first stick digit of trick
// candidate equals the stick. The tested trick and the performed one may differ: candidate 44
// starts grind 42. No row has both shoulders set, so holding both gives the default grind.
struct GrindChoice {
    bool left, right;
    unsigned candidate, grind, grindType;
    int footOffset;
};
// Tried in order; the candidate's first stick digit must equal the stick.
const GrindChoice GRINDS[] = {
    {false, false, 36, 36, 0, -4}, {false, false, 37, 37, 0, -3}, {false, false, 38, 38, 1, -5},
    {false, false, 39, 39, 1, -4}, {true, false, 40, 40, 2, -15}, {true, false, 41, 41, 2, -15},
    {true, false, 42, 42, 0, -4},  {true, false, 43, 43, 0, -18}, {false, true, 44, 42, 0, -4},
    {false, true, 45, 45, 0, -6},  {false, true, 46, 46, 3, -3},  {false, true, 47, 47, 3, -3},
};
// Stays chosen when no row fits; the foot offset is then -1 and chooseGrind records no grind type.
const unsigned DEFAULT_GRIND = 36;


// Looks down one column from y in eight samples 20 apart, so the last lies at y + 140. Only the
// tile type decides, the solid result is ignored, and without a level the answer is false.
bool railBelow(float x, float y)
{
    LevelPlayed* level = LevelPlayed::instance();
    for (int i = 0; i < 8 && level; ++i) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, (float)(int)(y + 20.0f * (float)i), &solid);
        if (tile && (tile->type == 7 || tile->type == 5 || tile->type == 6 || tile->type == 8 || tile->type == 10))
            return true;
    }
    return false;
}

}  // namespace

// Runs from playerFall on rail contact, after that method has turned stance 3 into 2 and 1 into 0.
// It picks the grind from shoulders and stick, then sets state, stance, records and animation.
void Player::chooseGrind()
{
    DataRecording& record = rec();
    GameData* data = GameData::instance();
    const int direction = stick();
    unsigned grind = DEFAULT_GRIND;
    m_footOffset = -1;
    const bool left = m_leftShoulderHeld != 0;
    const bool right = m_rightShoulderHeld != 0;
    for (const GrindChoice& choice : GRINDS) {
        if (choice.left != left || choice.right != right)
            continue;
        const PlayerTrick* candidate = data ? data->getTricks(choice.candidate) : nullptr;
        // The empty test must come before the first digit is read. Without game data each
        // candidate is null, so the default grind stands.
        if (!candidate || candidate->thumbstickSequence.empty() || candidate->thumbstickSequence[0] != direction)
            continue;
        grind = choice.grind;
        record.recordGrindType(choice.grindType);
        m_footOffset = choice.footOffset;
        break;
    }
    setPlayerState(PLAYER_GRINDING);
    ++record.m_grindCount;
    m_pTrick = data ? data->getTricks(grind) : nullptr;
    m_grindFlipsStance = m_pTrick ? (int)m_pTrick->landDirection : 0;
    // Any nonzero landDirection turns stance 2 into 3 and 0 into 1. This comes before the stance
    // and trick are recorded, so both records hold the turned stance.
    if (m_grindFlipsStance != 0) {
        if (m_currentStance == 2)
            m_currentStance = 3;
        else if (m_currentStance == 0)
            m_currentStance = 1;
    }
    record.m_grindStarted = 1;
    record.recordStance((unsigned)m_currentStance);
    record.recordTrick(grind, (unsigned)m_currentStance);
    // A non-null trick implies that data is non-null too, since it came from there.
    if (m_pTrick) {
        switchAnimation(m_pTrick->animation);
        m_pSpritesheet = data->getSpritesheet((GameData::Spritesheets)m_pTrick->spriteSheet);
    }
}

// One frame of falling: steer towards a rail, start a grind on contact, take the land press, then
// settle the landing once a tile is hit. The press has to be read before the tile test, so that
// one made on the touchdown frame still counts.
void Player::playerFall()
{
    DataRecording& record = rec();
    decelerate(DECELERATION_X, 1.0f);
    checkForCrash();
    m_grindFlipsStance = 0;
    m_footOffset = -1;
    // Nollie and fakie end in the air.
    if (m_currentStance == 3)
        m_currentStance = 2;
    else if (m_currentStance == 1)
        m_currentStance = 0;
    m_wantsGrind = (stick() != 0 && !m_passingRail) ? 1 : 0;
    if (m_wantsGrind) {
        // Counts the frames in which a grind is wanted; playerGrinding rewards a count of 0 to 5
        // and then sets -1. Starting from -1, contact on the sixth such frame reads 5 and still
        // gets the boost, while the seventh reads 6 and does not.
        ++m_grindWindow;
        // Probes from the middle of the body at foot height, and a rail found there replaces the
        // vertical acceleration with 2.8. With no rail below, the acceleration keeps its previous
        // value.
        if (railBelow((float)(int)(m_posX + m_width / 2.0f), m_posY + m_height))
            m_accelY = 2.8f;
    } else {
        m_accelY = GRAVITY;
    }
    if (m_railContact) {
        m_trickEndedFlag = 1;
        ++m_comboCount;
        chooseGrind();
    }
    // A hit at the feet (i = 0) leaves the grade at none, so the press may come again.
    if (pressed(LAND) && m_landingGrade == 0) {
        const int i = landingProbe();
        // A negative probe result counts as sloppy, grade 5.
        m_landingGrade = i < 0 ? 5 : i;
    }
    if (!m_hitTile)
        return;
    m_comboEndedFlag = 1;
    m_trickEndedFlag = 1;
    m_accelY = GRAVITY;
    // No graded press before touchdown also means sloppy.
    int grade = m_landingGrade == 0 ? 5 : m_landingGrade;
    // In such a RAD run only grade 1 survives out of 1 to 5. A landing without a press goes from 0
    // to 5 and back to 0, which is the slam below, and the record receives that 0.
    if (record.m_radModeOn && !record.m_isDailyRun && !record.m_isSpotRun && grade >= 2 && grade <= 5)
        grade = 0;
    record.recordTrickLanding((unsigned)grade);
    record.m_landedEvent = 1;
    m_comboCount = 0;
    // Grade 1 gives the larger boost, 2 half of it, and 3 and 4 none; they differ from each other
    // in animation only.
    switch (grade) {
    case 0:
        setPlayerState(PLAYER_SLAM_FALL);
        switchAnimation(14);
        break;
    case 1:
        setPlayerState(PLAYER_LAND);
        switchAnimation(64);
        setABoost(0.5f);
        record.m_perfectLandingEvent = 1;
        break;
    case 2:
        setPlayerState(PLAYER_LAND);
        switchAnimation(65);
        setABoost(0.25f);
        break;
    case 3:
        setPlayerState(PLAYER_LAND);
        switchAnimation(11);
        break;
    case 4:
        setPlayerState(PLAYER_LAND);
        switchAnimation(66);
        break;
    case 5:
        setPlayerState(PLAYER_LAND_SLOPPY);
        switchAnimation(12);
        record.m_sloppyLandingEvent = 1;
        break;
    default:
        setPlayerState(PLAYER_SLAM_BREAK);
        switchAnimation(62);
        break;
    }
    // The next land press is accepted only while the grade is 0, here and in playerRise, so it has
    // to be cleared after a landing.
    if (grade != 6)
        m_landingGrade = 0;
}

}  // namespace MyPsVitaGame
