// The interface as loading builds it over our own package: positions to the
// pixel, the footer row and its layout, the re-texting of a language change,
// and the live-element count over many runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_fixture.h"
#include "hud/DailyGrindGUI.h"
#include "ui/Element.h"
#include "ui/MenuNavigationManager.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"

using namespace MyPsVitaGame;
using TestSupport::HudTest;

namespace {

// Holds the finished interface tree against literal numbers, so an unintended move, resize or
// change of visibility fails by name. The fixture supplies the built interface as gui, and the
// tests read its members directly, some straight after the build and others after taking a mode
// through enter, onSpawn, onStartRun and onEndScreen. Further tests rebuild parts through
// onSetLanguage and check that texts, footer and navigation still belong together. Two measure
// totals instead of places: the quads drawn in a frame and the number of live elements after
// repeated runs. Each Placed row is the expected position, size and alignment of one element.
struct Placed {
    const char* name;
    Element* element;
    float x, y, w, h;
    int align;
};

// Canvas anchor of an element as its parents placed it (texts align
// themselves on it).
void canvasPos(Element* e, float& x, float& y)
{
    // The origin is what the parents contribute and m_x is the element's own offset, so the sum is
    // a canvas position before alignment is applied.
    x = e->m_x + e->m_originX;
    y = e->m_y + e->m_originY;
}

}  // namespace

// Positions and alignment are compared for each row, sizes just where the row gives them. The
// checks after the table depend on no run having been started, since they describe the state the
// build leaves.
TEST_F(HudTest, BuildPlacesTheTreeAsLaidOut)
{
    // A size of -1 means that the size is not part of the expectation. The banner's width of 0 is
    // a real expectation and is compared.
    const Placed table[] = {
        {"score", &gui->m_scoreText, 950, 45, -1, 24, 2},
        {"best score", &gui->m_bestScoreText, 950, 10, -1, 24, 2},
        {"distance", &gui->m_distanceText, 500, -50, -1, -1, 2},
        {"multiplier box", &gui->m_multiplierBox, -110, 544, 110, 80, 33},
        {"ticker row 0", &gui->m_tickerRows[0], 112, 544, 610, 80, 33},
        {"ticker row 1", &gui->m_tickerRows[1], 112, 544, 610, 80, 33},
        {"banner", &gui->m_challengeBanner, 960, 412, 0, 50, 1},
        {"level panel", &gui->m_levelPanel, 40, 40, 550, 400, 17},
        {"reset", &gui->m_resetButton, 20, 20, 190, 190, 17},
        {"next", &gui->m_nextButton, 20, 230, 85, 85, 17},
        {"level", &gui->m_levelButton, 20, 330, 85, 85, 17},
        {"final", &gui->m_finalButton, 20, 224, 85, 85, 17},
        {"restart", &gui->m_restartButton, 20, 20, 85, 85, 17},
        {"main", &gui->m_mainButton, 20, 224, 85, 85, 17},
        {"best combo panel", &gui->m_bestComboPanel, 600, 210, -1, -1, 17},
        {"rank panel", &gui->m_rankPanel, 550, 210, -1, -1, 17},
        {"leader panel", &gui->m_leaderPanel, 550, 280, -1, -1, 17},
        {"time left panel", &gui->m_timeLeftPanel, 550, 350, -1, -1, 17},
        {"completed list", &gui->m_completedChallengesList, 550, 280, -1, -1, 17},
        {"pause overlay", &gui->m_pauseOverlay, 0, 0, 960, 544, 17},
        {"restart hint", &gui->m_restartHintKeys, 0, 0, 150, 70, 17},
    };
    // The row's name goes into each message, because the loop would otherwise report the same
    // source line for all elements.
    for (const Placed& p : table) {
        EXPECT_EQ(p.x, p.element->m_x) << p.name;
        EXPECT_EQ(p.y, p.element->m_y) << p.name;
        if (p.w >= 0) {
            EXPECT_EQ(p.w, p.element->m_width) << p.name;
        }
        if (p.h >= 0) {
            EXPECT_EQ(p.h, p.element->m_height) << p.name;
        }
        EXPECT_EQ(p.align, p.element->m_align) << p.name;
    }
    // Visibility at the end of the build.
    EXPECT_EQ(0, gui->m_footer.getIsVisible());
    EXPECT_EQ(0, gui->m_scoreText.getIsVisible());
    EXPECT_EQ(0, gui->m_bestScoreText.getIsVisible());
    EXPECT_EQ(0, gui->m_landingBadge.getIsVisible());
    EXPECT_EQ(0, gui->m_spareResetButton.getIsVisible());
    EXPECT_EQ(Button::STATE_DISABLED, gui->m_nextButton.m_state);
    EXPECT_STREQ("0m", gui->m_distanceValueText);
    EXPECT_STREQ("COMBO X0", gui->m_bestComboLengthValueText);
    EXPECT_EQ(0, gui->m_completedChallengesList.getChildCount());
    // The captions lie right of their 85-pixel buttons and widen the hit area.
    EXPECT_EQ(100.0f, gui->m_levelCaption1.m_x);
    // The caption starts at x 100, beyond the 85-pixel picture, so a hit area wider than 100 must
    // reach into the caption.
    EXPECT_GT(gui->m_levelButton.m_hitRect.w, 100.0f);
    // A second initialize keeps the one interface as it is.
    gui->m_scoreText.m_x = 123.0f;
    // The odd value 123 acts as a marker: a second build would put the score back at 950 and the
    // last check would fail.
    EXPECT_EQ(1, GUI::initialize());
    EXPECT_EQ(gui, GUI::instance());
    EXPECT_EQ(123.0f, gui->m_scoreText.m_x);
}

