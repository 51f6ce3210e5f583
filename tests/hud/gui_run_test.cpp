// One run of the interface driven through the run record: the reset of each
// mode, the level panel, the distance and score texts, the challenge banner,
// the trick ticker, the pause layer and the footer actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hud_fixture.h"
#include "data/game_data.h"
#include "menus/MenuLeaderboard.h"
#include "skater/PlayerTrick.h"
#include "ui/MenuNavigationManager.h"
#include "world/Animation.h"

using namespace MyPsVitaGame;
using TestSupport::HudTest;
using TestSupport::RecordingSound;

// Plays single moments of a run by writing events into the run record or the calculator and
// reading the texts, pictures and positions that follow. Most tests enter a mode, pass a small
// function to frame that sets the record's fields for one frame, and compare the outcome with a
// table of cases. Entering again for each case gives it a fresh reset, so cases do not build on
// each other. Pause, footer and reset tests call the interface directly and check the recorded
// sounds, the navigation and the active menu.
TEST_F(HudTest, ResetSetsTheModeFromTheActiveState)
{
    struct Case {
        AppStateManager::AppStates state;
        // No row expects the endless flag, and the menu expects none of the five, so a flag left
        // over from the case before would show.
        int tutorial, career, spots, endless, daily;
    } cases[] = {{AppStateManager::STATE_MENU, 0, 0, 0, 0, 0},     {AppStateManager::STATE_TUTORIAL, 1, 0, 0, 0, 0},
                 {AppStateManager::STATE_GAME, 0, 1, 0, 0, 0},     {AppStateManager::STATE_SPOTS, 0, 0, 1, 0, 0},
                 {AppStateManager::STATE_DAILY_GRIND, 0, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        enter(c.state, 1);
        EXPECT_EQ((int)c.state, gui->m_gameMode);
        EXPECT_EQ(c.tutorial, gui->m_isTutorial) << c.state;
        EXPECT_EQ(c.career, gui->m_isCareer) << c.state;
        EXPECT_EQ(c.spots, gui->m_isSpots) << c.state;
        EXPECT_EQ(c.endless, gui->m_isEndless) << c.state;
        EXPECT_EQ(c.daily, gui->m_isDailyGrind) << c.state;
    }
}

TEST_F(HudTest, DistanceReadsInMetresFromTheResetOn)
{
    // The record is zeroed before the reset, so the "0m" checked next does not depend on an
    // earlier distance.
    rec->m_distance = 0;
    enter(AppStateManager::STATE_GAME, 1);
    EXPECT_STREQ("0m", gui->m_distanceValueText);
    EXPECT_EQ(-50.0f, gui->m_distanceText.m_y);
    struct Case {
        int distance;
        const char* text;
        // Just past a full hundred the picture alternates: 100 flashes, 101 does not, 102 does
        // again. Far from one, as at 1234, the normal picture stays.
        bool flash;
    } cases[] = {{0, "0m", false}, {5, "5m", false}, {100, "100m", true}, {101, "101m", false},
                 {102, "102m", true}, {200, "200m", true}, {1234, "1234m", false}};
    for (const Case& c : cases) {
        frame([&c](DataRecording& r) { r.m_distance = c.distance; });
        EXPECT_STREQ(c.text, gui->m_distanceValueText);
        // The picture is compared for the larger distances alone; 0 and 5 check the text.
        if (c.distance > 5) {
            EXPECT_EQ(c.flash ? &gui->m_imgPillFlash : &gui->m_imgPillDistance, gui->m_distanceText.m_pBackground)
                << c.distance;
        }
    }
    // The text drops in 1 s after the reset, to y 10 over 0.4 s.
    frames(120);
    EXPECT_NEAR(10.0f, gui->m_distanceText.m_y, 0.5f);
}

TEST_F(HudTest, CompletedChallengesLabelKeepsItsTextAndTabOverResets)
{
    for (int run = 0; run < 3; ++run) {
        enter(AppStateManager::STATE_GAME, 1);
        ASSERT_EQ(1, gui->m_completedChallengesList.getChildCount()) << run;
        EXPECT_EQ(&gui->m_completedChallengesLabel, gui->m_completedChallengesList.getChildAt(0));
        EXPECT_EQ("Completed Challenges", text(gui->m_completedChallengesLabel)) << run;
        EXPECT_EQ(&gui->m_imgLabelTab, gui->m_completedChallengesLabel.m_pBackground) << run;
        // The entry added at the end of a run must be gone after the next reset, or the list would
        // hold more than its label.
        gui->flagChallengeComplete(2);
    }
}

// Ten levels make a stage, five plain and five "Pro". Level 37 gives 36 / 10 = 3, the fourth
// stage, and the remainder 6 makes it the second Pro level. Plain numbers keep a trailing space.
TEST_F(HudTest, LevelPanelNumbersTheLevelWithinItsStage)
{
    struct Case {
        unsigned level;
        const char* number;
        const char* stage;
    } cases[] = {{1, "1 ", "Urban"}, {5, "5 ", "Urban"}, {6, "1 Pro", "Urban"}, {10, "5 Pro", "Urban"},
                 {23, "3 ", "Port"}, {37, "2 Pro", "Base"}, {50, "5 Pro", "Neon City"}};
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_GAME, c.level);
        gui->setTargetChallenges();
        EXPECT_STREQ(c.number, gui->m_levelNumberValueText) << c.level;
        EXPECT_EQ(c.stage, text(gui->m_stageNameText)) << c.level;
        // Stage name and number, five challenge rows, the two tip lines.
        EXPECT_EQ(9, gui->m_levelPanel.getChildCount()) << c.level;
        // The number follows the stage name's measured width, so it moves with longer or
        // translated names.
        EXPECT_EQ(35.0f + gui->m_stageNameText.getWidth(), gui->m_levelNumberText.m_x);
    }
    // Done challenges show the done tick.
    rec->m_challengeStatus[4][2] = 1;
    // Level 4 gets its third challenge done, index 2, before the level is entered and the panel
    // filled.
    enter(AppStateManager::STATE_GAME, 4);
    gui->setTargetChallenges();
    // Stage name and number are children 0 and 1 and the rows begin at 2, so challenge 2 is child
    // 4 and challenge 1 is child 3.
    Element* row2 = gui->m_levelPanel.getChildAt(4);
    ASSERT_NE(nullptr, row2);
    EXPECT_EQ(15.0f, row2->m_x);
    EXPECT_EQ(170.0f, row2->m_y);
    // Pictures are told apart by the address of their source rectangle, which is enough to know
    // which tick was used.
    EXPECT_EQ(gui->m_imgTickDone.m_pRect, static_cast<ImageElement*>(row2->getChildAt(0))->m_image.m_pRect);
    Element* row1 = gui->m_levelPanel.getChildAt(3);
    EXPECT_EQ(gui->m_imgTickOpen.m_pRect, static_cast<ImageElement*>(row1->getChildAt(0))->m_image.m_pRect);
}

