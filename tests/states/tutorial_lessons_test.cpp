// The eight tutorial lessons played on our own package through the real
// frame loop with the keys alone: each passed by the moves it teaches and
// saved, and missed or crashed with the feedback of how it went wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "performer.h"
#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "hud/TutorialGUI.h"
#include "states/AppStateTutorial.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;
using Autopilot::Performer;
using TestSupport::PlaySession;
using Zx::InputManager;

namespace {

const unsigned LESSON_PASSED = 2812;  // int[8] in the save

const unsigned UP = InputManager::BUTTON_UP;
const unsigned DOWN = InputManager::BUTTON_DOWN;
const unsigned LEFT = InputManager::BUTTON_LEFT;
const unsigned RIGHT = InputManager::BUTTON_RIGHT;
const unsigned SHOULDER_L = InputManager::BUTTON_L;

class TutorialLessonsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(play.started()); }
    void TearDown() override { play.input().setReadHook(nullptr); }

    // The lesson's first page, then "skip" straight to the attempt, played
    // by the performer from the next frame on.
    void startLesson(unsigned lesson)
    {
        play.enter(AppStateManager::STATE_TUTORIAL, lesson);
        play.frames(2);
        ASSERT_EQ(0, player().getGameStarted());
        PlaySession::fire(&TutorialGUI::instance()->m_skipButton);
        play.frames(1);
        ASSERT_EQ(1, player().getGameStarted());
        Autopilot::perform(play.input(), performer, player());
    }
    // Frames until the attempt's end is reported.
    AppStateTutorial::Report ride(int limit = 4000)
    {
        for (int i = 0; i < limit && state().getLastReport() == AppStateTutorial::REPORT_NONE; ++i)
            play.frames(1);
        return state().getLastReport();
    }
    // The restart key: back to the lesson's first page, the performer idle.
    void restart()
    {
        play.input().setReadHook(nullptr);
        play.tap(SDL_SCANCODE_R);
        ASSERT_EQ(0, player().getGameStarted());
    }
    std::string feedback(int line) const
    {
        const char* text = TutorialGUI::instance()->m_feedbackLines[line].getText();
        return text ? text : "";
    }

    AppStateTutorial& state() { return *AppStateTutorial::instance(); }
    Player& player() { return state().getPlayer(); }
    DataRecording& rec() { return *DataRecording::instance(); }

    PlaySession play;
    Performer performer;
};

struct LessonPlay {
    unsigned lesson;
    std::vector<Performer::Move> moves;
    const char* passed;  // the first feedback line of the pass
};

std::vector<LessonPlay> lessonPlays()
{
    return {
        {0, {Performer::push(), Performer::push()}, "That was easy right?!"},
        {1, {Performer::ollie(), Performer::ollie()}, "Awesome! You nailed the Basic Tricks"},
        // Frontside and backside shove-its: down-left, down-right.
        {2, {Performer::flip({DOWN, LEFT}), Performer::flip({DOWN, RIGHT})}, "Tight! You've learned how to Trick!"},
        {3, {Performer::grind(RIGHT), Performer::grind(LEFT)}, "Gnarly!"},
        // Down the stairs' handrails and ledges: the stick held from higher up.
        {4, {Performer::grind(RIGHT, 140.0f), Performer::grind(UP, 140.0f)}, "Rail Master!"},
        // Ollie, grind, locked, a heelflip off the rail, grind, locked.
        {5, {Performer::railToRail(RIGHT), Performer::railToRail(RIGHT)}, "Combotastic!"},
        {6, {Performer::grind(RIGHT)}, "Now that you've perfected Grinds,"},
        // Ollies with the left shoulder held at the release: 180 ollies.
        {7, {Performer::ollie(SHOULDER_L, 3), Performer::ollie(SHOULDER_L, 3)}, "Smashingtons! Spins boost your"},
    };
}

