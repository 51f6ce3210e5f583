// Every caption of the settings, list and credits screens, and every text of
// the in-game interface (HUD, pause menu, results, tutorial overlay, daily
// panel, spot prompt), fits its button, panel or place in each of the five
// languages, measured with the game's own font.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "menu_journey.h"
#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/DailyGrindGUI.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "skater/Player.h"
#include "states/AppStateGame.h"
#include "states/AppStateTutorial.h"
#include "data/Lang.h"
#include "menus/MenuKeyBindings.h"
#include "menus/MenuLanguage.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuManager.h"
#include "menus/MenuOptions.h"
#include "menus/MenuTrickBook.h"
#include "menus/MenuVideoSettings.h"
#include "ui/Button.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::PlaySession;

namespace {

// How far the captions of a button's pictures stick out of [0, right],
// placed by their alignment; 0 when every one fits.
float overflow(Button& button, float right)
{
    float worst = 0.0f;
    for (Element* picture : button.m_stateImages) {
        for (int i = 0; picture && i < picture->getChildCount(); ++i) {
            TextElement* text = dynamic_cast<TextElement*>(picture->getChildAt(i));
            if (!text)
                continue;
            float w = text->getTextWidth();
            int align = text->m_style.align;
            float left = (align & 4) ? text->m_x - w / 2.0f : (align & 2) ? text->m_x - w : text->m_x;
            worst = std::max(worst, std::max(-left, left + w - right));
        }
    }
    return worst;
}

void open(MenuJourney& j, MenuManager::MenuId id)
{
    MenuManager::setActiveMenuId(id, 1);
    j.frames(1);
}

class CaptionFit : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(CaptionFit, CaptionsStayInsideTheirButtons)
{
    MenuJourney j;
    const std::string settings = "[Language Settings]\nActiveLanguage = " + std::to_string(GetParam()) +
                                 "\nDefaultToSystemLanguage = false\n";
    ASSERT_TRUE(j.startReturning(settings));
    j.frames(1);
    ASSERT_EQ(GetParam(), (int)Lang::instance()->getLanguageID());

    open(j, MenuManager::MENU_KEY_BINDINGS);
    MenuKeyBindings* keys = MenuKeyBindings::instance();
    EXPECT_LE(overflow(keys->getDefaultsButton(), 190.0f), 0.0f);
    // Row captions end before the key box at 318.
    for (int row = 0; row < MenuKeyBindings::ROWS; ++row)
        EXPECT_LE(overflow(keys->getRow(row), 318.0f), 0.0f) << "row " << row;

    open(j, MenuManager::MENU_VIDEO_SETTINGS);
    EXPECT_LE(overflow(MenuVideoSettings::instance()->getApplyButton(), 190.0f), 0.0f);

    open(j, MenuManager::MENU_OPTIONS);
    // The settings captions begin at 145 and end before the music column's ticks (615 with a pad).
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(145.0f + MenuOptions::instance()->getCaption(i).getTextWidth(), 615.0f) << "caption " << i;

    open(j, MenuManager::MENU_LANGUAGE);
    for (int i = 0; i < MenuLanguage::LANGUAGES; ++i)
        EXPECT_LE(overflow(MenuLanguage::instance()->getLanguageButton(i), 425.0f), 0.0f) << i;

    open(j, MenuManager::MENU_TRICK_BOOK);
    for (MenuTrickBook::Tab tab : {MenuTrickBook::TAB_TRICKS, MenuTrickBook::TAB_GRINDS})
        EXPECT_LE(overflow(*MenuTrickBook::instance()->getTabButton(tab), 104.0f), 0.0f) << tab;