TEST_F(HudTest, ChallengesCompletedTogetherShowOneBannerAfterTheOther)
{
    enter(AppStateManager::STATE_GAME, 3);
    gui->onSpawn();
    gui->onStartRun();
    gui->flagChallengesComplete({0, 3, 4});
    // The label is child 0, and the three challenges follow it at heights 0, 20 and 40.
    ASSERT_EQ(4, gui->m_completedChallengesList.getChildCount());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(20.0f * (i - 1), gui->m_completedChallengesList.getChildAt((unsigned)i)->m_y) << i;

    int banners = 0;
    int framesSeen = 0;
    // The loop ends once three banners have come and the last one has finished moving. The limit
    // of 400 frames keeps a stuck queue from hanging the test and leaves room above the 360
    // expected at least.
    while (framesSeen < 400 && (banners < 3 || !gui->m_challengeBanner.m_tweens.empty())) {
        int event = 0;
        frame([](DataRecording&) {});
        event = rec->m_challengeEvent;
        // The event is added up as a number, so the total is 3 just when it is raised for a single
        // frame per banner.
        banners += event;
        ++framesSeen;
        if (event) {
            // It starts out of view on the left.
            EXPECT_LT(gui->m_challengeBanner.m_x, 0.0f);
        }
    }
    EXPECT_EQ(3, banners);
    EXPECT_TRUE(gui->m_challengeQueue.empty());
    // Each banner is in for 2 s: three take at least 6 s of frames.
    EXPECT_GE(framesSeen, 3 * 120);
}