class LessonPassTest : public TutorialLessonsTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LessonPassTest, TheLessonsMovesPassItAndThePassIsSavedAtItsOffset)
{
    const LessonPlay lesson = lessonPlays()[GetParam()];
    startLesson(lesson.lesson);
    for (const Performer::Move& m : lesson.moves)
        performer.add(m);
    play.removeSave();
    EXPECT_EQ(AppStateTutorial::REPORT_PASS, ride());
    EXPECT_EQ((int)lesson.moves.size(), performer.done());
    EXPECT_EQ(1, rec().m_tutorialLessonPassed[lesson.lesson]);
    for (unsigned other = 0; other < 8; ++other)
        EXPECT_EQ(other == lesson.lesson ? 1 : 0, play.saveWord(LESSON_PASSED + 4 * other)) << other;
    EXPECT_EQ(lesson.passed, feedback(0));
    EXPECT_EQ(0u, state().getAttempts());
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonPassTest, ::testing::Range(0u, 8u));

struct FailedAttempt {
    const char* what;
    std::vector<Performer::Move> moves;
    AppStateTutorial::Report report;
    const char* line0;  // the first feedback line
    int sloppy;
};

// Lesson 1 (two clean landings) missed and crashed in turn, then passed.
TEST_F(TutorialLessonsTest, EachMissOrCrashIsReportedWithItsFeedbackAndCountedUntilThePass)
{
    const std::vector<FailedAttempt> attempts = {
        {"one landing to the finish", {Performer::ollie()}, AppStateTutorial::REPORT_FAIL,
         "Too many Sloppy Landings !!!", 0},
        {"a landing without the press", {Performer::unpressedOllie(), Performer::ollie()},
         AppStateTutorial::REPORT_FAIL, "Too many Sloppy Landings!!!", 1},
        // The shoulder held on chains spins until one is still turning at
        // touchdown.
        {"a spin at touchdown", {Performer::ollie(SHOULDER_L, 120)}, AppStateTutorial::REPORT_CRASH,
         "Make sure you've finished", 0},
    };
    startLesson(1);
    play.removeSave();
    for (size_t i = 0; i < attempts.size(); ++i) {
        const FailedAttempt& a = attempts[i];
        for (const Performer::Move& m : a.moves)
            performer.add(m);
        EXPECT_EQ(a.report, ride()) << a.what;
        EXPECT_TRUE(performer.idle()) << a.what;
        EXPECT_EQ(a.line0, feedback(0)) << a.what;
        EXPECT_EQ(a.sloppy, state().getSloppyLanding()) << a.what;
        EXPECT_EQ(i + 1, state().getAttempts()) << a.what;
        EXPECT_EQ(0, rec().m_tutorialLessonPassed[1]) << a.what;
        EXPECT_FALSE(play.saveExists()) << a.what;
        restart();
        PlaySession::fire(&TutorialGUI::instance()->m_skipButton);
        play.frames(1);
        ASSERT_EQ(1, player().getGameStarted());
        Autopilot::perform(play.input(), performer, player());
    }
    performer.add(Performer::ollie());
    performer.add(Performer::ollie());
    EXPECT_EQ(AppStateTutorial::REPORT_PASS, ride());
    EXPECT_EQ(0u, state().getAttempts());
    EXPECT_EQ(1, play.saveWord(LESSON_PASSED + 4));
}

struct LessonMiss {
    unsigned lesson;
    std::vector<Performer::Move> moves;
    const char* line0;
};

std::vector<LessonMiss> lessonMisses()
{
    return {
        {2, {Performer::ollie(), Performer::flip({DOWN, LEFT})}, "You DO NOT need to LAUNCH"},
        {3, {Performer::grind(RIGHT)}, "Lets try a few more!"},
        // 180 ollies without the shoulder are plain ollies.
        {7, {Performer::ollie(), Performer::ollie()}, "Make sure you're Holding"},
    };
}

class LessonMissTest : public TutorialLessonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LessonMissTest, TooFewOfTheLessonsMovesFailItAtTheFinish)
{
    const LessonMiss miss = lessonMisses()[(size_t)GetParam()];
    startLesson(miss.lesson);
    for (const Performer::Move& m : miss.moves)
        performer.add(m);
    play.removeSave();
    EXPECT_EQ(AppStateTutorial::REPORT_FAIL, ride());
    EXPECT_TRUE(performer.idle());
    EXPECT_EQ(miss.line0, feedback(0));
    EXPECT_EQ(1u, state().getAttempts());
    EXPECT_FALSE(play.saveExists());
}

INSTANTIATE_TEST_SUITE_P(Misses, LessonMissTest, ::testing::Range(0, 3));

}  // namespace
