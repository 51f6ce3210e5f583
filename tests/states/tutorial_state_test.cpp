// The tutorial state through the real frame loop: the eight lessons passed
// and failed, their reports and feedback, the attempt count, the instruction
// pages, the hints at their triggers and the triggers' ownership.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame_probe.h"
#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "hud/TutorialGUI.h"
#include "states/AppStateTutorial.h"
#include "ui/TextElement.h"
#include "world/GameEntity.h"
#include "world/HintTriggers.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// Plays lessons by writing scripted events into the run record instead of steering the skater. A
// script is a list of steps; runAttempt hands it to a probe entity placed behind the skater in the
// world list, which runs one step per frame until the state reports a pass, fail or crash. Tests
// therefore enter a lesson, skip to the attempt, run a script and then compare report, feedback,
// attempt count and save. Between attempts the lesson must be restarted, because a report still
// standing would end the next run at once.
const unsigned LESSON_PASSED = 2812;  // int[8] in the save

// A lesson's script writes into the run record after the skater, as the
// skater's own moves would have, one step per frame.
typedef std::function<void(DataRecording&)> Step;
// Fills a frame without an event, so that two events in a script reach the state in separate
// frames.
const Step idle = [](DataRecording&) {};

// Trick and grade are captured by value, since the step runs long after this call has returned. In
// the scripts for lesson 1, grades 1 and 4 count towards the goal while grade 5 is the sloppy one.
Step landing(unsigned trick, unsigned grade)
{
    return [trick, grade](DataRecording& r) { r.m_landings.push_back({trick, grade}); };
}

// The combo's data and its end flag are written in the same step, so the state finds the data in
// place in the frame in which it sees the combo end.
Step comboEnd(std::function<void(DataRecording&)> more)
{
    return [more](DataRecording& r) {
        more(r);
        r.m_comboEnded = 1;
    };
}

// What meets each lesson's goal, frame by frame.
std::vector<Step> goalScript(unsigned lesson)
{
    switch (lesson) {
    case 0:
        return {[](DataRecording& r) { r.m_animations.push_back(3); }, idle,
                [](DataRecording& r) { r.m_animations.push_back(2); }, idle,
                [](DataRecording& r) { r.m_animations.push_back(3); }};
    case 1: return {landing(3, 1), idle, idle, landing(3, 4)};
    // Trick 1 sits between 6 and 10 here; the miss cases feed 1 and 4 without those two and expect
    // a fail.
    case 2: return {landing(6, 2), idle, landing(1, 1), idle, landing(10, 3)};
    case 3:
    case 4:
        // Lessons 3 and 4 share this script. The grind count is assigned, not added to: 1 at the
        // first combo's end and 2 at the second's.
        return {comboEnd([](DataRecording& r) {
                    r.m_grindCount = 1;
                    r.m_landings.push_back({40, 2});
                }),
                idle,
                comboEnd([](DataRecording& r) {
                    r.m_grindCount = 2;
                    r.m_landings.push_back({41, 1});
                })};
    case 5:
        // Two combos, of lengths 5 and 7, pass; a single one of length 3 is used as this lesson's
        // miss.
        return {comboEnd([](DataRecording& r) {
                    r.m_comboLengths.push_back(5);
                    r.m_landings.push_back({3, 1});
                }),
                idle,
                comboEnd([](DataRecording& r) {
                    r.m_comboLengths.push_back(7);
                    r.m_landings.push_back({3, 2});
                })};
    case 6: return {comboEnd([](DataRecording& r) { r.m_lockedGrindCount = 1; })};
    case 7:
        return {comboEnd([](DataRecording& r) {
                    r.m_animations.push_back(24);
                    r.m_landings.push_back({9, 1});
                }),
                idle,
                comboEnd([](DataRecording& r) {
                    r.m_animations.push_back(47);
                    r.m_landings.push_back({9, 3});
                })};
    }
    // A lesson number above 7 gets an empty script, so the attempt would run without any scripted
    // events.
    return {};
}

class TutorialStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(play.started()); }

    void enterLesson(unsigned lesson)
    {
        play.enter(AppStateManager::STATE_TUTORIAL, lesson);
        play.frames(2);
    }
    void skipToAttempt()
    {
        PlaySession::fire(&overlay().m_skipButton);
        play.frames(1);
        ASSERT_EQ(1, player().getGameStarted());
    }
    // Runs the script after the skater until the attempt's end is reported.
    AppStateTutorial::Report runAttempt(std::vector<Step> steps, int limit = 600)
    {
        size_t next = 0;
        // The closure holds its own copy of the steps and of the counter, which mutable lets it
        // advance. Assigning a new closure starts the next script at step 0, and the steps stay
        // valid after this function has returned.
        m_script.step = [steps, next]() mutable {
            // Once the script is used up the probe does nothing, while frames go on for the skater
            // to finish.
            if (next < steps.size())
                steps[next++](*DataRecording::instance());
        };
        // The skater is the last entry when an attempt begins, so pushing the probe to the back
        // makes its step run after the skater's update. This has to follow skipToAttempt, with the
        // attempt's world already in place.
        GameEntity::m_entityList.push_back(&m_script);
        // The limit turns an attempt that never ends into a returned REPORT_NONE, which fails the
        // caller's check instead of hanging the test.
        for (int i = 0; i < limit && state().getLastReport() == AppStateTutorial::REPORT_NONE; ++i)
            play.frames(1);
        return state().getLastReport();
    }
    void restartLesson()
    {
        play.tap(SDL_SCANCODE_R);
        ASSERT_EQ(0, player().getGameStarted());
    }
    std::string feedbackLine() const
    {
        // A null text becomes an empty string, because std::string must not be built from a null
        // pointer.
        const char* text = TutorialGUI::instance()->m_feedbackLines[0].getText();
        return text ? text : "";
    }
    std::string expectedFeedback(Lang::FeedbackType kind, unsigned row) const
    {
        const char* text = Lang::instance()->getTutFeedback(kind, row, 0);
        return text ? text : "";
    }

    AppStateTutorial& state() { return *AppStateTutorial::instance(); }
    Player& player() { return state().getPlayer(); }
    TutorialGUI& overlay() { return *TutorialGUI::instance(); }
    DataRecording& rec() { return *DataRecording::instance(); }

    PlaySession play;
    // A member rather than a local of runAttempt, since the world list still holds its address
    // after that function returns.
    TestSupport::FrameProbe m_script;
};

// Each lesson is its own case: a pass waits for the skater's whole finish.
class TutorialLessonTest : public TutorialStateTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TutorialLessonTest, PassesWhenItsGoalIsMetAndThePassIsSaved)
{
    const unsigned lesson = GetParam();
    enterLesson(lesson);
    skipToAttempt();
    // Removed before the attempt, so the word read below comes from a save written by this pass.
    play.removeSave();
    EXPECT_EQ(AppStateTutorial::REPORT_PASS, runAttempt(goalScript(lesson)));
    EXPECT_EQ(1, state().getGoalMet());
    EXPECT_EQ(1, rec().m_tutorialLessonPassed[lesson]);
    // The entries are four bytes apart: lesson 2, for example, is read at 2812 + 8 = 2820.
    EXPECT_EQ(1, play.saveWord(LESSON_PASSED + 4 * lesson));
    EXPECT_EQ(expectedFeedback(Lang::FEEDBACK_PASSED, lesson), feedbackLine());
    EXPECT_EQ(0u, state().getAttempts());
}

INSTANTIATE_TEST_SUITE_P(Lessons, TutorialLessonTest, ::testing::Range(0u, 8u));

struct MissCase {
    unsigned lesson;
    std::vector<Step> steps;
    // Selects the expected feedback table and also tells whether a sloppy landing must have been
    // counted.
    Lang::FeedbackType kind;
};