TEST_F(HudTest, NewBestBlinksOnceInCareerAndNeverInDailyRuns)
{
    // The old best of 500 is set before the reset, which copies it into the text; the score of
    // 1234 then beats it.
    rec->m_bestScore[2] = 500;
    enter(AppStateManager::STATE_GAME, 2);
    EXPECT_STREQ("500", gui->m_bestScoreValueText);
    gui->m_scoreCalculator.m_totalScore = 1234;
    std::vector<const Element::Image*> pills;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        // One picture is noted after each frame, so the list shows the exact length of each phase
        // of the blink.
        pills.push_back(gui->m_scoreText.m_pBackground);
    }
    EXPECT_EQ(1, gui->m_isNewBest);
    EXPECT_STREQ("1,234", gui->m_bestScoreValueText);
    // 4 frames, flash, 4, score, 3, flash, 2, score, 1, then it stays.
    const Element::Image* S = &gui->m_imgPillScore;
    const Element::Image* F = &gui->m_imgPillFlash;
    // Each switch shows in its own frame and then through the wait after it: 4 score, 5 flash, 4
    // score, 3 flash and 4 score make the 20 frames.
    const std::vector<const Element::Image*> expected = {S, S, S, S, F, F, F, F, F, S,
                                                         S, S, S, F, F, F, S, S, S, S};
    EXPECT_EQ(expected, pills);

    enter(AppStateManager::STATE_DAILY_GRIND, 2);
    EXPECT_STREQ("0", gui->m_bestScoreValueText);
    // Even a score far above the shown 0 must not count as a new best in a daily run.
    gui->m_scoreCalculator.m_totalScore = 99999;
    frames(3);
    EXPECT_EQ(0, gui->m_isNewBest);
    EXPECT_STREQ("0", gui->m_bestScoreValueText);
}

// The trick is ended in one frame and the combo in a later one, with score, length and landing
// added in between, since the closing frame works from those lists.
TEST_F(HudTest, ComboEndShowsTheGradeWordPictureAndBadge)
{
    struct Case {
        unsigned grade;
        const char* word;
        // Pointers to members let the table name the pictures before an interface object is at
        // hand; they are applied to gui in the checks.
        Element::Image GUI::*row;
        Element::Image GUI::*badge;
        int multiplierShown;
        // Measured against the 360 of "OK", the same combo brings double for "PERFECT", one and a
        // half times for "SICK" and three quarters for "SKETCHY". The failed combo of grade 0
        // leaves the text empty.
        const char* comboScore;  // one trick of 10 points in a combo of 2
    } cases[] = {
        {0, "FACE-PLANT", &GUI::m_imgRowSloppy, &GUI::m_imgBadgeSloppy, 1, ""},
        {1, "PERFECT", &GUI::m_imgRowPerfect, &GUI::m_imgBadgePerfect, 1, "720"},
        {2, "SICK", &GUI::m_imgRowSick, &GUI::m_imgBadgeSick, 1, "540"},
        {3, "OK", &GUI::m_imgRowOk, &GUI::m_imgBadgeOk, 1, "360"},
        {4, "SKETCHY", &GUI::m_imgRowSketchy, &GUI::m_imgBadgeSketchy, 1, "270"},
        {5, "SLOPPY", &GUI::m_imgRowSloppy, &GUI::m_imgBadgeSloppy, 0, "3"},
    };
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_GAME, 1);
        gui->onStartRun();
        frame([](DataRecording& r) { r.m_trickEnded = 1; });
        gui->m_scoreCalculator.m_trickScores.push_back(10.0f);
        rec->m_comboLengths.push_back(2);
        rec->m_landings.push_back(DataRecording::TrickAndLanding{3, c.grade});
        frame([](DataRecording& r) { r.m_comboEnded = 1; });
        // The current row is read after the combo's frame, so the checks look at the row in use by
        // then.
        const int row = gui->m_tickerRow;
        EXPECT_EQ(c.word, text(gui->m_tickerTexts[row])) << c.grade;
        EXPECT_EQ((gui->*c.row).m_pRect, gui->m_tickerBackgrounds[row].m_image.m_pRect) << c.grade;
        EXPECT_EQ((gui->*c.badge).m_pRect, gui->m_landingBadge.m_image.m_pRect) << c.grade;
        EXPECT_EQ(c.multiplierShown, gui->m_multiplierText.getIsVisible()) << c.grade;
        EXPECT_STREQ(c.comboScore, gui->m_comboScoreValueText) << c.grade;
    }
}

