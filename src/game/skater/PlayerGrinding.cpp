// Grinding (7): follows the rail, boosts a locked grind, pops off at the rail's end.

#include "Player.h"

#include "PlayerControls.h"
#include "data/LevelPlayed.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

namespace {
bool isRail(int type)
{
    return type == 7 || type == 5 || type == 6 || type == 8 || type == 10 || type == 13;
}
}  // namespace

void Player::playerGrinding()
{
    DataRecording& record = rec();
    LevelPlayed* level = LevelPlayed::instance();
    // Both window tests act on the first grinding frame only: the window is
    // closed (-1) right after them.
    if (m_grindWindow >= 0 && m_grindWindow <= 5) {
        setABoost(3.0f);
        record.m_grindEvent = 1;
        ++m_comboCount;
        ++record.m_lockedGrindCount;
        record.m_grindLocked = 1;
    }
    if (record.m_radModeOn && !record.m_isSpotRun && !record.m_isDailyRun && m_grindWindow > 5) {
        record.m_slamEvent = 1;
        setPlayerState(PLAYER_SLAM_FALL);
        switchAnimation(14);
    }
    m_grindWindow = -1;
    pushPlayerOutOfTile();
    m_landingGrade = 0;
    m_accelY = 10.0f;  // pressed onto the rail
    m_onRail = 1;
    m_wantsGrind = 0;
    m_previousAnimationId = m_animationId;

    const float dy = m_posY - m_previousY;
    if (dy <= 0.0f || !m_railContact)
        decelerate(-0.07f, 0.0f);
    else
        m_accelX = dy * GRINDING_ACCEL;
    if (dy < -0.25f && m_railContact)
        decelerate(dy * 0.02f - 0.075f, 0.0f);

    if (!m_railContact) {
        const float x = (float)(int)(m_posX + m_width / 2.0f + 1.0f);
        for (int k = -2; k <= 2 && level && !m_railContact; ++k) {
            int solid = 0;
            const Tile* tile = level->getTileAt(x, (float)(int)(m_posY + m_height + 20.0f * (float)k), &solid);
            if (tile && isRail(tile->type))
                m_railContact = 1;
        }
        if (!m_railContact) {
            // The pop-out keeps the last stick trick as the detected one.
            m_footOffset = -1;
            m_accelX = 0.0f;
            m_accelY = GRAVITY;
            launchTrick(MAX_JUMP_SPEED, 1);
            record.m_trickId = 1;
            record.recordPopOut(1);
            record.recordGrindExit(1);
        }
    }
    m_spinReference = (m_currentStance == 0 || m_currentStance == 3) ? 0 : 2;

    if (m_speedX <= m_maxSpeedX / 8.0f && m_accelX <= 0.0f) {
        int solid = 0;
        const Tile* tile =
            level ? level->getTileAt((float)(int)(m_posX + m_width), (float)(int)(m_posY + m_height), &solid) : nullptr;
        if (tile && solid) {
            // The front of the board hit the end of a blocked rail.
            record.m_crashEvent = 1;
            setPlayerState(PLAYER_SLAM_GRIND);
            switchAnimation(18);
            spawnboard(m_posX, m_posY, -4.0f, -2.0f);
        } else {
            m_accelX = 0.05f;
        }
    }
    checkForTrick(MAX_JUMP_SPEED);
}

}  // namespace MyPsVitaGame
