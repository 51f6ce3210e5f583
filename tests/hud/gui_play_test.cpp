// Scripted runs through the real frame loop on our own package: a career
// run from its pre-run panel to the results screen with the pause menu on
// the way, the effect-volume preview, the daily panel opened directly, a
// tutorial lesson paged through to its pass, and where the spot prompt, the
// daily panel and the tutorial's panels lie on the canvas.

#include <gtest/gtest.h>

#include <string>

#include "play_session.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "hud/DailyGrindGUI.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "menus/MenuManager.h"
#include "states/AppStateGame.h"
#include "states/AppStateTutorial.h"
#include "ui/MenuNavigationManager.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;
using TestSupport::RecordingSound;

namespace {

// Counts the frames (one sound update each) and moves the effects slider
// once, from inside the preview's nested frames, when told to.
class PreviewProbe : public RecordingSound {
public:
    void update() override
    {
        RecordingSound::update();
        ++m_updates;
        if (m_moveAt > 0 && m_updates == m_moveAt)
            GUI::instance()->m_navigation.navigateDown();
    }
    int m_updates = 0;
    int m_moveAt = 0;
};

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(play.started());
        gui = GUI::instance();
        rec = DataRecording::instance();
    }
    void enterLevel(unsigned level)
    {
        play.enter(AppStateManager::STATE_GAME, level);
        play.frames(2);
    }
    Player& player() { return AppStateGame::instance()->getPlayer(); }

    PlaySession play;
    PreviewProbe sound;
    GUI* gui = nullptr;
    DataRecording* rec = nullptr;
};

}  // namespace

TEST_F(PlayTest, CareerRunFromThePanelToTheResults)
{
    enterLevel(1);
    EXPECT_EQ(1, gui->m_levelPanel.getIsVisible());
    EXPECT_EQ("start", gui->m_navigation.getHighlightedElementName());
    EXPECT_EQ(&gui->m_navigation, MenuNavigationManager::activeContext());

    // Return starts the run through the footer's focused "start".
    // The release fires the button; the state starts the run a frame later.
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(2);
    ASSERT_EQ(1, player().getGameStarted());
    EXPECT_EQ(0, rec->m_distance);
    EXPECT_STREQ("0m", gui->m_distanceValueText);
    play.frames(1);
    EXPECT_EQ(0, gui->m_levelPanel.getIsVisible());
    EXPECT_EQ(1, gui->m_scoreText.getIsVisible());
    EXPECT_EQ(1, gui->m_distanceText.getIsVisible());
    EXPECT_EQ(1, gui->m_bestScoreText.getIsVisible());
    EXPECT_EQ(1, gui->m_restartHintKeys.getIsVisible());

    // The skater rolls on: the distance counts in metres.
    play.frames(240);
    EXPECT_GT(rec->m_distance, 0);
    EXPECT_EQ(std::to_string(rec->m_distance) + "m", std::string(gui->m_distanceValueText));
    EXPECT_STREQ("0", gui->m_scoreShownText);

    // Escape opens the pause menu with "resume" focused; a second one closes it.
    play.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(1, gui->m_isPaused);
    EXPECT_EQ(1, gui->m_pauseOverlay.getIsVisible());
    EXPECT_EQ("resume", gui->m_navigation.getHighlightedElementName());
    play.tap(SDL_SCANCODE_UP);
    play.frames(1);
    EXPECT_EQ("main", gui->m_navigation.getHighlightedElementName());
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(0, gui->m_isPaused);
    EXPECT_EQ(0, gui->m_pauseOverlay.getIsVisible());

    // The skater dies: the results screen, "reset" focused, the score grows.
    player().m_isDead = 1;
    play.frames(1);
    ASSERT_EQ(1, gui->m_isEndScreenShown);
    EXPECT_EQ("reset", gui->m_navigation.getHighlightedElementName());
    EXPECT_EQ(1, gui->m_endScreen.getIsVisible());
    EXPECT_EQ(1, gui->m_levelButton.getIsVisible());
    EXPECT_EQ(1, gui->m_pFooterBackLevel->getIsVisible());
    play.frames(20);
    EXPECT_NEAR(80.0f, gui->m_scoreText.m_style.size, 0.01f);
    EXPECT_NEAR(880.0f, gui->m_scoreText.m_x, 0.01f);
    EXPECT_NEAR(90.0f, gui->m_scoreText.m_y, 0.01f);
    // Down from "reset" goes to the next-level button.
    play.tap(SDL_SCANCODE_DOWN);
    play.frames(1);
    EXPECT_EQ("next", gui->m_navigation.getHighlightedElementName());
}

