// The steady player's reading of the level: walls to clear, drops, the
// ground below a falling skater.

#include "autopilot.h"

#include <algorithm>

#include "game_harness.h"
#include "play_host.h"
#include "data/LevelPlayed.h"
#include "zx/input_manager.h"
#include "zx/tiled_block.h"

using MyPsVitaGame::LevelPlayed;
using MyPsVitaGame::Player;
using Zx::InputManager;

namespace Autopilot {

namespace {

bool blocks(int type) { return type == 1 || type == 2 || type == 3 || (type >= 14 && type <= 16); }
bool isWall(int type) { return type == 2 || type == 3; }
bool landable(int type) { return type >= 1 && type <= 4; }

// The first blocking pixel of the column x from y0 down to y1 (4-pixel
// steps), or -1.
float surface(float x, float y0, float y1)
{
    LevelPlayed* level = LevelPlayed::instance();
    for (float y = y0; y <= y1; y += 4.0f) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, y, &solid);
        if (tile && solid && blocks(tile->type))
            return y;
    }
    return -1.0f;
}

struct Trouble {
    float distance;  // from the feet probe to its start, or a large value for none
    float end;       // distance to its last column
    float height;    // its top above the feet
    bool hazard;     // a wall to clear (else a drop)
};

bool wallIn(float x, float y0, float y1)
{
    LevelPlayed* level = LevelPlayed::instance();
    for (float y = y0; y <= y1; y += 10.0f) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, y, &solid);
        if (tile && isWall(tile->type))
            return true;
    }
    return false;
}

// What lies ahead of the feet probe within range: a wall near the floor
// (with how far it reaches and how high its column stands), or a drop (the
// floor lower than the feet, or none).
Trouble troubleAhead(const Player& p, float range)
{
    const float feet = p.getPosY() + 80.0f;
    const float fx = p.getPosX() + 40.0f;
    for (float d = 0.0f; d <= range; d += 10.0f) {
        if (wallIn(fx + d, feet - 100.0f, feet + 30.0f)) {
            Trouble t = {d, d, 0.0f, true};
            for (float e = d; e <= d + 500.0f && wallIn(fx + e, feet - 100.0f, feet + 30.0f); e += 10.0f) {
                t.end = e;
                const float top = surface(fx + e, feet - 220.0f, feet + 30.0f);
                if (top >= 0.0f)
                    t.height = std::max(t.height, feet - top);
            }
            return t;
        }
        const float top = surface(fx + d, feet - 8.0f, feet + 80.0f);
        if (top < 0.0f || top > feet + 8.0f)
            return {d, d, 0.0f, false};
    }
    return {1e9f, 1e9f, 0.0f, false};
}

// The lowest clearance over a hazard of an ollie launched after `shift`
// pixels more (jump 11, gravity 0.47, the feet probe 40 pixels in).
float clearance(const Trouble& t, float speed, float shift)
{
    float least = 1e9f;
    for (float x = t.distance - shift; x <= t.end - shift + 10.0f; x += 5.0f) {
        const float f = x / speed;
        least = std::min(least, 11.0f * f - 0.235f * f * f - t.height);
    }
    return least;
}

// Pixels from the feet down to the first landable tile below, or -1: under
// the feet probe, or two frames on, where an edge may just begin.
float groundBelow(const Player& p)
{
    LevelPlayed* level = LevelPlayed::instance();
    const float feet = p.getPosY() + 80.0f;
    float nearest = -1.0f;
    for (float ahead : {0.0f, 2.0f * p.getPlayerSpeedX()}) {
        const float x = p.getPosX() + 40.0f + ahead;
        for (float d = 0.0f; d <= 400.0f; d += 2.0f) {
            int solid = 0;
            const Tile* tile = level->getTileAt(x, feet + d, &solid);
            if (tile && landable(tile->type)) {
                if (nearest < 0.0f || d < nearest)
                    nearest = d;
                break;
            }
        }
    }
    return nearest;
}

}  // namespace

bool slammed(int state)
{
    return state == Player::PLAYER_BAIL || state == Player::PLAYER_SLAM_FALL || state == Player::PLAYER_SLAM_LAND ||
           state == Player::PLAYER_SLAM_GRIND || state == Player::PLAYER_SLAM_ZING ||
           state == Player::PLAYER_SLAM_BREAK;
}

unsigned Pilot::buttons(const Player& p)
{
    const int state = p.getCurrentState();
    const float speed = p.getPlayerSpeedX();
    const bool grounded = state == Player::PLAYER_ROLLING || state == Player::PLAYER_PUSHING ||
                          state == Player::PLAYER_CHARGING ||
                          (state == Player::PLAYER_LAND && p.m_animationController.getCurrentFrame() >= 2);
    if (m_ollie == 1) {
        m_ollie = 2;  // the release launches the trick
        return 0;
    }
    if (grounded) {
        m_ollie = 0;
        m_pressed = false;
        const Trouble t = troubleAhead(p, 600.0f);
        bool launch = false;
        if (t.hazard) {
            // Now, when waiting a frame would clear it by less.
            const float now = clearance(t, speed, 0.0f);
            launch = (now > 4.0f && clearance(t, speed, speed) <= now) || t.distance <= 2.0f * speed;
        } else {
            launch = t.distance <= 3.0f * speed;
        }
        // Never into something solid overhead.
        const float feet = p.getPosY() + 80.0f;
        for (float dx = 0.0f; dx <= 60.0f && launch; dx += 20.0f)
            launch = surface(p.getPosX() + 40.0f + dx, feet - 200.0f, feet - 10.0f) < 0.0f;
        if (launch) {
            m_ollie = 1;
            return InputManager::BUTTON_UP;
        }
        if (state == Player::PLAYER_ROLLING && speed < 10.5f && t.distance > 450.0f)
            return InputManager::BUTTON_CROSS;
        return 0;
    }
    if ((state == Player::PLAYER_RISE || state == Player::PLAYER_FALL) && !m_pressed && p.getPlayerSpeedY() > 0.0f) {
        const float d = groundBelow(p);
        if (d > 0.0f && d <= 45.0f) {
            m_pressed = true;
            return InputManager::BUTTON_CROSS;
        }
    }
    return 0;
}

void drive(TestSupport::ScriptedInput& in, std::function<unsigned()> buttons)
{
    in.setReadHook([buttons](TestSupport::ScriptedInput& keys) {
        keys.releaseAll();
        PlayHost::pressButtons(keys, buttons());
    });
}

void drive(TestSupport::ScriptedInput& in, Pilot& pilot, const Player& p)
{
    drive(in, [&pilot, &p] { return pilot.buttons(p); });
}

}  // namespace Autopilot
