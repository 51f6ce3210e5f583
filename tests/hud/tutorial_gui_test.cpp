// The tutorial overlay over our own package: pages with their pictures and
// captions, the three outcome panels, the next-lesson journeys, the reset
// button that only works where it is seen, and no leaked page buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hud_fixture.h"
#include "hud/TutorialGUI.h"
#include "ui/PopUpManager.h"
#include "zx/input_manager_impl.h"
#include "zx/touch_manager.h"

using namespace MyPsVitaGame;
using TestSupport::HudTest;

namespace {

// Drives the tutorial overlay directly, without playing a run: each test puts it in a state by
// calling its page or outcome methods, then reads its elements, the active state and menu, and the
// recorded data. Buttons are worked in two ways: by real mouse input through the frame loop, or by
// writing the fired state and calling the overlay's update. The fixture selects lesson 1 and
// activates the tutorial state before it fetches the overlay. Tests that loop over cases share one
// overlay and one record, so they set again what an earlier case may have changed.
class TutorialTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        level->setCurrentLevel(1);
        AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
        overlay = TutorialGUI::instance();
        ASSERT_NE(nullptr, overlay);
    }

    // A real frame (input and touch update), then the overlay's own frame.
    void overlayFrames(int n)
    {
        // The state is checked again in each pass, because a frame or an update may leave the
        // tutorial; from then on only the harness frames run and the overlay is left alone.
        for (int i = 0; i < n; ++i) {
            harness.frames(1);
            if (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_TUTORIAL)
                overlay->onUpdate();
        }
    }
    // Click at a canvas point: the mouse is given in window pixels.
    void click(int cx, int cy)
    {
        // Converts two window points to canvas points and inverts the straight line between them.
        // If window 0 maps to canvas 0 and window 1000 to canvas 2000, canvas 280 gives 280 * 1000
        // / 2000 = window 140. This needs a linear mapping on each axis.
        float ax, ay, bx, by;
        Zx::InputManagerImpl::windowToCanvas(0, 0, &ax, &ay);
        Zx::InputManagerImpl::windowToCanvas(1000, 1000, &bx, &by);
        const int x = (int)std::lround((cx - ax) * 1000.0f / (bx - ax));
        const int y = (int)std::lround((cy - ay) * 1000.0f / (by - ay));
        // The pointer first arrives with the button up, so the following press is a change at the
        // target point. The press is held for two frames and then released, with a frame to take
        // the release in.
        harness.input().setMouse(x, y, 0);
        overlayFrames(1);
        harness.input().setMouse(x, y, 1);
        overlayFrames(2);
        harness.input().setMouse(x, y, 0);
        overlayFrames(1);
    }

    TutorialGUI* overlay = nullptr;
};

// The cast is unchecked: every child of the picture must be a text element with a non-null text.
std::vector<std::string> captions(ImageElement& picture)
{
    std::vector<std::string> out;
    for (Element* e : picture.m_children)
        out.push_back(static_cast<TextElement*>(e)->getText());
    return out;
}

}  // namespace

TEST_F(TutorialTest, PagesShowTheirPictureAndCaptions)
{
    // A page without texts leaves firstX and firstY unread.
    struct Case {
        unsigned page;
        std::vector<std::string> texts;
        float firstX, firstY;
    } cases[] = {{0, {}, 0, 0},
                 {3, {"LET GO!"}, 165, 10},
                 {4, {"SLOPPY", "PERFECT"}, 85, 65},
                 {11, {"LAUNCH", "TRICK", "HOLD!"}, 55, 70},
                 {20, {"OK", "PERFECT", "HOLD!"}, 85, 70},
                 {22, {"NOSEGRIND"}, 265, 12},
                 {26, {"BACKSIDE 180"}, 260, 12}};
    for (const Case& c : cases) {
        overlay->setInstructionText(c.page);
        // The whole list is compared, so a caption left over from the previous page fails too:
        // page 3 leaves one, and page 4 must then show exactly two.
        EXPECT_EQ(c.texts, captions(overlay->m_picture)) << c.page;
        if (!c.texts.empty()) {
            EXPECT_EQ(c.firstX, overlay->m_picture.getChildAt(0)->m_x) << c.page;
            EXPECT_EQ(c.firstY, overlay->m_picture.getChildAt(0)->m_y) << c.page;
        }
        EXPECT_EQ(4, overlay->m_instructionLines.getChildCount());
        EXPECT_EQ("The Basics", text(overlay->m_title));
    }
    // Page 11's "HOLD!" stands partly above the picture without a controller.
    overlay->setInstructionText(11);
    EXPECT_EQ(365.0f, overlay->m_picture.getChildAt(2)->m_x);
    EXPECT_EQ(-5.0f, overlay->m_picture.getChildAt(2)->m_y);
    // A plate is 10 pixels wider than its caption.
    overlay->setInstructionText(4);
    TextElement* plate = static_cast<TextElement*>(overlay->m_picture.getChildAt(0));
    EXPECT_EQ(plate->getTextWidth() + 10.0f, plate->m_width);
    EXPECT_EQ(&overlay->m_imageFail, plate->m_pBackground);
}

