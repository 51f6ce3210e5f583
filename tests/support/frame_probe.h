#pragma once
// A world entity that runs a test's step in the middle of a play frame, where
// the skater raises its events (put it at the front of the entity list).

#include <functional>

#include "world/GameEntity.h"

namespace TestSupport {

class FrameProbe : public MyPsVitaGame::GameEntity {
public:
    std::function<void()> step;
    void onUpdate() override
    {
        if (step)
            step();
    }
    void onRender() override {}
};

}  // namespace TestSupport
