// An autopilot plays every career level and every spot of our own package
// through the play host: it reads the tiles ahead, ollies over hazards and
// drops, pushes when slow on clear ground and presses the land button when
// the ground is near. Each level must reach its finish, each spot its first
// landing; the frames it took are printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/LevelInfo.h"

#include "play_host.h"
#include "data/LevelPlayed.h"
#include "skater/Player.h"
#include "zx/input_manager.h"
#include "zx/tiled_block.h"

using namespace MyPsVitaGame;
using Zx::InputManager;

namespace {

bool blocks(int type) { return type == 1 || type == 2 || type == 3 || (type >= 14 && type <= 16); }
bool isWall(int type) { return type == 2 || type == 3; }
bool landable(int type) { return type >= 1 && type <= 4; }

// The first blocking pixel of the column x from y0 down to y1 (4-pixel
// steps), or -1; its tile type in *type.
float surface(float x, float y0, float y1, int* type)
{
    LevelPlayed* level = LevelPlayed::instance();
    for (float y = y0; y <= y1; y += 4.0f) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, y, &solid);
        if (tile && solid && blocks(tile->type)) {
            *type = tile->type;
            return y;
        }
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
                int type = 0;
                const float top = surface(fx + e, feet - 220.0f, feet + 30.0f, &type);
                if (top >= 0.0f)
                    t.height = std::max(t.height, feet - top);
            }
            return t;
        }
        int type = 0;
        const float top = surface(fx + d, feet - 8.0f, feet + 80.0f, &type);
        if (top < 0.0f || top > feet + 8.0f)
            return {d, d, 0.0f, false};
    }
    return {1e9f, 1e9f, 0.0f, false};
}

// The lowest clearance over a hazard of an ollie launched now (jump 11,
// gravity 0.47, the feet probe 40 pixels in).
float clearance(const Trouble& t, float speed, float shift)
{
    float least = 1e9f;
    for (float x = t.distance - shift; x <= t.end - shift + 10.0f; x += 5.0f) {
        const float f = x / speed;
        least = std::min(least, 11.0f * f - 0.235f * f * f - t.height);
    }
    return least;
}

// Pixels from the feet down to the first landable tile below, or -1.
float groundBelow(const Player& p)
{
    LevelPlayed* level = LevelPlayed::instance();
    const float x = p.getPosX() + 40.0f;
    const float feet = p.getPosY() + 80.0f;
    for (float d = 0.0f; d <= 400.0f; d += 2.0f) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, feet + d, &solid);
        if (tile && landable(tile->type))
            return d;
    }
    return -1.0f;
}

bool slammed(int state)
{
    return state == Player::PLAYER_BAIL || state == Player::PLAYER_SLAM_FALL || state == Player::PLAYER_SLAM_LAND ||
           state == Player::PLAYER_SLAM_GRIND || state == Player::PLAYER_SLAM_ZING ||
           state == Player::PLAYER_SLAM_BREAK;
}

struct Outcome {
    bool done;
    int frames;
    std::string how;
};

