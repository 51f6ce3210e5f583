// Rise (5): the trick animation plays; a shoulder held at its end chains a half-turn spin.

#include "Player.h"

#include "PlayerControls.h"
#include "PlayerTrick.h"
#include "data/game_data.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

// Plays the air trick to its end, then either hands over to playerFall or launches a spin that
// brings the skater back through this same state logic. An early touchdown or a rail met while
// descending ends in a slam instead.
void Player::playerRise()
{
    DataRecording& record = rec();
    record.m_grindStarted = 0;
    m_passingRail = 0;
    m_onRail = 0;
    m_wantsGrind = 0;
    decelerate(DECELERATION_X, 1.0f);
    AnimationController& anim = m_animationController;
    // Touching down before the trick has ended.
    if (!anim.m_isFinished && m_hitTile) {
        record.m_crashEvent = 1;
        setPlayerState(PLAYER_SLAM_ZING);
        switchAnimation(17);
        spawnboard(m_posX + 20.0f, m_posY, 8.5f, -6.0f);
    }
    checkForCrash();
    if (anim.m_isFinished) {
        GameData* data = GameData::instance();
        const PlayerTrick* trick = data ? data->getTricks((unsigned)m_detectedTrick) : nullptr;
        // A turning trick swaps sides: stance 2 or 3 becomes 0, and 0 or 1 becomes 2. This must
        // precede the spin choice, which compares the new stance.
        if (trick && trick->landDirection == 1)
            m_currentStance = (m_currentStance == 2 || m_currentStance == 3) ? 0 : 2;
        const bool left = held(LEFT_SHOULDER);
        const bool right = held(RIGHT_SHOULDER);
        // Neither shoulder or both end the chain. The half turns are stored as degrees, so two
        // give 360 and a trick without spins stores 0.
        if (left == right) {
            setPlayerState(PLAYER_FALL);
            switchAnimation(5);
            record.m_spins.push_back((unsigned)(record.m_spinHalfTurns * 180));
            record.m_spinHalfTurns = 0;
        } else {
            const bool reference = m_spinReference == m_currentStance;
            // The same shoulder selects the other spin when the stance differs from the reference:
            // right gives 34 on a match and 33 otherwise, left the reverse.
            const unsigned spin = right ? (reference ? 34u : 33u) : (reference ? 33u : 34u);
            m_detectedTrick = (int)spin;
            // Passing the current vertical speed lets the spin continue the flight instead of
            // jumping anew.
            launchTrick(m_speedY, spin);
            ++record.m_spinHalfTurns;
            ++m_comboCount;
            m_footOffset = -1;
        }
    }
    if (m_railContact && m_speedY >= 0.0f) {
        jump(MAX_JUMP_SPEED / 2.0f);
        setPlayerState(PLAYER_SLAM_GRIND);
        switchAnimation(18);
    }
    // A press while still rising is sloppy whatever lies below.
    if (pressed(LAND) && m_landingGrade == 0) {
        const int i = landingProbe();
        // Unlike in playerFall, a probe result of 0 becomes 5 as well, so a press here always
        // fixes the grade.
        m_landingGrade = i <= 0 ? 5 : i;
        if (m_speedY <= 0.0f)
            m_landingGrade = 5;
    }
}

}  // namespace MyPsVitaGame
