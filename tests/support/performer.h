#pragma once
// A scripted performer on top of the steady player: moves queued in order,
// each started when its cue holds and then entered one frame of buttons at a
// time, so a lesson can be played with the keys a player would press. Between
// moves (and for the land press while a move is in the air) the steady
// player rides.

#include <deque>
#include <functional>
#include <vector>

#include "autopilot.h"

namespace Autopilot {

// What a cue may read of the course around the skater.
struct RailAhead {
    float distance;  // from the feet probe to the first grindable column, or a large value
    float height;    // its top above the feet
};
// The first grindable (rail, ledge, roof, sign) column within range ahead
// of the feet probe, standing above the floor.
RailAhead railAhead(const MyPsVitaGame::Player& p, float range);
// Pixels from the feet down to a grindable tile under the feet centre, or -1.
float railBelow(const MyPsVitaGame::Player& p, float range);
// Rolling on the run's course with nothing to clear close ahead.
bool freeRolling(const MyPsVitaGame::Player& p);

class Performer {
public:
    typedef std::function<bool(const MyPsVitaGame::Player&)> Cue;
    // A frame's buttons, or "until": buttons held while the condition holds.
    struct Step {
        unsigned buttons;
        int frames;  // frames to hold them; 0: while `until` holds
        Cue until;
    };
    struct Move {
        Cue cue;
        std::vector<Step> steps;
    };

    void add(const Move& move) { m_moves.push_back(move); }
    // Moves entered to their last step.
    int done() const { return m_done; }
    bool idle() const { return m_moves.empty(); }

    // The Zx::InputManager button bits to hold this frame.
    unsigned buttons(const MyPsVitaGame::Player& p);

    // Moves of the lessons, each cued when the skater rolls freely.
    // A push with the land button.
    static Move push();
    // An ollie with the stick; `shoulder` (a shoulder bit or 0) is held from
    // the launch for `shoulderFrames` frames.
    static Move ollie(unsigned shoulder = 0, int shoulderFrames = 0);
    // An ollie landed without the land press (a sloppy landing).
    static Move unpressedOllie();
    // The stick directions in order (Zx::InputManager direction bits), each
    // held two frames, then released to launch.
    static Move flip(const std::vector<unsigned>& directions, unsigned shoulder = 0);
    // An ollie timed to come down onto the next rail ahead, the stick held in
    // `direction` once the rail is within `reach` pixels below (from 40, only
    // the last few falling frames: a locked grind), released on the rail;
    // the skater pops off the rail's end.
    static Move grind(unsigned direction, float reach = 40.0f);
    // As grind(), then a flip off the rail at once with the same direction,
    // timed so that the skater comes down grinding on the next rail.
    static Move railToRail(unsigned direction);

private:
    Pilot m_pilot;
    std::deque<Move> m_moves;
    bool m_active = false;
    size_t m_step = 0;
    int m_frame = 0;
    int m_done = 0;
};

// Lets the performer hold the default keys for the skater at every keyboard
// read, as drive() does for the pilot.
void perform(TestSupport::ScriptedInput& in, Performer& performer, const MyPsVitaGame::Player& p);

}  // namespace Autopilot