    open(j, MenuManager::MENU_LEADERBOARD);
    for (MenuLeaderboard::Tab tab : {MenuLeaderboard::TAB_GLOBAL, MenuLeaderboard::TAB_FRIENDS})
        EXPECT_LE(overflow(*MenuLeaderboard::instance()->getTabButton(tab), 104.0f), 0.0f) << tab;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, testing::Range(0, 5));

namespace {

// A box on the canvas.
struct Box {
    float left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// A text's box, placed by its alignment on its anchor (the font size as its height).
Box boxOf(TextElement& t)
{
    const float w = t.getTextWidth();
    const float h = t.m_style.size;
    const int align = t.m_style.align;
    const float x = t.m_originX + t.m_x;
    const float y = t.m_originY + t.m_y;
    const float left = (align & 4) ? x - w / 2.0f : (align & 2) ? x - w : x;
    const float top = (align & 64) ? y - h / 2.0f : (align & 32) ? y - h : y;
    return {left, top, left + w, top + h};
}

// An element's own area, placed by its alignment.
Box areaOf(const Element& e)
{
    float x = e.m_x, y = e.m_y;
    e.getAlignedPos(x, y);
    return {e.m_originX + x, e.m_originY + y, e.m_originX + x + e.m_width, e.m_originY + y + e.m_height};
}

bool inside(const Box& in, const Box& out)
{
    const float slack = 0.5f;
    return in.left >= out.left - slack && in.right <= out.right + slack && in.top >= out.top - slack &&
           in.bottom <= out.bottom + slack;
}

bool apart(const Box& a, const Box& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// Every visible text with words under e (e itself included), buttons left out.
void visibleTexts(Element& e, std::vector<TextElement*>& out)
{
    if (!e.getIsVisible() || dynamic_cast<Button*>(&e))
        return;
    if (TextElement* t = dynamic_cast<TextElement*>(&e)) {
        if (t->getText() && *t->getText())
            out.push_back(t);
    }
    for (Element* child : e.m_children)
        if (child)
            visibleTexts(*child, out);
}

// Every visible text under `root` lies inside `area`.
void expectTextsInside(Element& root, const Box& area, const std::string& where)
{
    std::vector<TextElement*> texts;
    visibleTexts(root, texts);
    EXPECT_FALSE(texts.empty()) << where;
    for (TextElement* t : texts)
        EXPECT_TRUE(inside(boxOf(*t), area)) << where << ": \"" << t->getText() << "\" " << boxOf(*t) << " not in "
                                             << area;
}

void expectApart(TextElement& a, TextElement& b, const std::string& where)
{
    EXPECT_TRUE(apart(boxOf(a), boxOf(b))) << where << ": \"" << (a.getText() ? a.getText() : "") << "\" "
                                           << boxOf(a) << " touches \"" << (b.getText() ? b.getText() : "") << "\" "
                                           << boxOf(b);
}

// The picture the caption of a button's face shows, as boxes.
std::vector<Box> captionBoxes(Button& button)
{
    std::vector<Box> boxes;
    Element* face = button.m_stateImages[0];
    for (int i = 0; face && i < face->getChildCount(); ++i)
        if (TextElement* t = dynamic_cast<TextElement*>(face->getChildAt((unsigned)i)))
            boxes.push_back(boxOf(*t));
    return boxes;
}

// Visible footer buttons keep their captions apart and on the canvas.
void expectFooterFits(Element& footer, const std::string& where)
{
    std::vector<Box> boxes;
    for (Element* child : footer.m_children) {
        Button* b = dynamic_cast<Button*>(child);
        if (!b || !b->getIsVisible())
            continue;
        boxes.push_back({b->m_hitRect.x, b->m_hitRect.y, b->m_hitRect.x + b->m_hitRect.w,
                         b->m_hitRect.y + b->m_hitRect.h});
    }
    EXPECT_FALSE(boxes.empty()) << where;
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(boxes[i], Box{0, 0, 960, 544})) << where << " footer button " << i << " " << boxes[i];
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(apart(boxes[i], boxes[j])) << where << " footer buttons " << i << " and " << j;
    }
}

// One more frame, its picture kept in the folder TARVENIX_SHOTS names (if any).
TestSupport::RenderFixture::Frame shoot(PlaySession& play, const std::string& name)
{
    TestSupport::RenderFixture::Frame frame = play.capturedFrame();
    EXPECT_EQ(960, frame.width) << name;
    EXPECT_EQ(544, frame.height) << name;
    const char* dir = getenv("TARVENIX_SHOTS");
    if (dir && *dir) {
        EXPECT_TRUE(frame.savePng(std::string(dir) + "/" + name + ".png")) << name;
    }
    return frame;
}

class HudCaptionFit : public testing::TestWithParam<int> {
protected:
    std::string lang() const
    {
        static const char* names[] = {"en", "fr", "de", "it", "es"};
        return names[GetParam()];
    }
};

}  // namespace

TEST_P(HudCaptionFit, InGameTextsStayInsideTheirPanels)
{
    PlaySession play(TestSupport::windowedSettings(false) + "[Language Settings]\nActiveLanguage = " +
                     std::to_string(GetParam()) + "\nDefaultToSystemLanguage = false\n");
    ASSERT_TRUE(play.started());
    ASSERT_EQ(GetParam(), (int)Lang::instance()->getLanguageID());
    GUI* gui = GUI::instance();
    DataRecording* rec = DataRecording::instance();
    const Box canvas = {0, 0, 960, 544};

    // Spot start prompt: the text inside its box.
    play.enter(AppStateManager::STATE_SPOTS, 1);
    play.frames(3);
    shoot(play, "spot_start_" + lang());
    ASSERT_EQ(3, gui->m_spotStartPanel.getChildCount());
    expectTextsInside(gui->m_spotStartPanel, areaOf(*gui->m_spotStartPanel.getChildAt(0)), "spot start");
    expectFooterFits(gui->m_footer, "spot start");

    // Career level panel: challenges and tip inside the panel.
    play.enter(AppStateManager::STATE_GAME, 1);
    play.frames(40);
    shoot(play, "level_panel_" + lang());
    expectTextsInside(gui->m_levelPanel, areaOf(gui->m_levelPanel), "level panel");
    expectFooterFits(gui->m_footer, "level panel");
    // Every career level's challenges and tip fit the panel too.
    for (unsigned level = 2; level <= 50; ++level) {
        LevelPlayed::instance()->setCurrentLevel(level);
        gui->setTargetChallenges();
        gui->m_levelPanel.m_y = 40.0f;
        gui->m_levelPanel.killTweens(&gui->m_levelPanel.m_y);
        gui->m_levelPanel.onUpdate();
        expectTextsInside(gui->m_levelPanel, areaOf(gui->m_levelPanel), "level panel " + std::to_string(level));
    }
    LevelPlayed::instance()->setCurrentLevel(1);
    gui->setTargetChallenges();

    // The run: a perfect ollie, then a second one caught in the air.
    PlaySession::fire(gui->m_pFooterStart);
    Player& skater = AppStateGame::instance()->getPlayer();
    auto rolling = [&skater] { return skater.getCurrentState() == Player::PLAYER_ROLLING; };
    ASSERT_TRUE(play.runUntil(rolling, 400));
    ASSERT_TRUE(play.ollie(skater));
    ASSERT_TRUE(play.landPerfect(skater));
    ASSERT_TRUE(play.runUntil(rolling, 200));
    ASSERT_TRUE(play.ollie(skater));
    play.frames(15);
    const TestSupport::RenderFixture::Frame hud = shoot(play, "hud_combo_" + lang());
    // Each label ends before its number's pill, and its tab, drawn over the
    // pill's left end, keeps 2 pixels off the number.
    struct Pill {
        const char* name;
        TextElement& label;
        TextElement& number;
    } pills[] = {{"score", gui->m_scoreLabel, gui->m_scoreText},
                 {"best score", gui->m_bestScoreLabel, gui->m_bestScoreText},
                 {"distance", gui->m_distanceLabel, gui->m_distanceText}};
    for (const Pill& p : pills) {
        const Box label = boxOf(p.label);
        const Box number = boxOf(p.number);
        EXPECT_LE(label.right, number.left - p.number.m_padX) << p.name << " " << label << " " << number;
        EXPECT_TRUE(inside(label, canvas)) << p.name << " " << label;
        const int pillLeft = (int)areaOf(p.number).left;
        const int row = (int)((label.top + label.bottom) / 2.0f);
        const TestSupport::Rgba tab = hud.at(pillLeft - (int)p.label.getWidth() - 1, row);
        for (int x = pillLeft + p.number.m_padX - 2; x < pillLeft + p.number.m_padX; ++x)
            EXPECT_FALSE(hud.at(x, row) == tab) << p.name << ": the label's tab reaches x " << x << " (pill at "
                                                << pillLeft << ")";
    }
    const Element& row = gui->m_tickerRows[gui->m_tickerRow];
    expectTextsInside(gui->m_tickerRows[gui->m_tickerRow], areaOf(row), "ticker row");

    // Pause menu: the button captions end before the volume sliders.
    play.tap(SDL_SCANCODE_ESCAPE);
    play.frames(20);
    ASSERT_EQ(1, gui->m_isPaused);
    shoot(play, "pause_" + lang());
    float slidersLeft = 960.0f;
    for (Element* slider : {static_cast<Element*>(&gui->m_musicSlider), static_cast<Element*>(&gui->m_sfxSlider)})
        slidersLeft = std::min(slidersLeft, areaOf(*slider).left);
    for (Button* b : {&gui->m_restartButton, &gui->m_levelButton, &gui->m_mainButton})
        for (const Box& caption : captionBoxes(*b))
            EXPECT_TRUE(inside(caption, Box{0, 0, slidersLeft, 465})) << "pause caption " << caption;
    expectFooterFits(gui->m_footer, "pause");
    play.tap(SDL_SCANCODE_ESCAPE);
    play.frames(2);

    // A real slam: a shoulder held through the next ollie.
    ASSERT_TRUE(play.landPerfect(skater));
    ASSERT_TRUE(play.runUntil(rolling, 200));
    ASSERT_TRUE(play.ollie(skater));
    play.input().press(SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(play.runUntil([gui] { return gui->m_isEndScreenShown == 1; }, 400));
    play.input().release(SDL_SCANCODE_RIGHT);
    play.frames(30);
    // The first completed challenge's notice is closed first.
    if (PopUpManager::isPopUpShown()) {
        play.tap(SDL_SCANCODE_RETURN);
        play.frames(30);
    }
    ASSERT_FALSE(PopUpManager::isPopUpShown());
    shoot(play, "results_" + lang());
    // The captions end before the panels; each label keeps off its number.
    for (Button* b : {&gui->m_nextButton, &gui->m_levelButton})
        for (const Box& caption : captionBoxes(*b))
            EXPECT_TRUE(inside(caption, Box{0, 0, 500, 465})) << "results caption " << caption;
    expectTextsInside(gui->m_endScreen, canvas, "results");
    expectApart(gui->m_bestComboLabel, gui->m_bestComboText, "results");
    expectApart(gui->m_completedChallengesLabel, gui->m_bestComboText, "results");
    expectTextsInside(*gui->m_bestComboLengthText.getParent(), areaOf(*gui->m_bestComboLengthText.getParent()),
                      "best combo length box");
    expectTextsInside(*gui->m_bestComboGradeText.getParent(), areaOf(*gui->m_bestComboGradeText.getParent()),
                      "best combo grade box");
    expectFooterFits(gui->m_footer, "results");

    // The daily panel opened from its launcher.
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
    rec->m_helpShown[3] = 1;
    play.enter(AppStateManager::STATE_DAILY_GRIND, 1);
    play.frames(30);
    shoot(play, "daily_" + lang());
    DailyGrindGUI* daily = DailyGrindGUI::instance();
    expectTextsInside(daily->m_panel, areaOf(daily->m_panel), "daily panel");
    expectApart(daily->m_title, daily->m_timeText, "daily panel");
    expectFooterFits(gui->m_footer, "daily panel");

    // Tutorial: every lesson's pages inside their frame, with the keyboard
    // and then with a pad (their texts differ), then the feedback of a crash.
    MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 0);
    TutorialGUI* overlay = nullptr;
    auto everyPage = [&](const std::string& device) {
        for (unsigned lesson = 0; lesson < 8; ++lesson) {
            play.enter(AppStateManager::STATE_TUTORIAL, lesson);
            play.frames(2);
            overlay = TutorialGUI::instance();
            ASSERT_NE(nullptr, overlay);
            // The pages after the current one count down to 0 on the last.
            for (int page = 0; page < 4; ++page) {
                const std::string where =
                    device + " tutorial lesson " + std::to_string(lesson) + " page " + std::to_string(page);
                if (lesson == 1 && page == 0)
                    shoot(play, "tutorial_page_" + device + "_" + lang());
                expectTextsInside(overlay->m_instructionFrame, areaOf(overlay->m_instructionFrame), where);
                EXPECT_LE(overflow(overlay->m_nextButton, 190.0f), 0.0f) << where;
                EXPECT_LE(overflow(overlay->m_skipButton, 190.0f), 0.0f) << where;
                if (AppStateTutorial::instance()->getPagesLeft() == 0)
                    break;
                PlaySession::fire(&overlay->m_nextButton);
                play.frames(2);
            }
        }
    };
    everyPage("keys");
    play.input().plugController("Xbox Wireless Controller");
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    TestSupport::FrameHarness::pushEvent(SDL_JOYDEVICEADDED);
    play.frames(2);
    ASSERT_TRUE(Zx::InputManager::gamepadConnected());
    everyPage("pad");
    play.enter(AppStateManager::STATE_TUTORIAL, 1);
    play.frames(2);
    PlaySession::fire(&overlay->m_skipButton);
    Player& pupil = AppStateTutorial::instance()->getPlayer();
    ASSERT_TRUE(play.runUntil([&pupil] { return pupil.getCurrentState() == Player::PLAYER_ROLLING; }, 400));
    pupil.m_isDead = 1;
    ASSERT_TRUE(play.runUntil([overlay] { return overlay->m_feedbackPanel.getIsVisible() == 1; }, 30));
    play.frames(5);
    shoot(play, "tutorial_feedback_" + lang());
    expectTextsInside(overlay->m_feedbackFrame, areaOf(overlay->m_feedbackFrame), "tutorial feedback");
}

INSTANTIATE_TEST_SUITE_P(Languages, HudCaptionFit, testing::Range(0, 5));