// No trick is reported in the frame that ends the combo, so the row of the last trick is filled
// again. Adding its children a second time without taking them out would give more than three.
TEST_F(HudTest, ComboEndWithoutANewTrickReusesTheRowOnce)
{
    enter(AppStateManager::STATE_GAME, 1);
    gui->onStartRun();
    frame([](DataRecording& r) { r.m_trickEnded = 1; });
    gui->m_scoreCalculator.m_trickScores.push_back(10.0f);
    rec->m_comboLengths.push_back(1);
    rec->m_landings.push_back(DataRecording::TrickAndLanding{1, 3});
    frame([](DataRecording& r) { r.m_comboEnded = 1; });
    Element& row = gui->m_tickerRows[gui->m_tickerRow];
    // Background, text and combo score, each once.
    ASSERT_EQ(3, row.getChildCount());
    EXPECT_EQ(&gui->m_tickerBackgrounds[gui->m_tickerRow], row.getChildAt(0));
    EXPECT_EQ(&gui->m_tickerTexts[gui->m_tickerRow], row.getChildAt(1));
    EXPECT_EQ(&gui->m_comboScoreText, row.getChildAt(2));
    // It slides in again from the right edge.
    EXPECT_GT(row.m_x, 112.0f);
    int badges = 0;
    // The badge is counted by address among the box's children, which finds one that was added
    // twice.
    for (Element* e : gui->m_multiplierBox.m_children)
        badges += e == &gui->m_landingBadge;
    EXPECT_EQ(1, badges);
}

TEST_F(HudTest, TickerNamesTricksWithTheirStance)
{
    GameData* data = GameData::instance();
    const Animation* animation = data->getAnimation(2);
    ASSERT_NE(nullptr, animation);
    const std::string name = animation->name;
    struct Case {
        int stance;
        const char* prefix;
        int trick;
        int grind;
        // Switch and Fakie put their prefix before the name. Nollie with trick 1 or 35 shows the
        // prefix alone, but trick 35 started as a grind shows the plain name.
        std::string expected;
    } cases[] = {{0, "", 5, 0, name},
                 {2, "Switch ", 5, 0, "Switch " + name},
                 {1, "Nollie ", 1, 0, "Nollie "},
                 {1, "Nollie ", 35, 0, "Nollie "},
                 {1, "Nollie ", 35, 1, name},
                 {3, "Fakie ", 1, 0, "Fakie " + name}};
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_GAME, 1);
        // The prefix is written by the test itself, so the case depends on the stance number and
        // this text, not on an earlier frame.
        snprintf(gui->m_stanceText, sizeof(gui->m_stanceText), "%s", c.prefix);
        frame([&](DataRecording& r) {
            r.m_trickEnded = 1;
            r.m_stance = c.stance;
            r.m_trickId = c.trick;
            r.m_grindStarted = c.grind;
            // The record's field takes a pointer to non-const, hence the cast; the test itself
            // does not write through it.
            r.m_currentAnimation = const_cast<Animation*>(animation);
        });
        EXPECT_EQ(c.expected, std::string(gui->m_tickerValueText[gui->m_tickerRow])) << c.stance << " " << c.trick;
    }
}

