// The steady player of tests/support plays every career level and every spot
// of our own package through the play host. Each level must reach its
// finish, each spot its first landing; the frames it took are printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "autopilot.h"
#include "play_host.h"
#include "data/LevelInfo.h"
#include "data/LevelPlayed.h"
#include "skater/Player.h"

using namespace MyPsVitaGame;

namespace {

// Result of one run: frames is the index of the frame at which the loop stopped, or the full limit
// when time ran out, and how ends up in the printed line and the failure message.
struct Outcome {
    bool done;
    int frames;
    std::string how;
};

// Plays one run; done() says when it has reached its goal. AUTOPILOT_TRACE
// prints the last frames before a slam.
Outcome play(PlayHost::Host& host, unsigned level, bool spot, const std::function<bool(int previousState)>& done)
{
    host.enterLevel(level, spot);
    host.startRun();
    Player& p = host.player();
    Autopilot::Pilot pilot;
    int previousState = p.getCurrentState();
    const int limit = 30000;
    std::vector<std::string> trace;
    for (int frame = 0; frame < limit; ++frame) {
        // The goal is tested before the slam, so a run that meets both in the same frame counts as
        // done.
        const int state = p.getCurrentState();
        if (done(previousState))
            return {true, frame, "finished"};
        if (Autopilot::slammed(state) || p.getIsDead()) {
            char how[160];
            // Looks up the block 40 pixels right of the player's x; a null result is reported as
            // block -1.
            LevelInfo::Block* b = LevelPlayed::instance()->getBlockAt(p.getPosX() + 40.0f, p.getPosY());
            snprintf(how, sizeof how, "slammed (state %d) at x %.0f y %.0f on block %d", state, p.getPosX(), p.getPosY(),
                     b ? b->blockId : -1);
            for (size_t i = trace.size() > 40 ? trace.size() - 40 : 0; i < trace.size(); ++i)
                printf("%s\n", trace[i].c_str());
            return {false, frame, how};
        }
        const unsigned buttons = pilot.buttons(p);
        host.hold(buttons);
        if (getenv("AUTOPILOT_TRACE")) {
            char line[160];
            snprintf(line, sizeof line, "%d st %d x %.1f y %.1f vx %.2f vy %.2f btn %x", frame, state, p.getPosX(),
                     p.getPosY(), p.getPlayerSpeedX(), p.getPlayerSpeedY(), buttons);
            trace.push_back(line);
        }
        // Stored before the host advances, so the next pass compares the states on either side of
        // exactly one frame.
        previousState = state;
        host.frame();
    }
    return {false, limit, "out of time"};
}

class SteadyPlayer : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a loaded package.
        ASSERT_TRUE(host.startOnOurPackage());
        host.setDrawing(false);
    }
    PlayHost::Host host;
};

}  // namespace

TEST_P(SteadyPlayer, CareerLevelReachesItsFinish)
{
    const unsigned level = GetParam();
    Player& p = host.player();
    const Outcome o = play(host, level, false, [&](int) { return p.getCurrentState() == Player::PLAYER_FINISH; });
    printf("level %u: %s in %d frames\n", level, o.how.c_str(), o.frames);
    EXPECT_TRUE(o.done) << "level " << level << ": " << o.how;
}

TEST_P(SteadyPlayer, SpotReachesItsFirstLanding)
{
    const unsigned spot = GetParam();
    Player& p = host.player();
    // Needs the step from falling to landing, so a landing state entered from any other state does
    // not count.
    const Outcome o = play(host, spot, true, [&](int previous) {
        const int s = p.getCurrentState();
        return previous == Player::PLAYER_FALL && (s == Player::PLAYER_LAND || s == Player::PLAYER_LAND_SLOPPY);
    });
    printf("spot %u: %s in %d frames\n", spot, o.how.c_str(), o.frames);
    EXPECT_TRUE(o.done) << "spot " << spot << ": " << o.how;
}

// The upper bound is exclusive: 1 to 50, each number used once as a level and once as a spot.
INSTANTIATE_TEST_SUITE_P(OurPackage, SteadyPlayer, ::testing::Range(1u, 51u));