TEST_F(TutorialTest, OutcomesShowTheirPanelAndNavigation)
{
    // Failures with 5 and 6 attempts stand on both sides of the limit for the next-lesson button;
    // a pass shows it even with 0.
    struct Case {
        const char* name;
        int kind;  // 0 pass, 1 fail, 2 fail sloppy, 3 crash
        unsigned attempts;
        const char* result;
        const char* current;
        int nextShown;
    } cases[] = {{"pass", 0, 0, "PASS", "next", 1},       {"fail", 1, 5, "FAIL", "reset", 0},
                 {"fail, many tries", 1, 6, "FAIL", "reset", 1}, {"sloppy", 2, 1, "FAIL", "reset", 0},
                 {"crash", 3, 9, "FAIL", "reset", 1}};
    for (const Case& c : cases) {
        // Each outcome starts from a reset overlay with a run under way, so the panel and
        // highlight of the previous case don't carry over.
        overlay->onReset();
        overlay->onStartRun();
        switch (c.kind) {
        case 0: overlay->onGoalAchieved(); break;
        case 1: overlay->onGoalFailed(0, c.attempts); break;
        case 2: overlay->onGoalFailed(1, c.attempts); break;
        default: overlay->onPlayerCrashed(4, c.attempts); break;
        }
        EXPECT_EQ(c.result, text(overlay->m_resultText)) << c.name;
        EXPECT_EQ(c.current, overlay->m_navigation.getHighlightedElementName()) << c.name;
        EXPECT_EQ(c.nextShown, overlay->m_nextLessonButton.getIsVisible()) << c.name;
        EXPECT_EQ(c.kind == 0 ? 1 : 0, overlay->getGoalReached()) << c.name;
        EXPECT_EQ(1, overlay->m_feedbackPanel.getIsVisible());
        // Without the next-lesson button, right of "reset" leads nowhere.
        overlay->m_navigation.setCurrentElement("reset");
        overlay->m_navigation.navigateRight();
        EXPECT_EQ(c.nextShown ? "next" : "reset", overlay->m_navigation.getHighlightedElementName()) << c.name;
    }
    // The crash row follows the skater's state before the crash.
    EXPECT_EQ(0u, TutorialGUI::crashRow(2));
    EXPECT_EQ(5u, TutorialGUI::crashRow(17));
    EXPECT_EQ(6u, TutorialGUI::crashRow(16));
    EXPECT_EQ(7u, TutorialGUI::crashRow(19));
    EXPECT_EQ(4u, TutorialGUI::crashRow(11));
}

TEST_F(TutorialTest, ResetButtonReactsOnlyOnTheFeedbackFace)
{
    overlay->onReset();
    overlay->setInstructionText(2);
    // The reset button's place on the canvas: panel (480, 272) centred
    // 450 x 300, frame (225, 151) centred 420 x 270, button at (15, 170).
    const int x = 480 - 225 + 225 - 210 + 15 + 40;
    const int y = 272 - 150 + 151 - 135 + 170 + 40;
    click(x, y);
    EXPECT_NE(Button::STATE_FIRED, overlay->m_resetButton.m_state);
    overlay->onStartRun();
    click(x, y);
    EXPECT_NE(Button::STATE_FIRED, overlay->m_resetButton.m_state);
    overlay->onGoalFailed(0, 1);
    // The same point now fires the button, which shows that the two earlier clicks were on target
    // and were ignored because of the face shown.
    click(x, y);
    EXPECT_EQ(Button::STATE_FIRED, overlay->m_resetButton.m_state);
}