std::vector<MissCase> missCases()
{
    // Lesson 1 appears twice: one good landing is simply too few, while a grade 5 landing followed
    // by a good one brings the sloppy feedback. Lesson 2 gets two landings that do not complete
    // it, and lesson 5 a combo that is too short.
    return {
        {1, {landing(3, 1)}, Lang::FEEDBACK_FAILED},
        {1, {landing(3, 5), idle, landing(3, 1)}, Lang::FEEDBACK_FAILED_SLOPPY},
        {2, {landing(1, 1), idle, landing(4, 2)}, Lang::FEEDBACK_FAILED},
        {5,
         {comboEnd([](DataRecording& r) {
             r.m_comboLengths.push_back(3);
             r.m_landings.push_back({3, 1});
         })},
         Lang::FEEDBACK_FAILED},
    };
}

class TutorialMissTest : public TutorialStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialMissTest, AMissedGoalFailsWithTheFeedbackOfHowItWasMissed)
{
    // A copy that can be changed, because the finishing step is appended to its script below.
    MissCase c = missCases()[(size_t)GetParam()];
    enterLesson(c.lesson);
    skipToAttempt();
    // The course's finish reached without the goal.
    c.steps.push_back([this](DataRecording&) { player().setFinishedLevel(1); });
    play.removeSave();
    EXPECT_EQ(AppStateTutorial::REPORT_FAIL, runAttempt(c.steps));
    // Compares two truth values: the sloppy count must be 1 in the sloppy case and something other
    // than 1 in the rest.
    EXPECT_EQ(c.kind == Lang::FEEDBACK_FAILED_SLOPPY, state().getSloppyLanding() == 1);
    EXPECT_EQ(expectedFeedback(c.kind, c.lesson), feedbackLine());
    EXPECT_EQ(0, rec().m_tutorialLessonPassed[c.lesson]);
    EXPECT_FALSE(play.saveExists());
    EXPECT_EQ(1u, state().getAttempts());
}

// The parameter is an index into missCases and the range excludes its end, so the 4 must grow
// along with that list.
INSTANTIATE_TEST_SUITE_P(Misses, TutorialMissTest, ::testing::Range(0, 4));

TEST_F(TutorialStateTest, ACrashIsReportedWithTheTipOfTheSkatersLastState)
{
    enterLesson(3);
    skipToAttempt();
    play.frames(40);
    // Read before the crash step runs, because the feedback row depends on what the skater was
    // doing up to then and the crash may change the state.
    const int before = player().getCurrentState();
    EXPECT_EQ(AppStateTutorial::REPORT_CRASH, runAttempt({[this](DataRecording&) { player().m_isDead = 1; }}));
    EXPECT_EQ(expectedFeedback(Lang::FEEDBACK_CRASHED, TutorialGUI::crashRow(before)), feedbackLine());
    EXPECT_EQ(1u, state().getAttempts());
}

TEST_F(TutorialStateTest, EveryFailedAttemptCountsAndSkippingIsOfferedAboveFive)
{
    enterLesson(1);
    // Missed goals count too (see the misses); crashes end at once.
    const Step crash = [this](DataRecording&) { player().m_isDead = 1; };
    // Six rounds cross the limit: the button stays hidden after attempts 1 to 5 and appears after
    // the sixth, as 6 > 5.
    for (unsigned attempt = 1; attempt <= 6; ++attempt) {
        skipToAttempt();
        ASSERT_EQ(AppStateTutorial::REPORT_CRASH, runAttempt({crash}));
        EXPECT_EQ(attempt, state().getAttempts());
        EXPECT_EQ(attempt > 5 ? 1 : 0, overlay().m_nextLessonButton.getIsVisible()) << attempt;
        // Restarting also clears the last report; otherwise the next runAttempt would return the
        // old crash without running a frame.
        restartLesson();
        // The restart keeps the count and shows the lesson's first page again.
        EXPECT_EQ(attempt, state().getAttempts());
        EXPECT_EQ(2, state().getPage());
    }
    // A pass sets the count back.
    skipToAttempt();
    ASSERT_EQ(AppStateTutorial::REPORT_PASS, runAttempt(goalScript(1)));
    EXPECT_EQ(0u, state().getAttempts());
}

