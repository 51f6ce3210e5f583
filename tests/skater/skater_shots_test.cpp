// Pictures of play on our own package to be looked at: the skater mid-trick,
// grinding, slamming and at rest on a career level of each of the five
// stages, drawn by the real level state.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "play_session.h"
#include "render_fixture.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "states/AppStateGame.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/tiled_block.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// A career level of each stage with rails early in its run.
const unsigned LEVELS[5] = {2, 12, 22, 32, 42};

std::string shotsDir()
{
    const char* dir = getenv("TARVENIX_SHOTS");
    const std::string path = dir && *dir ? dir : TestSupport::buildDir() + "/shots";
    mkdir(path.c_str(), 0755);
    return path;
}

bool grindable(const Tile* tile)
{
    if (!tile)
        return false;
    const int t = tile->type;
    return t == 5 || t == 6 || t == 7 || t == 8 || t == 10;
}

bool blocking(const Tile* tile, int solid)
{
    return tile && solid && (tile->type == 1 || tile->type == 2 || tile->type == 3 || tile->type >= 14);
}

// The top left corner of the first rail of eight or more tiles ahead of x in
// the streamed blocks with 120 free pixels above it; false when none.
bool findRail(float fromX, float& railX, float& railTop)
{
    LevelPlayed* level = LevelPlayed::instance();
    int solid = 0;
    for (float x = fromX; x < fromX + 6000.0f; x += 20.0f) {
        for (float y = -2000.0f; y < 4000.0f; y += 4.0f) {
            const Tile* tile = level->getTileAt(x, y, &solid);
            if (!grindable(tile))
                continue;
            float top = y;
            while (level->getTileAt(x, top - 1.0f, &solid) == tile)
                top -= 1.0f;
            float left = x;
            while (level->getTileAt(left - 1.0f, top, &solid) == tile)
                left -= 1.0f;
            bool ok = true;
            for (int i = 1; i < 8 && ok; ++i)
                ok = grindable(level->getTileAt(left + 20.0f * (float)i, top, &solid));
            for (float ax = left - 20.0f; ax < left + 100.0f && ok; ax += 2.0f)
                for (float ay = top - 120.0f; ay < top - 1.0f && ok; ay += 2.0f) {
                    const Tile* above = level->getTileAt(ax, ay, &solid);
                    ok = !blocking(above, solid);
                }
            if (ok) {
                railX = left;
                railTop = top;
                return true;
            }
            break;
        }
    }
    return false;
}

class SkaterShots : public ::testing::Test {
protected:
    Player& skater() { return AppStateGame::instance()->getPlayer(); }

    // The level state on the level, the run started and the skater rolling.
    void startRolling(unsigned level)
    {
        play.enter(AppStateManager::STATE_GAME, level);
        play.frames(2);
        PlaySession::fire(GUI::instance()->m_pFooterStart);
        for (int f = 0; f < 400 && skater().getCurrentState() != Player::PLAYER_ROLLING; ++f)
            play.frames(1);
        ASSERT_EQ(Player::PLAYER_ROLLING, skater().getCurrentState()) << "level " << level;
    }
    void leave()
    {
        play.input().releaseAll();
        AppStateGame::instance()->onReset();
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        play.frames(1);
    }
    // Frames until done() holds; false when the limit came first.
    bool runUntil(const std::function<bool()>& done, int limit)
    {
        for (int f = 0; f < limit && !done(); ++f)
            play.frames(1);
        return done();
    }
    // The next frame's picture as a PNG.
    void shoot(const std::string& name)
    {
        TestSupport::RenderFixture::Frame frame;
        TestSupport::FrameHarness::setRasterising(true);
        Zx::Renderer::instance()->getRendererImpl()->captureNextFrame(&frame.pixels, &frame.width, &frame.height);
        play.frames(1);
        TestSupport::FrameHarness::setRasterising(false);
        const std::string path = shotsDir() + "/" + name + ".png";
        EXPECT_TRUE(frame.width > 0 && frame.savePng(path)) << path;
        printf("%s: skater state %d at (%.0f, %.0f)\n", path.c_str(), skater().getCurrentState(), skater().getPosX(),
               skater().getPosY());
    }

    PlaySession play;
};

// Left out of the suite: run under xvfb-run with --gtest_also_run_disabled_tests
// and TARVENIX_SHOTS naming the folder (build/shots when none is given).
TEST_F(SkaterShots, DISABLED_TrickGrindAndSlamOnEachStage)
{
    ASSERT_TRUE(play.started());
    for (unsigned stage = 0; stage < 5; ++stage) {
        const unsigned level = LEVELS[stage];
        const std::string prefix = "stage" + std::to_string(stage + 1) + "_level" + std::to_string(level);
        SCOPED_TRACE(prefix);

        // A stick trick from the keys (right, released), with the trails and
        // sparks of a collectable taken at its launch.
        startRolling(level);
        play.input().press(SDL_SCANCODE_D);
        play.frames(2);
        play.input().release(SDL_SCANCODE_D);
        play.frames(1);
        EXPECT_EQ(Player::PLAYER_RISE, skater().getCurrentState());
        DataRecording::instance()->m_collectableEffect = 1;
        play.frames(10);
        shoot(prefix + "_trick");
        leave();

        // A locked grind: the skater set over the first rail ahead, falling
        // with the stick held.
        startRolling(level);
        float railX = 0.0f, railTop = 0.0f;
        ASSERT_TRUE(findRail(skater().getPosX() + 300.0f, railX, railTop));
        Player& p = skater();
        p.m_posX = railX + 2.0f - 40.0f;
        p.m_posY = railTop - 80.0f - 20.0f;
        p.m_speedY = 0.0f;
        p.setPlayerState(Player::PLAYER_FALL);
        p.switchAnimation(5);
        p.m_grindWindow = 0;
        play.input().press(SDL_SCANCODE_D);
        EXPECT_TRUE(runUntil([&] { return skater().getCurrentState() == Player::PLAYER_GRINDING; }, 60));
        play.frames(3);
        EXPECT_EQ(Player::PLAYER_GRINDING, skater().getCurrentState());
        shoot(prefix + "_grind");
        leave();

        // A wall crash while rolling, as the skater's feet meet a hazard at
        // the track: the tumble and the loose board, then the rest.
        startRolling(level);
        play.frames(30);
        skater().m_crashed = 1;
        play.frames(12);
        const int slam = skater().getCurrentState();
        EXPECT_TRUE(slam == Player::PLAYER_SLAM_FALL || slam == Player::PLAYER_BAIL) << slam;
        shoot(prefix + "_slam");
        EXPECT_TRUE(runUntil(
            [&] {
                const int s = skater().getCurrentState();
                return (s == Player::PLAYER_BAIL || s == Player::PLAYER_SLAM_LAND) &&
                       skater().m_animationController.m_isFinished;
            },
            300));
        shoot(prefix + "_rest");
        leave();
    }
}

}  // namespace