TEST_F(TutorialTest, NextLessonLeadsOnOrBackToTheMenus)
{
    // Lesson 6 depends on the record: with level 1 not completed it leads to the level selection,
    // with a pop-up only if the help was not shown yet; with level 1 completed it goes on to
    // lesson 7. Lesson 7 ends in the tutorial menu.
    struct Case {
        unsigned lesson;
        int levelOneDone;
        int helpShown;
        AppStateManager::AppStates state;
        MenuManager::MenuId menu;
        bool popUp;
    } cases[] = {{2, 0, 0, AppStateManager::STATE_TUTORIAL, MenuManager::MENU_NONE, false},
                 {6, 0, 0, AppStateManager::STATE_MENU, MenuManager::MENU_SELECT, true},
                 {6, 0, 1, AppStateManager::STATE_MENU, MenuManager::MENU_SELECT, false},
                 {6, 1, 0, AppStateManager::STATE_TUTORIAL, MenuManager::MENU_NONE, false},
                 {7, 1, 0, AppStateManager::STATE_MENU, MenuManager::MENU_TUTORIAL, false}};
    for (const Case& c : cases) {
        level->setCurrentLevel(c.lesson);
        AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
        // Empties the pop-ups, since one left by an earlier case would count in the check below.
        PopUpManager::instance()->onReset();
        rec->m_levelCompleted[1] = c.levelOneDone;
        rec->m_helpShown[0] = c.helpShown;
        overlay->onGoalAchieved();
        // The fired state is written by hand and handled by a direct update, with no harness frame
        // between that could change it.
        overlay->m_nextLessonButton.m_state = Button::STATE_FIRED;
        overlay->onUpdate();
        EXPECT_EQ((int)c.state, AppStateManager::getActiveStateIndex()) << c.lesson;
        if (c.menu != MenuManager::MENU_NONE) {
            EXPECT_EQ(c.menu, MenuManager::getActiveMenuId()) << c.lesson;
        }
        // The sum is taken before the comparison, so a pop-up counts whether it is still queued or
        // already showing.
        EXPECT_EQ(c.popUp, PopUpManager::instance()->getQueueSize() + PopUpManager::instance()->isShowing() > 0)
            << c.lesson;
        // Where a pop-up is expected its help flag must now be set; in the other cases this holds
        // whatever the flag is.
        EXPECT_EQ(1, rec->m_helpShown[0] || !c.popUp);
        // The lesson advances even when the journey ends in a menu: 7 becomes 8.
        EXPECT_EQ(c.lesson + 1, level->getCurrentLevel());
    }
}

TEST_F(TutorialTest, BackRecordsAPassedLessonOnly)
{
    // The loop value is both the choice of outcome and the expected record: 0 after a failure, 1
    // after a pass.
    for (int passed = 0; passed < 2; ++passed) {
        level->setCurrentLevel(3);
        AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
        // Cleared in each round, so the value read at the end comes from this round alone.
        rec->m_tutorialLessonPassed[3] = 0;
        if (passed)
            overlay->onGoalAchieved();
        else
            overlay->onGoalFailed(0, 1);
        overlay->m_pBackButton->m_state = Button::STATE_FIRED;
        overlay->onUpdate();
        EXPECT_EQ(passed, rec->m_tutorialLessonPassed[3]);
        EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    }
}

TEST_F(TutorialTest, PageButtonsAreReleasedWithTheOverlay)
{
    // The fixture's overlay goes first, so the baseline count holds none of its elements. Counted
    // with it alive, the total after the last shutdown would not be comparable.
    TutorialGUI::shutdown();
    const int live = Element::getLiveCount();
    ASSERT_EQ(1, TutorialGUI::initialize());
    // Goes through the 27 pages on the new instance, as the fixture's pointer was fetched before
    // the shutdown. Elements a page change failed to release would leave the final count above the
    // baseline.
    for (unsigned page = 0; page < 27; ++page)
        TutorialGUI::instance()->setInstructionText(page);
    TutorialGUI::shutdown();
    EXPECT_EQ(live, Element::getLiveCount());
}