// The text shows the counter plus one, so 98 gives "x99" at size 54 and 99 gives "x100". The third
// digit needs the smaller size of 36, and the cases lie on both sides of that step.
TEST_F(HudTest, MultiplierCountsTheComboAndShrinksPastNinetyNine)
{
    struct Case {
        int counter;
        const char* text;
        float size;
    } cases[] = {{0, "x1", 54}, {7, "x8", 54}, {98, "x99", 54}, {99, "x100", 36}};
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_GAME, 1);
        frame([&](DataRecording& r) {
            r.m_trickEnded = 1;
            r.m_comboCounter = c.counter;
        });
        EXPECT_STREQ(c.text, gui->m_multiplierValueText);
        EXPECT_EQ(c.size, gui->m_multiplierText.m_style.size) << c.counter;
    }
}

TEST_F(HudTest, SpinShowsTheTrickNameAndDegrees)
{
    enter(AppStateManager::STATE_GAME, 1);
    const std::string trick = GameData::instance()->getTricks(4)->name;
    frame([](DataRecording& r) { r.m_trickEnded = 1; });
    // The first frame opens a ticker row, and this one puts the spin into it. Three half turns of
    // 180 degrees make 540, and the name is that of trick 4 in the game data.
    frame([](DataRecording& r) {
        r.m_trickId = 4;
        r.m_spinHalfTurns = 3;
    });
    EXPECT_EQ(trick + " 540", std::string(gui->m_tickerValueText[gui->m_tickerRow]));
}

// One pause is followed from start to end: voices, focus, the links between the groups, a slider
// step, and what resuming clears away.
TEST_F(HudTest, PauseLayerPausesTheRunVoicesAndFocusesResume)
{
    enter(AppStateManager::STATE_GAME, 1);
    gui->onStartRun();
    sound.clear();
    gui->onPause();
    EXPECT_EQ(1, gui->m_isPaused);
    EXPECT_EQ(1, rec->m_pauseEvent);
    EXPECT_EQ("resume", gui->m_navigation.getHighlightedElementName());
    EXPECT_EQ(&gui->m_navigation, MenuNavigationManager::activeContext());
    // The crowd loop (141) and the voices below 24 play on.
    const std::vector<unsigned> paused = sound.voices(RecordingSound::PAUSE_VOICE);
    // The numbers are chosen at the borders: 24 is the first voice paused, 140 and 142 lie around
    // the crowd loop, and 147 is the last before 148, which plays on.
    for (unsigned v : {24u, 100u, 140u, 142u, 147u, 173u})
        EXPECT_NE(paused.end(), std::find(paused.begin(), paused.end(), v)) << v;
    for (unsigned v : {23u, 141u, 148u})
        EXPECT_EQ(paused.end(), std::find(paused.begin(), paused.end(), v)) << v;
    // Restart, level, main and the sliders: the groups link them.
    gui->m_navigation.navigateUp();
    EXPECT_EQ("main", gui->m_navigation.getHighlightedElementName());
    gui->m_navigation.navigateRight();
    EXPECT_EQ("music", gui->m_navigation.getHighlightedElementName());
    gui->m_navigation.navigateRight();
    EXPECT_EQ("sfx", gui->m_navigation.getHighlightedElementName());
    // A music slider step sets the volume in the next frame.
    rec->setVolumeMusic(0.5f);
    // The sliders are added again after the volume was set, so that they start from 0.5. One step
    // down takes off 0.1 and gives 0.4.
    gui->addPauseSliders();
    gui->m_navigation.setCurrentElement("music");
    gui->m_navigation.navigateDown();
    frames(1);
    EXPECT_NEAR(0.4f, rec->m_volumeMusic, 0.001f);

    sound.clear();
    gui->onResume();
    EXPECT_EQ(0, gui->m_isPaused);
    // The event reads 1 after pausing and 2 after resuming, so a listener can tell the two apart.
    EXPECT_EQ(2, rec->m_pauseEvent);
    EXPECT_TRUE(sound.wasStopped(24));
    EXPECT_EQ(0, gui->m_pauseOverlay.getIsVisible());
    // The pause entries must leave the navigation, or keys pressed during the run would still move
    // the focus among hidden buttons.
    EXPECT_EQ(0, gui->m_navigation.getElementCount());
}