TEST_F(PlayTest, EffectsSliderPlaysOnePreviewAtATime)
{
    enterLevel(1);
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(2);
    play.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(1, gui->m_isPaused);
    rec->setVolumeSFX(1.0f);
    gui->addPauseSliders();
    // resume -> tricks -> nexttrack -> music -> sfx
    for (int i = 0; i < 4; ++i) {
        play.tap(SDL_SCANCODE_RIGHT);
        play.frames(1);
    }
    ASSERT_EQ("sfx", gui->m_navigation.getHighlightedElementName());
    sound.clear();
    const int before = sound.m_updates;
    // A second step is made 10 frames into the preview.
    sound.m_moveAt = before + 10;
    play.tap(SDL_SCANCODE_DOWN);
    play.frames(2);
    EXPECT_NEAR(0.8f, rec->m_volumeSFX, 0.001f);
    int stops = 0;
    for (const RecordingSound::Call& c : sound.calls())
        stops += c.kind == RecordingSound::STOP && c.voice == 24;
    // One preview, lengthened by the second step: one second after it.
    EXPECT_EQ(1, stops);
    EXPECT_TRUE(sound.wasStarted(24));
    EXPECT_EQ(0, gui->isSfxPreviewRunning());
    const int nested = sound.m_updates - before;
    EXPECT_GE(nested, 10 + 60);
    EXPECT_LE(nested, 10 + 60 + 4);
}

TEST_F(PlayTest, DailyPanelOpensDirectlyFromItsLauncher)
{
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
    rec->m_helpShown[3] = 1;
    play.enter(AppStateManager::STATE_DAILY_GRIND, 1);
    play.frames(2);
    DailyGrindGUI* daily = DailyGrindGUI::instance();
    EXPECT_EQ(1, daily->m_panel.getIsVisible());
    EXPECT_EQ(1, daily->m_scoreColumn.getIsVisible());
    EXPECT_EQ(0, daily->m_oneChanceBox.getIsVisible());
    EXPECT_EQ(1, gui->m_footer.getIsVisible());
    EXPECT_EQ("practice", gui->m_navigation.getHighlightedElementName());
    // The panel's clock shows the time left to the daily reset.
    EXPECT_EQ(8u, std::string(daily->m_timeText.getText()).size());
}

TEST_F(PlayTest, TutorialLessonPagesThroughToAPass)
{
    MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 0);
    play.enter(AppStateManager::STATE_TUTORIAL, 0);
    play.frames(2);
    TutorialGUI* overlay = TutorialGUI::instance();
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(1, overlay->m_instructionPanel.getIsVisible());
    EXPECT_EQ(std::string("Pushing"), overlay->m_title.getText());
    EXPECT_EQ("next", overlay->m_navigation.getHighlightedElementName());
    // The first lesson has two pages; "next" on the second starts the attempt.
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(2);
    EXPECT_EQ(1, overlay->m_instructionPanel.getIsVisible());
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(2);
    EXPECT_EQ(0, overlay->m_instructionPanel.getIsVisible());
    EXPECT_EQ(0, overlay->m_feedbackPanel.getIsVisible());
    EXPECT_EQ(1, gui->m_restartHintKeys.getIsVisible());

    // Two pushes pass the lesson.
    for (int i = 0; i < 12 && !overlay->m_feedbackPanel.getIsVisible(); ++i) {
        play.tap(SDL_SCANCODE_DOWN);
        play.frames(40);
    }
    ASSERT_EQ(1, overlay->m_feedbackPanel.getIsVisible());
    EXPECT_EQ(std::string("PASS"), overlay->m_resultText.getText());
    EXPECT_EQ(1, overlay->m_nextLessonButton.getIsVisible());
    EXPECT_EQ("next", overlay->m_navigation.getHighlightedElementName());
    EXPECT_EQ(0, gui->m_restartHintKeys.getIsVisible());
}

