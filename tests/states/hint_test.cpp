// Tutorial hints through the real frame loop: the icon sheet of the input
// device, and what each trigger type shows or hides.
#include <gtest/gtest.h>

#include <string>

#include "frame_probe.h"
#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "hud/TutorialGUI.h"
#include "states/AppStateTutorial.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// Tests start a lesson, report a trigger with touch(), and read the two hints after the frame that
// handled it. Everything goes through the frame loop, so a change shows after the next frames()
// call.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(play.started()); }

    void startLesson(unsigned lesson)
    {
        play.enter(AppStateManager::STATE_TUTORIAL, lesson);
        play.frames(1);
        // Skipping the tutorial screen is what starts the run; without it the player's game would
        // not count as started.
        PlaySession::fire(&TutorialGUI::instance()->m_skipButton);
        play.frames(1);
        ASSERT_EQ(1, state().getPlayer().getGameStarted());
    }
    // The skater touched a trigger of this type; the next frame's hint logic reads it.
    void touch(int type)
    {
        state().getPlayer().setColidedWith(type);
        play.frames(1);
    }
    static std::string text(Hint& hint, unsigned i)
    {
        // The cast gives null for a missing child or one that is not a text. The result is then an
        // empty string, so a wrong hint fails the comparison and does not crash the test.
        TextElement* t = dynamic_cast<TextElement*>(hint.m_textHolder.getChildAt(i));
        return t && t->getText() ? t->getText() : "";
    }
    static std::string lang(int id) { return Lang::instance()->get(id); }

    AppStateTutorial& state() { return *AppStateTutorial::instance(); }
    Hint& hint1() { return state().getHint1(); }
    Hint& hint2() { return state().getHint2(); }

    PlaySession play;
};

TEST_F(HintTest, TheIconsComeFromTheSheetOfTheInputDevice)
{
    struct Case {
        const char* controller;  // null: keyboard only
        unsigned sheet;
    } cases[] = {{nullptr, 109}, {"Xbox 360 Controller", 92}, {"PS4 Controller", 74}};
    for (const Case& c : cases) {
        if (c.controller)
            play.input().plugController(c.controller);
        else
            play.input().unplugController();
        // Changing the fake device is not enough: the game learns of it from the event, and needs
        // a frame to handle it before the lesson picks its sheet.
        TestSupport::FrameHarness::pushEvent(c.controller ? SDL_JOYDEVICEADDED : SDL_JOYDEVICEREMOVED);
        play.frames(1);
        startLesson(3);
        EXPECT_EQ(GameData::instance()->getSpritesheet((GameData::Spritesheets)c.sheet), hint1().m_pSpritesheet)
            << c.sheet;
        EXPECT_EQ(hint1().m_pSpritesheet, hint2().m_pSpritesheet);
        // Going back to the menu makes the next round enter the lesson afresh, with the sheet
        // chosen again.
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        play.frames(1);
    }
}

TEST_F(HintTest, EachTriggerShowsItsCellAndTexts)
{
    struct Case {
        unsigned lesson;
        int trigger;
        int row, column;  // hint 1
        // Language ids of the texts; -1 in text1 means the hint has a single text.
        int text0, text1;
        bool hint2Shown;
    } cases[] = {
        {3, 12, 1, 0, 84, -1, false}, {3, 13, 0, 2, 84, -1, false}, {3, 14, 0, 1, 84, -1, false},
        {2, 8, 7, 2, 86, 87, false},  // hint 2 shows only in lesson 7
        {7, 8, 7, 2, 86, 87, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " trigger " << c.trigger);
        startLesson(c.lesson);
        touch(c.trigger);
        EXPECT_EQ(1, hint1().m_isShown);
        EXPECT_EQ(c.row, hint1().m_animRow);
        EXPECT_EQ(c.column, hint1().m_animCol);
        ASSERT_EQ(c.text1 < 0 ? 1 : 2, hint1().m_textHolder.getChildCount());
        EXPECT_EQ(lang(c.text0), text(hint1(), 0));
        if (c.text1 >= 0) {
            EXPECT_EQ(lang(c.text1), text(hint1(), 1));
        }
        EXPECT_EQ(c.hint2Shown ? 1 : 0, hint2().m_isShown);
        // The touch acts in its frame only.
        EXPECT_EQ(-1, state().getPlayer().getColidedWith());
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        play.frames(1);
    }
}

TEST_F(HintTest, TextsSitTenPixelsHigherWithoutAController)
{
    startLesson(7);
    touch(8);
    ASSERT_EQ(2, hint1().m_textHolder.getChildCount());
    // No controller is plugged in here. The two lines sit at -10 and 20, keeping 30 between them.
    EXPECT_EQ(-10.0f, hint1().m_textHolder.getChildAt(0)->m_y);
    EXPECT_EQ(20.0f, hint1().m_textHolder.getChildAt(1)->m_y);
    EXPECT_EQ(50.0f, hint1().m_textHolder.getChildAt(0)->m_x);
}

TEST_F(HintTest, AConditionThatDoesNotHoldHidesTheHint)
{
    startLesson(3);
    touch(12);
    ASSERT_EQ(1, hint1().m_isShown);
    // Trigger 11 wants a grinding skater; the skater rolls.
    touch(11);
    EXPECT_EQ(0, hint1().m_isShown);
    EXPECT_EQ(0, hint1().m_textHolder.getChildCount());
    // Trigger 10 leaves the hint as it was when the skater is not falling.
    touch(12);
    // The hint stays shown but its texts are gone: they are cleared on a touch even when the
    // trigger's condition fails. Trigger 11 above hides the hint as well.
    touch(10);
    EXPECT_EQ(1, hint1().m_isShown);
    EXPECT_EQ(0, hint1().m_textHolder.getChildCount());
}

TEST_F(HintTest, AComboEndHidesBothHints)
{
    startLesson(7);
    touch(8);
    ASSERT_EQ(1, hint1().m_isShown);
    ASSERT_EQ(1, hint2().m_isShown);
    TestSupport::FrameProbe probe;
    // The flag is raised from an entity during the frame, not before it, so the hints meet it in
    // the middle of the frame's updates.
    probe.step = [] { DataRecording::instance()->m_comboEnded = 1; };
    GameEntity::m_entityList.push_back(&probe);
    play.frames(1);
    // The probe is a local object, so its pointer must leave the entity list before the test
    // returns.
    GameEntity::m_entityList.pop_back();
    EXPECT_EQ(0, hint1().m_isShown);
    EXPECT_EQ(0, hint2().m_isShown);
}

TEST_F(HintTest, LessonZeroShowsThePushIconWhileTheSkaterMayPush)
{
    startLesson(0);
    play.frames(60);
    // Rolling on the course (not running, jumping on, pushing or in the air).
    const int s = state().getPlayer().getCurrentState();
    // The course decides which state the skater is in after 60 frames, so the expectation is
    // worked out from the state. In state 0, for example, mayPush is false and the hint must be
    // hidden.
    const bool mayPush = s != 0 && s != 1 && s != 3 && s != 5 && s != 6 && s != 8 && s != 10;
    EXPECT_EQ(mayPush ? 1 : 0, hint1().m_isShown) << s;
    if (mayPush) {
        EXPECT_EQ(6, hint1().m_animRow);
        EXPECT_EQ(1, hint1().m_animCol);
    }
    EXPECT_EQ(0, hint2().m_isShown);
}

}  // namespace