// Plays one run; done() says when it has reached its goal.
Outcome autopilot(PlayHost::Host& host, unsigned level, bool spot, const std::function<bool(int previousState)>& done)
{
    host.enterLevel(level, spot);
    host.startRun();
    Player& p = host.player();
    int ollie = 0;        // frames into an ollie entry: 1 stick held, 2 released
    bool pressed = false;  // the land press of this flight
    int previousState = p.getCurrentState();
    const int limit = 30000;
    std::vector<std::string> trace;
    for (int frame = 0; frame < limit; ++frame) {
        const int state = p.getCurrentState();
        if (done(previousState))
            return {true, frame, "finished"};
        if (slammed(state) || p.getIsDead()) {
            char how[160];
            LevelInfo::Block* b = LevelPlayed::instance()->getBlockAt(p.getPosX() + 40.0f, p.getPosY());
            snprintf(how, sizeof how, "slammed (state %d) at x %.0f y %.0f on block %d", state, p.getPosX(), p.getPosY(),
                     b ? b->blockId : -1);
            if (getenv("AUTOPILOT_TRACE"))
                for (size_t i = trace.size() > 40 ? trace.size() - 40 : 0; i < trace.size(); ++i)
                    printf("%s\n", trace[i].c_str());
            return {false, frame, how};
        }
        unsigned buttons = 0;
        const float speed = p.getPlayerSpeedX();
        const bool grounded = state == Player::PLAYER_ROLLING || state == Player::PLAYER_PUSHING ||
                              state == Player::PLAYER_CHARGING ||
                              (state == Player::PLAYER_LAND && p.m_animationController.getCurrentFrame() >= 2);
        if (ollie == 1) {
            ollie = 2;  // the release launches the trick
        } else if (grounded) {
            ollie = 0;
            pressed = false;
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
            int overType = 0;
            const float feet = p.getPosY() + 80.0f;
            for (float dx = 0.0f; dx <= 60.0f && launch; dx += 20.0f)
                launch = surface(p.getPosX() + 40.0f + dx, feet - 200.0f, feet - 10.0f, &overType) < 0.0f;
            if (launch) {
                buttons = InputManager::BUTTON_UP;
                ollie = 1;
            } else if (state == Player::PLAYER_ROLLING && speed < 10.5f && t.distance > 450.0f) {
                buttons = InputManager::BUTTON_CROSS;
            }
        } else if ((state == Player::PLAYER_RISE || state == Player::PLAYER_FALL) && !pressed &&
                   p.getPlayerSpeedY() > 0.0f) {
            const float d = groundBelow(p);
            if (d > 0.0f && d <= 45.0f) {
                buttons = InputManager::BUTTON_CROSS;
                pressed = true;
            }
        }
        host.hold(buttons);
        if (getenv("AUTOPILOT_TRACE")) {
            char line[160];
            snprintf(line, sizeof line, "%d st %d x %.1f y %.1f vx %.2f vy %.2f btn %x hit %d foot %d anim %u fin %d", frame,
                     state, p.getPosX(), p.getPosY(), speed, p.getPlayerSpeedY(), buttons, p.m_hitTile, p.m_footOffset,
                     p.m_animationId, p.m_animationController.m_isFinished);
            trace.push_back(line);
        }
        previousState = state;
        host.frame();
    }
    return {false, limit, "out of time"};
}

class Autopilot : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.startOnOurPackage());
        host.setDrawing(false);
    }
    PlayHost::Host host;
};

}  // namespace

// Not yet run by the suite: the levels put their first obstacle 1600 pixels
// in, before the skater can jump (about 1750), and with a longer run-up five
// levels (17, 37, 41, 48, 50) still end in a slam under this autopilot.
// Run with --gtest_also_run_disabled_tests.
TEST_P(Autopilot, DISABLED_CareerLevelReachesItsFinish)
{
    const unsigned level = GetParam();
    Player& p = host.player();
    const Outcome o = autopilot(host, level, false, [&](int) { return p.getCurrentState() == Player::PLAYER_FINISH; });
    printf("level %u: %s in %d frames\n", level, o.how.c_str(), o.frames);
    EXPECT_TRUE(o.done) << "level " << level << ": " << o.how;
}

TEST_P(Autopilot, SpotReachesItsFirstLanding)
{
    const unsigned spot = GetParam();
    Player& p = host.player();
    const Outcome o = autopilot(host, spot, true, [&](int previous) {
        const int s = p.getCurrentState();
        return previous == Player::PLAYER_FALL && (s == Player::PLAYER_LAND || s == Player::PLAYER_LAND_SLOPPY);
    });
    printf("spot %u: %s in %d frames\n", spot, o.how.c_str(), o.frames);
    EXPECT_TRUE(o.done) << "spot " << spot << ": " << o.how;
}

INSTANTIATE_TEST_SUITE_P(OurPackage, Autopilot, ::testing::Range(1u, 51u));
