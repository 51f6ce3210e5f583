// The menu framework over the real frame loop: switches to the screen already
// shown, the trail restored by a jump back, pop-ups closed by a switch, and
// the corrupt-save warning once per run.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "menu_journey.h"
#include "data/Lang.h"
#include "menus/MenuManager.h"
#include "ui/PopUpManager.h"
#include "zx/savedata.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;
typedef MenuManager M;

namespace {

class MenuFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveImageBytes image;
        image.word(6372, 0).word(2896, 1).word(1732, 1);  // a returning player
        m_journey.writeSave(image);
        m_journey.input().plugController("Xbox Wireless Controller");
        ASSERT_TRUE(m_journey.startToMenus());
        m_journey.frames(1);
        ASSERT_EQ(M::MENU_START, M::getActiveMenuId());
    }
    void showPopUp()
    {
        PopUpManager::instance()->queuePopUp(
            PopUpManager::PopUp(Lang::POPUP_RESET_DATA, Element::Image(), {PopUpManager::OPTION_OK}, 1));
        m_journey.frames(1);
        ASSERT_TRUE(PopUpManager::instance()->isShowing());
    }

    MenuJourney m_journey;
};

}  // namespace

TEST_F(MenuFrameworkTest, SwitchingToTheScreenShownChangesNothing)
{
    M::setActiveMenuId(M::MENU_SELECT, 1);
    M::setActiveMenuId(M::MENU_LEVEL, 1);
    const std::vector<M::MenuId> trail = M::getBreadCrumbs();
    showPopUp();
    m_journey.beginOutput();
    M::setActiveMenuId(M::MENU_LEVEL, 1);
    const std::string lines = m_journey.takeOutput();
    EXPECT_EQ(std::string::npos, lines.find("level menu deactivated")) << lines;
    EXPECT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(trail, M::getBreadCrumbs());
    EXPECT_EQ(M::MENU_LEVEL, M::getActiveMenuId());
}

TEST_F(MenuFrameworkTest, ASwitchClosesAShownPopUpExceptWhenLeavingTheStartScreen)
{
    showPopUp();
    M::setActiveMenuId(M::MENU_SELECT, 1);
    EXPECT_TRUE(PopUpManager::instance()->isShowing());
    M::setActiveMenuId(M::MENU_LEVEL, 1);
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
}

TEST_F(MenuFrameworkTest, GoingForwardThenStraightBackRestoresTheTrail)
{
    struct Step {
        M::MenuId id;
        std::vector<M::MenuId> trail;
    } steps[] = {
        // Loading recorded the start screen once already.
        {M::MENU_SELECT, {M::MENU_START, M::MENU_START}},
        {M::MENU_LEVEL, {M::MENU_START, M::MENU_START, M::MENU_SELECT}},
        {M::MENU_TRICK_BOOK, {M::MENU_START, M::MENU_START, M::MENU_SELECT, M::MENU_LEVEL}},
        // As it was while the stage select showed.
        {M::MENU_SELECT, {M::MENU_START, M::MENU_START}},
        {M::MENU_SPOT, {M::MENU_START, M::MENU_START, M::MENU_SELECT}},
    };
    for (const Step& s : steps) {
        M::setActiveMenuId(s.id, 1);
        EXPECT_EQ(s.trail, M::getBreadCrumbs()) << s.id;
        EXPECT_EQ(s.id, M::getActiveMenuId());
    }
    // Back twice reaches the start screen with an empty trail.
    M::setActiveMenuId(M::getPrevious(), 1);
    EXPECT_EQ(M::MENU_SELECT, M::getActiveMenuId());
    M::setActiveMenuId(M::getPrevious(), 1);
    EXPECT_EQ(M::MENU_START, M::getActiveMenuId());
    EXPECT_TRUE(M::getBreadCrumbs().empty());
    EXPECT_EQ(M::MENU_START, M::getPrevious());
}

TEST_F(MenuFrameworkTest, TheCorruptSaveWarningShowsOncePerRun)
{
    // A folder where the save is written first makes every write fail.
    ASSERT_EQ(0, mkdir((m_journey.savePath() + ".tmp").c_str(), 0750));
    EXPECT_EQ(-1, Zx::SaveData::instance()->autoSaveGame());
    ASSERT_EQ(1, Zx::SaveData::instance()->getSaveDataCorrupt());
    m_journey.beginOutput();
    m_journey.frames(2);
    std::string lines = m_journey.takeOutput();
    EXPECT_NE(std::string::npos, lines.find("showing popup: 16\n")) << lines;
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    // Its OK writes the save anew, which fails again: the flag stays, the warning does not.
    m_journey.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(1, Zx::SaveData::instance()->getSaveDataCorrupt());
    m_journey.beginOutput();
    m_journey.frames(5);
    lines = m_journey.takeOutput();
    EXPECT_EQ(std::string::npos, lines.find("showing popup")) << lines;
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
}