// Sums of nested offsets are tested here, which the flat table of the build test cannot show.
TEST_F(HudTest, NestedPanelsTakeTheirPlaceOnTheResultsScreen)
{
    enter(AppStateManager::STATE_GAME, 3);
    gui->setTargetChallenges();
    gui->onSpawn();
    gui->onStartRun();
    gui->onEndScreen();
    float x, y;
    // Best combo panel (600, 210), its length box (230, 0), the text (10, 10).
    canvasPos(&gui->m_bestComboLengthText, x, y);
    // The panel's 600, the box's 230 and the text's 10 give 840; vertically 210, 0 and 10 give
    // 220.
    EXPECT_EQ(840.0f, x);
    EXPECT_EQ(220.0f, y);
    canvasPos(&gui->m_bestComboGradeText, x, y);
    EXPECT_EQ(840.0f, x);
    // The grade text shares the length text's x and lies 22 pixels lower, 242 against 220.
    EXPECT_EQ(242.0f, y);
    // Leader panel (550, 280) and its score text (10, -10).
    frames(1);
    canvasPos(&gui->m_rankNumberText, x, y);
    EXPECT_EQ(610.0f, x);
    EXPECT_EQ(210.0f, y);
}

// First the state after the build is checked, then the row is laid out again with three chosen
// buttons so that the expected positions can be computed.
TEST_F(HudTest, FooterIsBuiltWithMainHiddenAndLaysOutLeftToRight)
{
    // The main button is left out on purpose: it starts hidden and is the ninth child counted
    // below.
    Button* eight[] = {gui->m_pFooterPractice, gui->m_pFooterResume,      gui->m_pFooterStart,
                       gui->m_pFooterBack,     gui->m_pFooterBackLevel,   gui->m_pFooterLeaderboard,
                       gui->m_pFooterTricks,   gui->m_pFooterNextTrack};
    for (Button* b : eight) {
        EXPECT_EQ(1, b->getIsVisible());
        EXPECT_EQ(465.0f, b->m_y);
    }
    EXPECT_EQ(0, gui->m_pFooterMain->getIsVisible());
    EXPECT_EQ(9, gui->m_footer.getChildCount());
    // Offline on this platform: the leaderboard button is disabled.
    EXPECT_NE(0, NetworkManager::m_psnStatus);
    EXPECT_EQ(Button::STATE_DISABLED, gui->m_pFooterLeaderboard->m_state);

    for (Button* b : eight)
        b->hide();
    gui->m_pFooterStart->show(1);
    gui->m_pFooterLeaderboard->show(1);
    gui->m_pFooterTricks->show(1);
    // The positions below are read after this call, which lays out the row for the buttons now
    // shown.
    gui->sortAndRearrangeFooterButtons();
    Button* row[] = {gui->m_pFooterStart, gui->m_pFooterLeaderboard, gui->m_pFooterTricks};
    EXPECT_EQ(35.0f, row[0]->m_x);
    // Each button starts 35 pixels after the hit area of the one before, whose x is first cut to a
    // whole number. With a hit width of 100, the second button would start at 35 + 100 + 35 = 170.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ((float)(int)row[i - 1]->m_x + row[i - 1]->m_hitRect.w + 35.0f, row[i]->m_x) << i;
    // Hidden ones keep their place.
    EXPECT_EQ(35.0f, gui->m_pFooterPractice->m_x);
}

