// The credits roll: its drift, the magnified middle, drag and coast, the
// limits at both ends and the way back.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "menus/MenuCredits.h"
#include "menus/MenuManager.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

namespace {


// Start screen -> options -> credits.
bool openCredits(MenuJourney& j)
{
    if (!j.startReturning())
        return false;
    j.openOptions();
    for (int i = 0; i < 3; ++i)
        j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    return MenuManager::getActiveMenuId() == MenuManager::MENU_CREDITS;
}

PhysicsElement& roll() { return MenuCredits::instance()->getRoll(); }

}  // namespace

TEST(CreditsScreen, LinesNearTheMiddleAreMagnified)
{
    struct Case {
        float y;
        float size;
    } cases[] = {{280.0f, 38.4f}, {220.0f, 30.0f}, {340.0f, 30.0f}, {200.0f, 24.0f},
                 {360.0f, 24.0f}, {100.0f, 24.0f}, {300.0f, 38.4f}, {230.0f, 33.0f}, {250.0f, 38.4f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.size, 24.0f * (1.0f + MenuCredits::lineMagnification(c.y)), 0.001f) << c.y;
}

TEST(CreditsScreen, TheRollHoldsSevenSectionsAndEndsOnThePictureAtTheMiddle)
{
    MenuJourney j;
    ASSERT_TRUE(openCredits(j));
    const std::vector<MenuCredits::Credit>& credits = MenuCredits::instance()->getCredits();
    ASSERT_EQ(7u, credits.size());
    const size_t lines[7] = {11, 3, 2, 16, 4, 11, 23};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i], credits[i].m_entries.size()) << i;
    EXPECT_STREQ("Credits", credits[0].m_pHeader);
    EXPECT_EQ(250u, credits[0].m_startY);
    ASSERT_EQ(78, roll().getChildCount());
    EXPECT_FLOAT_EQ(8542.0f, roll().getChildAt(77)->m_y);
    EXPECT_FLOAT_EQ(272.0f - 8542.0f, MenuCredits::instance()->getEndPosition());

    // Drifting 0.9 pixel a frame; near the end it stops at the limit.
    float before = roll().m_y;
    j.frames(50);
    EXPECT_NEAR(before - 45.0f, roll().m_y, 0.01f);
    roll().m_y = -8260.0f;
    j.frames(30);
    EXPECT_FLOAT_EQ(-8270.0f, roll().m_y);
}

TEST(CreditsScreen, TheLayoutMagnifiesTheLineAtTheMiddleAndPushesTheRestDown)
{
    MenuJourney j;
    ASSERT_TRUE(openCredits(j));
    j.frames(1);
    // The first line of the first section, 108 below the header at 250:
    // drift it to canvas y 280.
    Element* header = roll().getChildAt(0);
    TextElement* first = static_cast<TextElement*>(roll().getChildAt(1));
    TextElement* second = static_cast<TextElement*>(roll().getChildAt(2));
    EXPECT_FLOAT_EQ(250.0f, header->m_y);
    roll().m_y = 280.0f - 358.0f;
    j.frames(2);
    EXPECT_NEAR(38.4f, first->m_style.size, 0.5f);
    // 24 x (4 + b) + 24 x (0.5 + b) below the header with b near 0.6.
    EXPECT_NEAR(250.0f + 24.0f * 4.6f + 24.0f * 1.1f, first->m_y, 2.0f);
    // The line below keeps its 96 from the magnified one, so it moved down too.
    EXPECT_FLOAT_EQ(first->m_y + 96.0f, second->m_y);
    EXPECT_GT(second->m_y, 250.0f + 108.0f + 96.0f + 20.0f);
}

TEST(CreditsScreen, ADragMovesTheRollAndAFlickCoastsButNotPastTheStart)
{
    MenuJourney j;
    ASSERT_TRUE(openCredits(j));
    j.frames(60);
    float y0 = roll().m_y;
    ASSERT_LT(y0, -50.0f);
    j.pointer(480, 300, false);
    j.frames(1);
    j.pointer(480, 300, true);
    j.frames(1);
    for (int y = 290; y >= 250; y -= 10) {
        j.pointer(480, y, true);
        j.frames(1);
    }
    j.pointer(480, 240, false);
    j.frames(1);
    float released = roll().m_y;
    EXPECT_LT(released, y0 - 40.0f);
    j.frames(10);
    // Coasting on: faster than the drift of 0.9 a frame.
    EXPECT_LT(roll().m_y, released - 10 * 0.9f - 10.0f);

    // A long drag downwards stops at the start.
    j.pointer(480, 100, true);
    j.frames(1);
    for (int y = 150; y <= 500; y += 50) {
        j.pointer(480, y, true);
        j.frames(1);
    }
    j.pointer(480, 500, true);
    j.frames(3);
    EXPECT_FLOAT_EQ(0.0f, roll().m_y);
    j.pointer(480, 500, false);
    j.frames(1);
}

TEST(CreditsScreen, PadBGoesBackToTheOptions)
{
    MenuJourney j;
    ASSERT_TRUE(openCredits(j));
    j.padTap(SDL_CONTROLLER_BUTTON_B);
    j.frames(1);
    EXPECT_EQ(MenuManager::MENU_OPTIONS, MenuManager::getActiveMenuId());
}
