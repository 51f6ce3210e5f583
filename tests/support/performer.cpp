// The performer's moves and the course readings they are cued by.

#include "performer.h"

#include "game_harness.h"
#include "data/LevelPlayed.h"
#include "zx/input_manager.h"
#include "zx/tiled_block.h"

using MyPsVitaGame::LevelPlayed;
using MyPsVitaGame::Player;
using Zx::InputManager;

namespace Autopilot {

namespace {

bool grindable(int type) { return type == 5 || type == 6 || type == 7 || type == 8 || type == 10; }

bool grindableAt(float x, float y)
{
    int solid = 0;
    const Tile* tile = LevelPlayed::instance()->getTileAt(x, y, &solid);
    return tile && grindable(tile->type);
}

// Nothing to grind or to hit higher than `above` over the feet within range
// ahead: a rail or a deck over the one aimed at would stop the rise.
bool clearOverhead(const Player& p, float range, float above)
{
    const float feet = p.getPosY() + 80.0f;
    for (float d = 0.0f; d <= range; d += 10.0f)
        for (float up = above; up <= 260.0f; up += 10.0f) {
            int solid = 0;
            const Tile* tile = LevelPlayed::instance()->getTileAt(p.getPosX() + 40.0f + d, feet - up, &solid);
            if (tile && (grindable(tile->type) || (solid && tile->type >= 1 && tile->type <= 3)))
                return false;
        }
    return true;
}

bool airborne(const Player& p)
{
    const int s = p.getCurrentState();
    return s == Player::PLAYER_RISE || s == Player::PLAYER_FALL;
}

}  // namespace

RailAhead railAhead(const Player& p, float range)
{
    const float feet = p.getPosY() + 80.0f;
    for (float d = 0.0f; d <= range; d += 10.0f)
        for (float up = 220.0f; up >= 10.0f; up -= 5.0f)
            if (grindableAt(p.getPosX() + 40.0f + d, feet - up))
                return {d, up};
    return {1e9f, 0.0f};
}

float railBelow(const Player& p, float range)
{
    const float feet = p.getPosY() + 80.0f;
    for (float d = 0.0f; d <= range; d += 2.0f)
        if (grindableAt(p.getPosX() + 40.0f, feet + d))
            return d;
    return -1.0f;
}

bool freeRolling(const Player& p)
{
    return p.getGameStarted() && !p.getFinishedLevel() && p.getCurrentState() == Player::PLAYER_ROLLING &&
           railAhead(p, 500.0f).distance > 500.0f;
}

unsigned Performer::buttons(const Player& p)
{
    const unsigned pilot = m_pilot.buttons(p);
    if (!m_active) {
        if (m_moves.empty() || !m_moves.front().cue(p))
            return pilot;
        m_active = true;
        m_step = 0;
        m_frame = 0;
    }
    const std::vector<Step>& steps = m_moves.front().steps;
    // Steps whose time is up or whose condition no longer holds are passed.
    while (m_step < steps.size()) {
        const Step& s = steps[m_step];
        if (s.frames > 0 ? m_frame < s.frames : s.until(p))
            break;
        ++m_step;
        m_frame = 0;
    }
    if (m_step == steps.size()) {
        m_moves.pop_front();
        m_active = false;
        ++m_done;
        // The pilot starts afresh: its own press or ollie was not entered.
        m_pilot = Pilot();
        return m_pilot.buttons(p);
    }
    ++m_frame;
    return steps[m_step].buttons;
}

Performer::Move Performer::push()
{
    return {freeRolling, {{InputManager::BUTTON_CROSS, 1, nullptr}}};
}

Performer::Move Performer::ollie(unsigned shoulder, int shoulderFrames)
{
    Move m{freeRolling, {{InputManager::BUTTON_UP | shoulder, 1, nullptr}}};
    if (shoulder && shoulderFrames > 0)
        m.steps.push_back({shoulder, shoulderFrames, nullptr});
    return m;
}

Performer::Move Performer::unpressedOllie()
{
    const Cue charging = [](const Player& p) { return p.getCurrentState() == Player::PLAYER_CHARGING; };
    return {freeRolling, {{InputManager::BUTTON_UP, 1, nullptr}, {0, 0, charging}, {0, 0, airborne}}};
}

Performer::Move Performer::flip(const std::vector<unsigned>& directions, unsigned shoulder)
{
    Move m{freeRolling, {}};
    for (unsigned d : directions)
        m.steps.push_back({d | shoulder, 2, nullptr});
    if (shoulder)
        m.steps.push_back({shoulder, 1, nullptr});
    return m;
}

Performer::Move Performer::grind(unsigned direction, float reach)
{
    // Launched 22 to 26 frames of the speed before the rail: the ollie's
    // trick ends some 30 frames after the launch, the fall onto a low rail
    // takes a few more, so it lands some 80 to 120 pixels in.
    const Cue cue = [](const Player& p) {
        if (!p.getGameStarted() || p.getCurrentState() != Player::PLAYER_ROLLING)
            return false;
        const RailAhead r = railAhead(p, 700.0f);
        const float v = p.getPlayerSpeedX();
        return r.distance >= 22.0f * v && r.distance <= 26.0f * v &&
               clearOverhead(p, r.distance + 160.0f, r.height + 40.0f);
    };
    const Cue charging = [](const Player& p) { return p.getCurrentState() == Player::PLAYER_CHARGING; };
    const Cue waiting = [reach](const Player& p) {
        const float below = railBelow(p, reach);
        return airborne(p) && !(p.getCurrentState() == Player::PLAYER_FALL && below >= 0.0f);
    };
    const Cue falling = [](const Player& p) { return p.getCurrentState() == Player::PLAYER_FALL; };
    return {cue, {{InputManager::BUTTON_UP, 1, nullptr}, {0, 0, charging}, {0, 0, waiting}, {direction, 0, falling}}};
}

Performer::Move Performer::railToRail(unsigned direction)
{
    Move m = grind(direction);
    // Still held on the first rail frame, released on the next: the stick's
    // one direction is a flip off the rail; then the landing part again.
    const std::vector<Step> ending(m.steps.end() - 2, m.steps.end());
    m.steps.push_back({direction, 1, nullptr});
    m.steps.push_back({0, 1, nullptr});
    m.steps.insert(m.steps.end(), ending.begin(), ending.end());
    return m;
}

void perform(TestSupport::ScriptedInput& in, Performer& performer, const Player& p)
{
    drive(in, [&performer, &p] { return performer.buttons(p); });
}

}  // namespace Autopilot