TEST_F(TutorialStateTest, NextWalksTheLessonsPagesThenStartsTheAttempt)
{
    enterLesson(1);  // pages 2 to 5
    // Lesson 1 opens on page 2, so three presses reach page 5 and the fourth starts the run
    // instead of turning a page.
    std::vector<int> pages{state().getPage()};
    for (int i = 0; i < 3; ++i) {
        PlaySession::fire(&overlay().m_nextButton);
        play.frames(1);
        pages.push_back(state().getPage());
        EXPECT_EQ(0, player().getGameStarted());
    }
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), pages);
    PlaySession::fire(&overlay().m_nextButton);
    play.frames(1);
    EXPECT_EQ(1, player().getGameStarted());
    // During the attempt "next" does nothing.
    PlaySession::fire(&overlay().m_nextButton);
    play.frames(1);
    EXPECT_EQ(5, state().getPage());
    EXPECT_EQ(1, player().getGameStarted());
}

TEST_F(TutorialStateTest, ALessonNumberPastTheLastShowsTheLastLessonsPages)
{
    enterLesson(9);
    // Lesson 9 is beyond the last one, 7, so the page and the pages left are those of lesson 7.
    EXPECT_EQ(23, state().getPage());
    EXPECT_EQ(3, state().getPagesLeft());
}

TEST_F(TutorialStateTest, TheCoursesTriggersAreOwnedByTheStateAndFreedWithIt)
{
    const int baseline = GameEntity::getLiveCount();
    enterLesson(1);
    skipToAttempt();
    const LevelInfo* info = LevelPlayed::instance()->getLevelInfo();
    ASSERT_NE(nullptr, info);
    // Each level entity has a slot in level order, null where it is no trigger, followed by the
    // two hints and the skater: hence the 3. With 10 entities the list would hold 13 entries.
    ASSERT_EQ(info->m_entities.size() + 3, GameEntity::m_entityList.size());
    int triggers = 0;
    for (size_t i = 0; i < info->m_entities.size(); ++i) {
        const LevelInfo::LevelEntity& e = info->m_entities[i];
        GameEntity* listed = GameEntity::m_entityList[i];
        // Types 7 to 18, both included, become triggers. Their box is 100 high and they sit 174
        // below the level's y, so a y of 100 gives 274.
        if (e.type >= 7 && e.type <= 18) {
            ASSERT_NE(nullptr, listed);
            EXPECT_EQ(e.type, listed->getEntityType());
            EXPECT_EQ(100, listed->m_colBoxH);
            EXPECT_EQ((float)e.y + 174.0f, listed->m_posY);
            ++triggers;
        } else {
            EXPECT_EQ(nullptr, listed);
        }
    }
    // Keeps the loop from passing on a course without a single trigger.
    EXPECT_GT(triggers, 0);
    EXPECT_EQ(&state().getHint2(), GameEntity::m_entityList[info->m_entities.size()]);
    EXPECT_EQ(&state().getHint1(), GameEntity::m_entityList[info->m_entities.size() + 1]);
    EXPECT_EQ(&player(), GameEntity::m_entityList.back());
    // Only the triggers raise the count; the hints and the skater are members of the state and
    // were already part of the baseline.
    EXPECT_EQ(baseline + triggers, GameEntity::getLiveCount());
    // A new attempt replaces them; leaving frees them.
    restartLesson();
    skipToAttempt();
    // Had the first attempt's triggers not been freed, the count would stand at the baseline plus
    // twice their number.
    EXPECT_EQ(baseline + triggers, GameEntity::getLiveCount());
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    play.frames(1);
    EXPECT_EQ(baseline, GameEntity::getLiveCount());
    EXPECT_TRUE(GameEntity::m_entityList.empty());
}

}  // namespace
