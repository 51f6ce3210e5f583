// Every caption of the settings, list and credits screens fits its button or
// its place in each of the five languages, measured with the game's own font.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu_journey.h"
#include "data/Lang.h"
#include "menus/MenuKeyBindings.h"
#include "menus/MenuLanguage.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuManager.h"
#include "menus/MenuOptions.h"
#include "menus/MenuTrickBook.h"
#include "menus/MenuVideoSettings.h"
#include "ui/Button.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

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