namespace {

// An element's own area on the canvas, placed by its alignment.
ZxRect canvasArea(const Element& e)
{
    float x = e.m_x, y = e.m_y;
    e.getAlignedPos(x, y);
    return ZxRect{e.m_originX + x, e.m_originY + y, e.m_width, e.m_height};
}

void expectArea(const char* name, const Element& e, float x, float y, float w, float h)
{
    const ZxRect a = canvasArea(e);
    EXPECT_EQ(x, a.x) << name;
    EXPECT_EQ(y, a.y) << name;
    EXPECT_EQ(w, a.w) << name;
    EXPECT_EQ(h, a.h) << name;
}

}  // namespace

TEST_F(PlayTest, PanelsLieWhereTheLayoutPutsThemOnTheCanvas)
{
    // The spot prompt: its box centred on the screen, the key picture
    // centred 30 pixels inside the box's left edge.
    play.enter(AppStateManager::STATE_SPOTS, 1);
    play.frames(2);
    ASSERT_EQ(3, gui->m_spotStartPanel.getChildCount());
    const ZxRect box = canvasArea(*gui->m_spotStartPanel.getChildAt(0));
    EXPECT_EQ(480.0f, box.x + box.w / 2.0f);
    EXPECT_EQ(242.0f, box.y);
    EXPECT_EQ(60.0f, box.h);
    const ZxRect key = canvasArea(*gui->m_spotStartPanel.getChildAt(1));
    EXPECT_EQ(box.x + 30.0f, key.x + key.w / 2.0f);
    EXPECT_EQ(272.0f, key.y + key.h / 2.0f);

    // The daily panel, centred on (310, 317), its title 22 and 10 inside.
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
    rec->m_helpShown[3] = 1;
    play.enter(AppStateManager::STATE_DAILY_GRIND, 1);
    play.frames(2);
    DailyGrindGUI* daily = DailyGrindGUI::instance();
    expectArea("daily panel", daily->m_panel, 35, 200, 550, 234);
    EXPECT_EQ(57.0f, daily->m_title.m_originX + daily->m_title.m_x);
    EXPECT_EQ(210.0f, daily->m_title.m_originY + daily->m_title.m_y);
    EXPECT_EQ(35.0f + 25.0f, daily->m_scoreColumn.m_originX + daily->m_scoreColumn.m_x);
    EXPECT_EQ(35.0f + 275.0f, daily->m_winnersColumn.m_originX + daily->m_winnersColumn.m_x);

    // The tutorial's two panels, centred on the screen, and their buttons.
    MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 0);
    play.enter(AppStateManager::STATE_TUTORIAL, 1);
    play.frames(2);
    TutorialGUI* overlay = TutorialGUI::instance();
    expectArea("instruction panel", overlay->m_instructionPanel, 200, 37, 560, 470);
    expectArea("instruction frame", overlay->m_instructionFrame, 215, 52, 530, 440);
    expectArea("next", overlay->m_nextButton, 535, 417, 190, 60);
    expectArea("skip", overlay->m_skipButton, 235, 417, 190, 60);
    PlaySession::fire(&overlay->m_skipButton);
    play.frames(2);
    AppStateTutorial::instance()->getPlayer().m_isDead = 1;
    play.frames(3);
    ASSERT_EQ(1, overlay->m_feedbackPanel.getIsVisible());
    expectArea("feedback panel", overlay->m_feedbackPanel, 255, 122, 450, 300);
    expectArea("feedback frame", overlay->m_feedbackFrame, 270, 138, 420, 270);
    expectArea("reset", overlay->m_resetButton, 285, 308, 85, 85);
}
