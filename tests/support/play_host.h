#pragma once
// A test-only host that plays the skater on a level the way the level state
// does, one frame per call: input sampled through the scripted devices,
// the run record's frame start, the block window, every entity, the frame's
// collision pairs and the combo scoring, then drawing, on the stepped clock.
// Fixture levels are small packages made by the test over the standard
// fixture, with our own package's animation and trick tables.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content_fixture.h"
#include "game_harness.h"
#include "data/DataRecording.h"
#include "skater/Player.h"
#include "skater/ScoreCalculator.h"
#include "zx/input_manager.h"

namespace PlayHost {

// The default bindings: W A S D the stick, Down the land button, Left and
// Right arrows the shoulders.
void bindDefaultKeys();
// Presses the default keys of these Zx::InputManager button bits.
void pressButtons(TestSupport::ScriptedInput& in, unsigned buttons);

// One block of a fixture level: its tiles as (image, type) by row and
// column, placed as the content places blocks.
struct Block {
    std::function<std::pair<int, int>(int row, int col)> tile;
    unsigned offsetX = 400;
    unsigned offsetY = 0;
    int ref = 300;
};

// Tiles of a block whose ground (type 1, opaque) starts at the track, row 15;
// more(row, col) may put another tile anywhere (type 0 keeps the default).
std::function<std::pair<int, int>(int, int)> flatGround(
    std::function<std::pair<int, int>(int, int)> more = nullptr);

// A package of the given blocks (by id) and level block lists (by level
// number; level 0 is the stretch before the run) and entity lists.
ContentFixture::Package fixturePackage(const std::map<int, Block>& blocks,
                                       const std::map<int, std::string>& levelLists,
                                       const std::map<int, std::string>& entityLists = {});

// Bytes of one file of our own package (build/pak0.pak); empty when missing.
std::string fileOfOurPackage(const std::string& name);

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Mounts the package and starts what a run needs; false on failure.
    bool start(const ContentFixture::Package& package);
    // The real application on our own package, loaded up to its menus; the
    // host then plays its frames in place of the menus.
    bool startOnOurPackage();

    // The skater loaded on the stretch before the run of this level (or spot).
    void enterLevel(unsigned level, bool spot = false);
    // The start button: the level's stream, skater and record reset, its entities.
    void startRun();

    // Down-held buttons for the next frames (Zx::InputManager bits of the
    // eight game buttons); applied at each frame's input sampling.
    void hold(unsigned buttons) { m_held = buttons; }
    // Long runs may leave the drawing out (the software renderer is slow).
    void setDrawing(bool drawing) { m_drawing = drawing; }
    void frame();
    void frames(int count);
    // Frames until done() holds (checked before each frame); the frames run,
    // or -1 when the limit came first.
    int runUntil(const std::function<bool()>& done, int limit);

    MyPsVitaGame::Player& player() { return m_player; }
    MyPsVitaGame::ScoreCalculator& score() { return m_score; }
    MyPsVitaGame::DataRecording& record();
    TestSupport::ScriptedInput& input() { return m_harness ? m_harness->input() : m_registry.input; }
    // Pixels between the skater's feet and a ground top at y.
    float heightAbove(float groundY) const { return groundY - (m_player.getPosY() + 80.0f); }

private:
    void setupLevelEntities();
    void freeLevelEntities();

    ContentFixture::LoadedRegistry m_registry;
    std::unique_ptr<TestSupport::FrameHarness> m_harness;
    MyPsVitaGame::Player m_player;
    MyPsVitaGame::ScoreCalculator m_score;
    std::vector<MyPsVitaGame::GameEntity*> m_owned;
    unsigned m_held;
    bool m_started;
    bool m_spot;
    bool m_drawing;
};

}  // namespace PlayHost
