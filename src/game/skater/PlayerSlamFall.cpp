// Slam fall (12): the tumble after a crash, bouncing off anything but flat ground until it rests.

#include "Player.h"

#include "PlayerControls.h"
#include "data/LevelPlayed.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

void Player::playerSlamFall()
{
    DataRecording& record = rec();
    m_railContact = 0;
    m_wantsGrind = 0;
    m_onRail = 0;
    record.m_grindStarted = 0;
    m_footOffset = -1;

    // Just below the left foot.
    LevelPlayed* level = LevelPlayed::instance();
    int solid = 0;
    const Tile* tile = level ? level->getTileAt(m_posX, m_posY + 81.0f, &solid) : nullptr;
    const bool tumbling = inTumbleBlock() && tile && tile->type != 0;

    if (m_hitTile && tile && tile->type == 1 && !tumbling) {
        decelerate(-0.05f, 0.0f);
        record.m_slamEvent = 1;
        if (m_slamBounces <= 1) {
            setPlayerState(PLAYER_BAIL);
            switchAnimation(13);
        } else if (m_slamBounces <= 3) {
            m_speedY = 0.0f;
            setPlayerState(PLAYER_SLAM_LAND);
            switchAnimation(15);
        } else {
            m_speedY = 0.0f;
            m_speedX = 0.0f;
            setPlayerState(PLAYER_SLAM_LAND);
            switchAnimation(70);
        }
    } else {
        if (tumbling) {
            // Lifted off each step of the stairs.
            record.m_slamEvent = 1;
            if (m_accelY > -3.0f)
                m_accelY = -3.0f;
            if (m_speedY > -3.0f)
                m_speedY = -3.0f;
        }
        if (m_accelX < 3.0f)
            m_accelX = 3.0f;
        if (m_speedX < 3.0f)
            m_speedX = 3.0f;
    }

    if (m_hitTile && tile && tile->type != 1) {
        record.m_slamEvent = 1;
        ++m_slamBounces;
        if (m_slamBounces == 2)
            switchAnimation(67);
        else if (m_slamBounces == 4)
            switchAnimation(69);
        if (m_accelX < 3.0f)
            m_accelX = 3.0f;
        if (m_speedX < 3.0f)
            m_speedX = 3.0f;
        m_posY -= 2.0f;
        jump(-6.0f);
        setPlayerState(PLAYER_SLAM_FALL);
    }

    // The slam sound at most once per 21 frames of a slam fall.
    if (record.m_slamEvent && m_slamEventFrames < 21)
        record.m_slamEvent = 0;
    if (record.m_slamEvent)
        m_slamEventFrames = 0;
    ++m_slamEventFrames;
}

}  // namespace MyPsVitaGame