// Double drawing is found by counting quads: the footer's own count must equal what the whole
// interface loses when the footer's buttons are hidden.
TEST_F(HudTest, FooterButtonsAreDrawnOncePerFrame)
{
    enter(AppStateManager::STATE_SPOTS, 4);
    gui->onSpawn();
    ASSERT_EQ(1, gui->m_footer.getIsVisible());
    gui->m_spotStartPanel.hide();
    gui->m_distanceText.hide();
    gui->m_endScreenBackdrop.hide();
    if (DailyGrindGUI* daily = DailyGrindGUI::instance())
        daily->hide();
    Zx::Renderer* renderer = Zx::Renderer::instance();
    // Statistics are read after endFrame, as they describe the last finished frame. The draw
    // functions are plain pointers and cannot capture, so the interface is passed in as an
    // argument.
    auto quads = [renderer](void (*draw)(GUI*), GUI* g) {
        renderer->beginFrame();
        draw(g);
        renderer->endFrame();
        return renderer->getLastFrameStats().quads;
    };
    const unsigned footerAlone = quads([](GUI* g) { g->m_footer.onRender(); }, gui);
    // With no footer quads the final comparison could hold as 0 against 0 and prove nothing, so
    // the test stops here.
    ASSERT_GT(footerAlone, 0u);
    const unsigned everything = quads([](GUI* g) { g->onRender(); }, gui);
    // The same frame without the footer buttons: what is left is the rest.
    std::vector<Button*> shown;
    for (int i = 0; i < gui->m_footer.getChildCount(); ++i) {
        // The cast relies on the footer holding nothing but buttons.
        Button* b = static_cast<Button*>(gui->m_footer.getChildAt((unsigned)i));
        if (b->getIsVisible())
            shown.push_back(b);
        b->hide();
    }
    const unsigned rest = quads([](GUI* g) { g->onRender(); }, gui);
    // Just the buttons that were visible before are shown again, so the hidden ones stay hidden.
    for (Button* b : shown)
        b->show(1);
    // If the footer alone takes 12 quads and the whole frame 50, the rest must be 38. Drawn twice,
    // the footer would leave a difference of 24.
    EXPECT_EQ(footerAlone, everything - rest);
}

