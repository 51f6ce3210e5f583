#pragma once
// Steps an entity's animation frames on wall-clock time. The owning entity
// writes the fields directly when it switches animations.

#include "zx/timer.h"

namespace MyPsVitaGame {

class AnimationController {
public:
    AnimationController();

    // At most one frame per call; time beyond one frame is dropped.
    void onAnimate();
    int getCurrentFrame() const { return m_currentFrame; }
    // Ignored outside 0 .. m_frameCount - 1.
    void setCurrentFrame(int frame);

    int m_step;
    int m_elapsedMs;
    Zx::Timer m_timer;
    int m_frameCount;
    int m_currentFrame;
    int m_frameDurationMs;
    int m_oscillate;
    int m_isLooping;
    int m_isFinished;
    int m_loopCount;
};

}  // namespace MyPsVitaGame
