#pragma once
// A world entity that runs a test's step in the middle of a play frame,
// where the skater writes its events: put after the skater in the world
// list, it sees and changes what the later steps of the frame will read.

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
