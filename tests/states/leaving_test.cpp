// Every way out of every play state leaves nothing of its world behind: no
// entity, trail, particle or loose board; the world list is empty.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "play_session.h"
#include "app/AppStateManager.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "states/AppStateDailyGrind.h"
#include "states/AppStateGame.h"
#include "states/AppStateInfiniteMode.h"
#include "states/AppStateSpots.h"
#include "states/AppStateTutorial.h"
#include "world/GameEntity.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// Runs a table of cases, pairing a play state and level with one way out, through a single test
// that enters the state, starts its run, adds effects, leaves, and compares the count of live
// entities with the one taken before entering. The helpers map a state to its start input and its
// skater, and an exit to its button. The order matters: the baseline comes before entering, and
// the button is looked up only once the run is under way. A separate test lets the endless state
// run without any start input.
typedef AppStateManager::AppStates S;

struct Exit {
    const char* name;
    // A function instead of a button pointer, because the case table is built before the fixture's
    // session exists; the interface is asked for the button at the moment of leaving.
    Button* (*button)();  // null: the interface's own switch to the menus
};

Button* footerMain() { return GUI::instance()->m_pFooterMain; }
Button* pauseMain() { return &GUI::instance()->m_mainButton; }
Button* levelButton() { return &GUI::instance()->m_levelButton; }
Button* backLevel() { return GUI::instance()->m_pFooterBackLevel; }
Button* footerBack() { return GUI::instance()->m_pFooterBack; }
Button* tutorialBack() { return TutorialGUI::instance()->m_pBackButton; }

struct Case {
    S state;
    unsigned level;
    Exit exit;
};

// googletest finds this by argument lookup in the namespace of Case; without it a failing case
// would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << "state " << (int)c.state << " level " << c.level << " by " << c.exit.name;
}

// googletest wants unique names made of letters, digits and underscores. The level is not part of
// the name, so two cases with the same state and exit but different levels would clash.
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return "State" + std::to_string((int)info.param.state) + "_" + info.param.exit.name;
}

// The career state is the default, so a newly tested state needs its own case here and, if it
// starts differently, in startRun.
Player& playerOf(S state)
{
    switch (state) {
    case AppStateManager::STATE_SPOTS: return AppStateSpots::instance()->getPlayer();
    case AppStateManager::STATE_DAILY_GRIND: return AppStateDailyGrind::instance()->getPlayer();
    case AppStateManager::STATE_TUTORIAL: return AppStateTutorial::instance()->getPlayer();
    case AppStateManager::STATE_INFINITE: return AppStateInfiniteMode::instance()->getPlayer();
    default: return AppStateGame::instance()->getPlayer();
    }
}

class LeavingTest : public ::testing::TestWithParam<Case> {
protected:
    // The daily grind shares the career's footer start button through the default. The endless
    // state gets no start input, just the frames.
    void startRun(S state)
    {
        GUI& gui = *GUI::instance();
        switch (state) {
        case AppStateManager::STATE_SPOTS: play.tap(SDL_SCANCODE_DOWN); break;
        case AppStateManager::STATE_TUTORIAL: PlaySession::fire(&TutorialGUI::instance()->m_skipButton); break;
        case AppStateManager::STATE_INFINITE: break;
        default: PlaySession::fire(gui.m_pFooterStart); break;
        }
        play.frames(30);
    }

    PlaySession play;
};

TEST_P(LeavingTest, LeavesOnlyTheStatesOwnMembersAlive)
{
    const Case& c = GetParam();
    ASSERT_TRUE(play.started());
    // Taken once the session is up, so entities that outlive a state are part of the number and
    // the final check is for equality, not for zero.
    const int baseline = GameEntity::getLiveCount();
    play.enter(c.state, c.level);
    play.frames(2);
    startRun(c.state);
    Player& player = playerOf(c.state);
    // The skater's own effects of a run: a loose board, trails and sparks.
    player.spawnboard(player.m_posX, player.m_posY, 4.0f, -12.0f);
    player.createTrailItem(0, 1);
    player.createParticle(20, 40, 2, 3, 1);
    // Without this the final equality could hold simply because nothing had been created.
    EXPECT_GT(GameEntity::getLiveCount(), baseline);
    // With no button, the switch is made directly and no button handling takes part, so the
    // cleanup has to come from the switch itself or the frame after it.
    if (c.exit.button) {
        Button* button = c.exit.button();
        ASSERT_NE(nullptr, button);
        PlaySession::fire(button);
        play.frames(2);
    } else {
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        play.frames(1);
    }
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    EXPECT_TRUE(GameEntity::m_entityList.empty());
    // Needed beside the empty list: an entity dropped from the list but never destroyed shows up
    // only in this count.
    EXPECT_EQ(baseline, GameEntity::getLiveCount());
}

const Exit MAIN = {"main", footerMain}, PAUSE_MAIN = {"pauseMain", pauseMain}, LEVEL = {"level", levelButton},
           BACK_LEVEL = {"backLevel", backLevel}, BACK = {"back", footerBack}, SWITCH = {"switch", nullptr},
           TUTORIAL_BACK = {"tutorialBack", tutorialBack};

// A state and exit pair may appear once, as caseName builds the test's name from the two.
INSTANTIATE_TEST_SUITE_P(
    Exits, LeavingTest,
    ::testing::Values(Case{AppStateManager::STATE_GAME, 12, MAIN}, Case{AppStateManager::STATE_GAME, 12, PAUSE_MAIN},
                      Case{AppStateManager::STATE_GAME, 12, LEVEL}, Case{AppStateManager::STATE_GAME, 12, BACK_LEVEL},
                      Case{AppStateManager::STATE_GAME, 12, SWITCH}, Case{AppStateManager::STATE_GAME, 12, BACK},
                      Case{AppStateManager::STATE_SPOTS, 7, MAIN}, Case{AppStateManager::STATE_SPOTS, 7, BACK},
                      Case{AppStateManager::STATE_SPOTS, 7, LEVEL}, Case{AppStateManager::STATE_SPOTS, 7, SWITCH},
                      Case{AppStateManager::STATE_DAILY_GRIND, 7, MAIN},
                      Case{AppStateManager::STATE_DAILY_GRIND, 7, SWITCH},
                      Case{AppStateManager::STATE_TUTORIAL, 3, SWITCH},
                      Case{AppStateManager::STATE_TUTORIAL, 3, TUTORIAL_BACK},
                      Case{AppStateManager::STATE_INFINITE, 0, SWITCH}),
    caseName);

TEST(EndlessState, ActivatesAndRunsFramesUnderTheInterface)
{
    PlaySession play;
    ASSERT_TRUE(play.started());
    play.enter(AppStateManager::STATE_INFINITE, 1);
    play.frames(120);
    EXPECT_EQ(AppStateManager::STATE_INFINITE, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(5, AppStateManager::getActiveState()->m_stateId);
    Player& player = AppStateInfiniteMode::instance()->getPlayer();
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(1u, GameEntity::m_entityList.size());
    EXPECT_EQ(&player, GameEntity::m_entityList[0]);
    EXPECT_EQ(0, player.getGameStarted());
    EXPECT_EQ(0, player.getIsDead());
}

}  // namespace
