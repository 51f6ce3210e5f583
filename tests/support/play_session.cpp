/*
 * Drives a real run of the game from a test. Construction brings the game up to its menus, enter()
 * puts a play state in place of them, and the remaining methods press keys, step frames and read
 * back the skater, the level or the save file. Time moves only through the harness's frames, so a
 * key pressed or released here takes effect when the next frame runs. The save readers open the
 * file again on each call, so they show what is on disk at that moment.
 */
#include "play_session.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "data/LevelPlayed.h"
#include "skater/Player.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/tiled_block.h"
#include "ui/Button.h"

namespace TestSupport {

PlaySession::PlaySession() : m_started(false)
{
    startToMenus();
}

PlaySession::PlaySession(const std::string& settings) : m_started(false)
{
    // The folder and the settings go in before the start, so the game finds them when it comes up.
    // The result of mkdir is ignored, so a folder that already exists is no obstacle.
    mkdir(m_game.home().userDir().c_str(), 0750);
    writeFile(m_game.home().userDir() + "/tarvenix.ini", settings);
    startToMenus();
}

void PlaySession::startToMenus()
{
    // The menus are waited for only when the start succeeded; a negative frame count means they
    // never came.
    m_started = m_game.start() && m_game.framesToMenus() >= 0;
    // The menus' first frame takes the save over.
    if (m_started)
        m_game.frames(1);
}

void PlaySession::enter(MyPsVitaGame::AppStateManager::AppStates state, unsigned level)
{
    MyPsVitaGame::LevelPlayed::instance()->setCurrentLevel(level);
    MyPsVitaGame::AppStateManager::setActiveState(state);
}

void PlaySession::tap(SDL_Scancode key)
{
    input().press(key);
    frames(1);
    input().release(key);
}

void PlaySession::tap(SDL_Scancode a, SDL_Scancode b)
{
    input().press(a);
    input().press(b);
    frames(1);
    input().release(a);
    input().release(b);
}

void PlaySession::fire(MyPsVitaGame::Button* button)
{
    if (button)
        button->m_state = MyPsVitaGame::Button::STATE_FIRED;
}

bool PlaySession::saveExists() const
{
    return fileExists(savePath());
}

std::string PlaySession::saveBytes() const
{
    return saveExists() ? readFile(savePath()) : std::string();
}

void PlaySession::removeSave() const
{
    ::remove(savePath().c_str());
}

int PlaySession::saveWord(unsigned offset) const
{
    const std::string bytes = saveBytes();
    int value = 0;
    // All four bytes must lie inside the file: with 10 bytes, offset 6 reads bytes 6 to 9 and
    // offset 7 gives 0.
    if (offset + 4 <= bytes.size())
        memcpy(&value, bytes.data() + offset, 4);
    return value;
}

float PlaySession::groundBelowFeet(const MyPsVitaGame::Player& player)
{
    MyPsVitaGame::LevelPlayed* level = MyPsVitaGame::LevelPlayed::instance();
    const float x = player.getPosX() + 40.0f;
    const float feet = player.getPosY() + 80.0f;
    // Without a level the loop never runs and the result is -1. The first hit is rounded up to the
    // probe step, so a surface 13 pixels down is reported as 14; 0 means the feet are already on
    // or in a landing tile.
    for (float d = 0.0f; level && d <= 400.0f; d += 2.0f) {
        int solid = 0;
        const Tile* tile = level->getTileAt(x, feet + d, &solid);
        // Types 1 to 4 are ground, ramps and landing surfaces.
        if (tile && tile->type >= 1 && tile->type <= 4)
            return d;
    }
    return -1.0f;
}

bool PlaySession::runUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit && !done(); ++i)
        frames(1);
    // Asked once more after the last frame, so a condition that comes true on frame number limit
    // still counts. done() must therefore bear being called twice without a frame between.
    return done();
}

bool PlaySession::ollie(const MyPsVitaGame::Player& skater)
{
    tap(SDL_SCANCODE_W);
    // tap() lets the key go only after its frame, so this second frame is the first to see the
    // stick released.
    frames(1);
    return skater.getCurrentState() == MyPsVitaGame::Player::PLAYER_RISE;
}

bool PlaySession::landPerfect(const MyPsVitaGame::Player& skater)
{
    using MyPsVitaGame::Player;
    // Any state outside these three ends the loop below, so a call made while the skater is in
    // another state returns false without pressing anything.
    auto airborne = [&skater] {
        const int s = skater.getCurrentState();
        return s == Player::PLAYER_CHARGING || s == Player::PLAYER_RISE || s == Player::PLAYER_FALL;
    };
    bool pressed = false;
    for (int i = 0; i < 200 && airborne(); ++i) {
        const float ground = groundBelowFeet(skater);
        // Positive vertical speed is downward. Requiring ground above 0 also rules out the -1 of
        // no ground found. Falling 20 pixels a frame, a height of 60 waits and the next, 40,
        // presses.
        if (!pressed && skater.getPlayerSpeedY() > 0.0f && ground > 0.0f && ground <= 45.0f) {
            // tap() runs a frame itself, so each pass of the loop advances exactly one frame,
            // pressed or not.
            tap(SDL_SCANCODE_DOWN);
            pressed = true;
        } else {
            frames(1);
        }
    }
    return pressed && !airborne();
}

RenderFixture::Frame PlaySession::capturedFrame()
{
    RenderFixture::Frame frame;
    FrameHarness::setRasterising(true);
    // The capture has to be requested before the frame that fills it, and that frame must run
    // before these local buffers are returned. Rasterising is on for this frame alone.
    Zx::Renderer::instance()->getRendererImpl()->captureNextFrame(&frame.pixels, &frame.width, &frame.height);
    frames(1);
    FrameHarness::setRasterising(false);
    return frame;
}

}  // namespace TestSupport
