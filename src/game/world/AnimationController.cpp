/*
 * Adds up the time between onAnimate calls and moves m_currentFrame by m_step once a frame's
 * duration is reached.
 */
#include "AnimationController.h"

namespace MyPsVitaGame {

AnimationController::AnimationController()
    : m_step(1), m_elapsedMs(0), m_frameCount(0), m_currentFrame(0), m_frameDurationMs(60), m_oscillate(0),
      m_isLooping(1), m_isFinished(0), m_loopCount(0)
{
}

void AnimationController::onAnimate()
{
    m_elapsedMs += (int)m_timer.queryMillis();
    if (m_elapsedMs < m_frameDurationMs) {
        // The timer restarts on each call while m_elapsedMs keeps the sum, so no interval is
        // counted twice.
        m_timer.start();
        return;
    }
    m_elapsedMs = 0;
    m_currentFrame += m_step;

    if (m_oscillate) {
        if ((m_step > 0 && m_currentFrame >= m_frameCount - 1) || (m_step <= 0 && m_currentFrame <= 0))
            m_step = -m_step;
    }
    if (m_isLooping) {
        // The wrap comes on reaching the last index, so that frame never shows.
        if (m_currentFrame >= m_frameCount - 1) {
            m_currentFrame = 0;
            m_isFinished = 1;
            ++m_loopCount;
        }
    } else if (m_currentFrame > m_frameCount - 1) {
        // Without looping the last frame does show and is held: with five frames, a step to 5 is
        // put back to 4.
        m_currentFrame = m_frameCount - 1;
        m_isFinished = 1;
        ++m_loopCount;
    }
    m_timer.start();
}

void AnimationController::setCurrentFrame(int frame)
{
    if (frame >= 0 && frame < m_frameCount)
        m_currentFrame = frame;
}

}  // namespace MyPsVitaGame