TEST_F(HudTest, ResetOutOfThePauseResumesTheVoices)
{
    enter(AppStateManager::STATE_SPOTS, 1);
    gui->onPause();
    // Clearing the event that the pause raised makes sure that the 2 below comes from the reset.
    rec->m_pauseEvent = 0;
    gui->onReset();
    EXPECT_EQ(2, rec->m_pauseEvent);
    EXPECT_EQ(0, gui->m_isPaused);
}

TEST_F(HudTest, LeaderboardFromASpotShowsTheSpotsOwnStage)
{
    // Status 0 stands for being online here, which the leaderboard button needs; it is static and
    // set back to 1 at the end.
    NetworkManager::m_psnStatus = 0;
    struct Case {
        AppStateManager::AppStates mode;
        unsigned level;
        // Spots use the level plus 50, so 23 opens board 73 and 37 opens 87, while career level 17
        // opens 17. Title and subtitle still come from the level: 17 is the second Pro level of
        // the second stage.
        int board;
        const char* title;
        const char* subtitle;
    } cases[] = {{AppStateManager::STATE_SPOTS, 23, 73, "Port ", "3 "},
                 {AppStateManager::STATE_SPOTS, 37, 87, "Base ", "2 Pro"},
                 {AppStateManager::STATE_GAME, 17, 17, "Junkyard ", "2 Pro"}};
    for (const Case& c : cases) {
        enter(c.mode, c.level);
        if (c.mode == AppStateManager::STATE_GAME)
            gui->setTargetChallenges();
        gui->onSpawn();
        gui->m_pFooterLeaderboard->show(1);
        // The fired state is set by hand in place of a key press, and updateInput then acts on it
        // as on a real one.
        gui->m_pFooterLeaderboard->m_state = Button::STATE_FIRED;
        gui->updateInput();
        MenuLeaderboard* board = MenuLeaderboard::instance();
        EXPECT_EQ(c.board, board->m_boardId);
        EXPECT_EQ(c.title, board->m_title);
        EXPECT_EQ(c.subtitle, board->m_subtitle);
        EXPECT_EQ(MenuManager::MENU_LEADERBOARD, MenuManager::getActiveMenuId());
    }
    NetworkManager::m_psnStatus = 1;
}

// Leaving takes the armed attempt away just while it has not been played today. With armed 1 and
// done 1 the value stays 1 and voice 204 is not started.
TEST_F(HudTest, BackFromADailyRunDisarmsTheOfficialAttempt)
{
    struct Case {
        int armed, done;
        bool disarmed;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
        enter(AppStateManager::STATE_DAILY_GRIND, 1);
        rec->m_dailyOfficialAttempt = c.armed;
        rec->m_dailyDoneToday = c.done;
        sound.clear();
        gui->m_pFooterBack->show(1);
        gui->m_pFooterBack->m_state = Button::STATE_FIRED;
        gui->updateInput();
        EXPECT_EQ(c.disarmed, sound.wasStarted(204)) << c.armed << c.done;
        // Without disarming, the value must be the one put in, so the third case, never armed,
        // stays 0 and differs from the first by its silence.
        EXPECT_EQ(c.disarmed ? 0 : c.armed, rec->m_dailyOfficialAttempt);
        // Back on the start screen, in the menus, the interface reset there.
        EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
        EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
        // The mode flag is checked too, because the change to the menu state must have reset the
        // interface out of its daily mode.
        EXPECT_EQ(0, gui->m_isDailyGrind);
    }
}
