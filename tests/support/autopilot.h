#pragma once
// A steady player for scripted runs on our own levels: it reads the tiles
// ahead, ollies over walls and drops, pushes when slow on clear ground and
// presses the land button when the ground is near. One call per frame gives
// the buttons to hold in that frame.

#include <functional>

#include "skater/Player.h"

namespace TestSupport {
class ScriptedInput;
}

namespace Autopilot {

// True in the states a slam goes through.
bool slammed(int state);

class Pilot {
public:
    // The Zx::InputManager button bits to hold this frame.
    unsigned buttons(const MyPsVitaGame::Player& p);

private:
    int m_ollie = 0;         // 1: the stick was pushed last frame, released now
    bool m_pressed = false;  // the land press of this flight is made
};

// Holds the default keys (PlayHost::bindDefaultKeys) of the button bits that
// buttons() gives, at every keyboard read of the frame loop, until the hook
// is replaced.
void drive(TestSupport::ScriptedInput& in, std::function<unsigned()> buttons);
// The pilot driving the skater; pilot and skater must outlive the drive.
void drive(TestSupport::ScriptedInput& in, Pilot& pilot, const MyPsVitaGame::Player& p);

}  // namespace Autopilot