// The language is set first and onSetLanguage called after it. No frame is run in between, so the
// texts must be new as soon as the call returns.
TEST_F(HudTest, LanguageChangeRetextsTheTreeInThatFrame)
{
    enter(AppStateManager::STATE_GAME, 1);
    Lang::instance()->setLanguage(Lang::LOCALE_GERMAN);
    gui->onSetLanguage();
    struct Case {
        TextElement* element;
        const char* expected;
    } cases[] = {
        {&gui->m_bannerCompleteText, "GESCHAFFT"},
        {&gui->m_stageNameText, "Stadt"},
        {&gui->m_bestScoreLabel, "Bester Punktestand"},
        {&gui->m_distanceLabel, "Distanz"},
        {&gui->m_completedChallengesLabel, "Geschaffte Herausforderungen"},
        {&gui->m_rankLabel, "Dein aktueller Rang"},
        {&gui->m_scoreLabel, "Punkte"},
        {&gui->m_nextCaption1, "Weiter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected), text(*c.element));
    // German labels of the best score take more room.
    EXPECT_EQ(6, gui->m_bestScoreLabel.m_padX);
    // The second change shows that the wider German padding of 6 is taken back to 3 and does not
    // stick.
    Lang::instance()->setLanguage(Lang::LOCALE_FRENCH);
    gui->onSetLanguage();
    EXPECT_EQ(3, gui->m_bestScoreLabel.m_padX);
    EXPECT_EQ(std::string("Meilleur score"), text(gui->m_bestScoreLabel));
    // The footer is built anew at its build visibility.
    EXPECT_EQ(0, gui->m_pFooterMain->getIsVisible());
    EXPECT_EQ(1, gui->m_pFooterStart->getIsVisible());
}

// The first pass looks at the panel as built, the second at the panel after the language change
// that ends the first pass.
TEST_F(HudTest, KingPanelHoldsOneRankTextAndTheTimeLeftAfterALanguageChange)
{
    for (int pass = 0; pass < 2; ++pass) {
        int ranks = 0;
        int times = 0;
        bool rankIsTheMember = false;
        for (int i = 0; i < gui->m_kingPanel.getChildCount(); ++i) {
            Element* e = gui->m_kingPanel.getChildAt((unsigned)i);
            // The type is checked before the cast below, because the panel may hold children that
            // are not texts.
            if (e->m_elementType != 2)
                continue;
            const char* t = static_cast<TextElement*>(e)->getText();
            // The text can be null, and building a std::string from a null pointer is undefined,
            // so the pointer is tested first.
            if (t && std::string(t) == "#1") {
                ++ranks;
                rankIsTheMember = e == &gui->m_kingRankText;
                EXPECT_EQ(495.0f, e->m_x);
                EXPECT_EQ(370.0f, e->m_y);
            }
            if (t == NetworkManager::updateTime()) {
                ++times;
                EXPECT_EQ(480.0f, e->m_x);
                EXPECT_EQ(430.0f, e->m_y);
            }
        }
        // Exactly one is required: 0 would mean a lost text, and 2 a copy added on top of the old
        // one.
        EXPECT_EQ(1, ranks) << pass;
        EXPECT_TRUE(rankIsTheMember) << pass;
        EXPECT_EQ(1, times) << pass;
        gui->onSetLanguage();
    }
}

TEST_F(HudTest, FooterStillNavigatesAfterALanguageChange)
{
    enter(AppStateManager::STATE_GAME, 2);
    gui->setTargetChallenges();
    gui->onSpawn();
    ASSERT_GT(gui->m_navigation.getElementCount(), 0);
    gui->onSetLanguage();
    // The rebuilt footer's old buttons are gone from the navigation.
    EXPECT_EQ(0, gui->m_navigation.getElementCount());
    // A new spawn fills the emptied navigation again, now with the rebuilt buttons.
    gui->onSpawn();
    EXPECT_EQ("start", gui->m_navigation.getHighlightedElementName());
    // The name alone could still match an entry with an outdated pointer, so the object behind it
    // is compared too.
    EXPECT_EQ(gui->m_pFooterStart, gui->m_navigation.getHighlightedElement()->m_pObject);
    gui->m_navigation.navigateRight();
    EXPECT_EQ("back", gui->m_navigation.getHighlightedElementName());
    // Key down and key up make a full press, and the button turns to fired in its own update after
    // that.
    gui->m_navigation.keyDown();
    gui->m_navigation.keyUp();
    gui->m_pFooterBack->onUpdate();
    EXPECT_EQ(Button::STATE_FIRED, gui->m_pFooterBack->m_state);
}

TEST_F(HudTest, ThousandRunsLeaveTheLiveElementCountUnchanged)
{
    auto run = [this](AppStateManager::AppStates mode) {
        enter(mode, 12);
        // The challenge panel is set up for career runs alone, as in the other tests.
        if (mode == AppStateManager::STATE_GAME)
            gui->setTargetChallenges();
        gui->onSpawn();
        gui->onReset();
        gui->onStartRun();
        gui->flagChallengeComplete(1);
        frame([](DataRecording& r) {
            r.m_trickEnded = 1;
            r.m_comboCounter = 0;
        });
        gui->onPause();
        gui->onResume();
        gui->onEndScreen();
        frames(1);
    };
    const AppStateManager::AppStates modes[] = {AppStateManager::STATE_GAME, AppStateManager::STATE_SPOTS,
                                                AppStateManager::STATE_DAILY_GRIND};
    // One run of each mode comes before the count is taken, so elements made once on first use are
    // not mistaken for growth.
    for (AppStateManager::AppStates m : modes)
        run(m);
    const int live = Element::getLiveCount();
    // The remainder spreads the runs as 334, 333 and 333 over the three modes, so one element lost
    // per run in any single mode adds up to at least 333.
    for (int i = 0; i < 1000; ++i)
        run(modes[i % 3]);
    EXPECT_EQ(live, Element::getLiveCount());
}
