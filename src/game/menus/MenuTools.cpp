// Helpers shared by the menu screens: bounded text buffers and the footer of
// the level and spot screens.

#include "MenuTools.h"

#include <cstdio>
#include <cstring>

#include <string>

#include "MenuLeaderboard.h"
#include "MenuManager.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/TextElement.h"
#include "zx/input_manager.h"
#include "zx/math_tools.h"
#include "zx/misc.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

bool takeFired(Button* button)
{
    if (!button || button->m_state != Button::STATE_FIRED)
        return false;
    button->onFire();
    return true;
}

unsigned playedLevelIndex()
{
    const LevelPlayed* played = LevelPlayed::instance();
    const unsigned level = played ? played->getCurrentLevel() : 0;
    return level < (unsigned)DataRecording::LEVELS ? level : 0;
}

void startPlay(int appState)
{
    AppStateManager::setActiveState((AppStateManager::AppStates)appState);
    if (GUI* gui = GUI::instance())
        gui->onReset();
}

void appendBounded(char* buffer, size_t size, const char* text)
{
    if (!buffer || size == 0 || !text)
        return;
    const size_t used = strnlen(buffer, size - 1);
    snprintf(buffer + used, size - used, "%s", text);
}

void formatScore(char* buffer, size_t size, int value)
{
    if (!buffer || size == 0)
        return;
    snprintf(buffer, size, "%i", value);
    Zx::MathTools::formatWithCommas(buffer, (unsigned)size);
}

bool rankingNamesShown()
{
    int restricted = 0, age = 0;
    ZxGetContentRatingFlag(&restricted, &age);
    return !(restricted != 0 && age <= 6);
}

int refreshRankingTexts(int board, char* rankText, size_t rankSize, char* leaderText, size_t leaderSize,
                        Button* leaderboardButton)
{
    const DataRecording* record = DataRecording::instance();
    const bool cached = record && DataRecording::isCachedBoard(board);
    const int rank = cached ? record->m_ownRank[board] : 0;
    if (rankingNamesShown()) {
        snprintf(rankText, rankSize, "#%i", rank);
        formatScore(leaderText, leaderSize, cached ? record->m_kingOfBoard[board].score : 0);
    }
    if (leaderboardButton)
        leaderboardButton->m_state = NetworkManager::m_psnStatus != 0 ? Button::STATE_DISABLED : Button::STATE_UP;
    return rank;
}

TextElement* leaderNameText(int board, float x, float y)
{
    const DataRecording* record = DataRecording::instance();
    if (!record || !DataRecording::isCachedBoard(board) || !rankingNamesShown())
        return nullptr;
    TextElement* name = new TextElement(nullptr, Zx::F::fs(14, (Zx::F::Aln)1, 0), x, y, 0, 0);
    name->setPersistentText(record->m_kingOfBoard[board].name);
    return name;
}

void rebuildScoreHead(Element& group, const Element::Image& line, float lineX, float lineHeight, TextElement& title,
                      TextElement& value, const char* valueText)
{
    group.clearChildren();
    group.addChild(new ImageElement(lineX, 0.0f, 1.0f, lineHeight, line), 1, 1);
    title = TextElement(menuText(18), Zx::F::fs(14, (Zx::F::Aln)1, 2), 15.0f, 0.0f, 0, 0);
    value = TextElement(valueText, Zx::F::fs(44, (Zx::F::Aln)1, 2), 15.0f, 12.0f, 0, 0);
    group.addChild(&title, 0, 1);
    group.addChild(&value, 0, 1);
}

void openLeaderboard(int board, const char* stageName, const char* label)
{
    MenuLeaderboard* leaderboard = MenuLeaderboard::instance();
    leaderboard->m_boardId = board;
    leaderboard->m_title = std::string(stageName ? stageName : "") + " ";
    leaderboard->m_subtitle = label ? label : "";
    MenuManager::setActiveMenuId(MenuManager::MENU_LEADERBOARD, 1);
}

void LevelFooter::build(Element* parent)
{
    back = insertFooterButton(parent, 52, 35.0f, 465.0f, menuText(117), Zx::InputManager::BUTTON_CIRCLE);
    leaderboard = insertFooterButton(parent, 117, 170.0f, 465.0f, menuText(120), Zx::InputManager::BUTTON_SQUARE);
    tricks = insertFooterButton(parent, 113, 360.0f, 465.0f, menuText(31), Zx::InputManager::BUTTON_TRIANGLE);
    nextTrack = insertFooterButton(parent, 114, 540.0f, 465.0f, menuText(118), Zx::InputManager::BUTTON_NEXT_TRACK);
    sort();
    leaderboard->m_state = Button::STATE_DISABLED;
}

void LevelFooter::sort()
{
    sortFooterButtons(back, leaderboard, tricks, nextTrack, nullptr);
}

}  // namespace MyPsVitaGame
