// The parts of the level and spot screens that work the same way: pictures,
// play button and footer, title, score and ranking rows, the polled buttons
// and the way out.

#include "LevelPanelMenu.h"

#include <cstdio>
#include <cstring>

#include <string>

#include "MenuLeaderboard.h"
#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

namespace {
// Returns a new element the caller owns; the score rows pass it on to the panel as an owned child.
TextElement* smallText(const char* text, float x, float y)
{
    return new TextElement(text, Zx::F::fs(14, (Zx::F::Aln)1, 0), x, y, 0, 0);
}
}  // namespace

LevelPanelMenu::LevelPanelMenu()
    : m_pPlaySheet(nullptr), m_pPlayIconSheet(nullptr), m_backButton(nullptr), m_leaderboardButton(nullptr),
      m_tricksButton(nullptr), m_nextTrackButton(nullptr), m_navigationContext(nullptr)
{
    // Zeroed so that getRankText() and getBestScoreText() give empty strings when asked before a
    // screen has filled them.
    memset(m_leaderScoreText, 0, sizeof(m_leaderScoreText));
    memset(m_bestScoreText, 0, sizeof(m_bestScoreText));
    memset(m_rankText, 0, sizeof(m_rankText));
}

LevelPanelMenu::~LevelPanelMenu() {}

void formatPanelLabel(char* buffer, size_t size, const char* prefix, unsigned level)
{
    // Numbers run from 1 to 5 in each group: level 7 gives 2, while level 10 has no remainder and
    // gives 5 instead of 0.
    const unsigned n = level % 5 == 0 ? 5 : level % 5;
    if (prefix)
        snprintf(buffer, size, "%s %u ", prefix, n);
    else
        snprintf(buffer, size, "%u ", n);
    LevelPlayed* played = LevelPlayed::instance();
    if (played && !played->isAmateur(level))
        appendBounded(buffer, size, menuText(14));
}

// Has to run before buildPlayAndFooter(), rebuildScoreHead() and addRankRows(), which use the
// sheets and images stored here without loading them.
void LevelPanelMenu::loadPanelPictures()
{
    m_pPlaySheet = getSpritesheet(13);
    m_pPlayIconSheet = getSpritesheet(115);
    m_panelImage = sheetImage(10, 25);
    m_scoreLineImage = sheetImage(10, 7);
    m_rankIconImage = sheetImage(58, 0);
    m_leaderIconImage = sheetImage(59, 0);
}

void LevelPanelMenu::buildPlayAndFooter(float playX, float playY, float playSize)
{
    m_playButton = Button(playX, playY, playSize, playSize, m_pPlaySheet, 210);
    m_playButton.applySprite(m_pPlayIconSheet);

    const Zx::Renderer* renderer = Zx::Renderer::instance();
    m_footer = Element(0.0f, 0.0f, renderer ? renderer->getResolutionWidth() : 960.0f,
                       renderer ? renderer->getResolutionHeight() : 544.0f);
    // The footer holds the buttons and these members only point at them, so leavePanel() nulls the
    // pointers once the footer is cleaned up.
    m_backButton = insertBackButton(m_footer);
    m_leaderboardButton =
        insertFooterButton(&m_footer, 117, 170.0f, 465.0f, menuText(120), Zx::InputManager::BUTTON_SQUARE);
    m_tricksButton =
        insertFooterButton(&m_footer, 113, 360.0f, 465.0f, menuText(31), Zx::InputManager::BUTTON_TRIANGLE);
    m_nextTrackButton =
        insertFooterButton(&m_footer, 114, 540.0f, 465.0f, menuText(118), Zx::InputManager::BUTTON_NEXT_TRACK);
    sortFooterButtons(m_backButton, m_leaderboardButton, m_tricksButton, m_nextTrackButton, nullptr);
    // refreshRankingTexts() lifts this when the network status is 0.
    m_leaderboardButton->m_state = Button::STATE_DISABLED;
}

void LevelPanelMenu::resetScoreTexts(int bestScore)
{
    formatScore(m_bestScoreText, sizeof(m_bestScoreText), bestScore);
    // The dots stay until refreshRankingTexts() overwrites them, which it does only while
    // rankingNamesShown() is true.
    snprintf(m_leaderScoreText, sizeof(m_leaderScoreText), "...");
    snprintf(m_rankText, sizeof(m_rankText), "...");
}

void LevelPanelMenu::buildTitle(float x, float y, float gap, const char* label)
{
    LevelPlayed* played = LevelPlayed::instance();
    const int stage = played ? played->getStageIndex(-1) : 0;
    m_stageLabel = TextElement(nullptr, Zx::F::fs(44, (Zx::F::Aln)1, 0), x, y, 0, 0);
    // The name is set before its width is read, because the label starts where the name ends: with
    // x 40, gap 10 and a name 200 wide it lands at 250.
    m_stageLabel.setText(menuText(stage));
    m_levelLabel = TextElement(label, Zx::F::fs(44, (Zx::F::Aln)1, 1), x + gap + m_stageLabel.getWidth(), y, 0, 0);
}

void LevelPanelMenu::rebuildScoreHead(float lineX, float lineHeight)
{
    // Clearing first keeps repeated refreshes from stacking up rows. The title and value are
    // members and so are added as not owned, unlike the line, which is allocated here and handed
    // over.
    m_scorePanel.clearChildren();
    m_scorePanel.addChild(new ImageElement(lineX, 0.0f, 1.0f, lineHeight, m_scoreLineImage), 1, 1);
    m_bestScoreTitle = TextElement(menuText(18), Zx::F::fs(14, (Zx::F::Aln)1, 2), 15.0f, 0.0f, 0, 0);
    m_bestScoreValue = TextElement(m_bestScoreText, Zx::F::fs(44, (Zx::F::Aln)1, 2), 15.0f, 12.0f, 0, 0);
    m_scorePanel.addChild(&m_bestScoreTitle, 0, 1);
    m_scorePanel.addChild(&m_bestScoreValue, 0, 1);
}

void LevelPanelMenu::addRankRows(float textX, float rankY, bool withLeader)
{
    m_scorePanel.addChild(new ImageElement(15.0f, rankY, 14.0f, 14.0f, m_rankIconImage), 1, 1);
    m_scorePanel.addChild(smallText(m_rankText, textX, rankY), 1, 1);
    if (!withLeader)
        return;
    m_scorePanel.addChild(new ImageElement(15.0f, rankY + 18.0f, 14.0f, 14.0f, m_leaderIconImage), 1, 1);
    m_scorePanel.addChild(smallText(m_leaderScoreText, textX, rankY + 18.0f), 1, 1);
}

int LevelPanelMenu::refreshRankingTexts(int board)
{
    const DataRecording* record = DataRecording::instance();
    // The board number is checked before it indexes the record's arrays; a board that is not
    // cached, or a missing record, counts as rank 0 and score 0.
    const bool cached = record && DataRecording::isCachedBoard(board);
    const int rank = cached ? record->m_ownRank[board] : 0;
    if (rankingNamesShown()) {
        snprintf(m_rankText, sizeof(m_rankText), "#%i", rank);
        formatScore(m_leaderScoreText, sizeof(m_leaderScoreText), cached ? record->m_kingOfBoard[board].score : 0);
    }
    if (m_leaderboardButton)
        m_leaderboardButton->m_state = NetworkManager::m_psnStatus != 0 ? Button::STATE_DISABLED : Button::STATE_UP;
    return rank;
}

// The result is a new element for the caller to own, and the caller has to test it for null before
// adding it to a panel.
TextElement* LevelPanelMenu::leaderNameText(int board, float x, float y)
{
    const DataRecording* record = DataRecording::instance();
    if (!record || !DataRecording::isCachedBoard(board) || !rankingNamesShown())
        return nullptr;
    TextElement* name = smallText(nullptr, x, y);
    name->setPersistentText(record->m_kingOfBoard[board].name);
    return name;
}

// Tests the buttons one after another and returns at the first that leaves the screen, so one call
// starts at most one change of screen.
bool LevelPanelMenu::leftByFiredButton(int playState, int board, const char* label, bool skipSecond)
{
    if (takeFired(m_backButton)) {
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return true;
    }
    // Skipping a track does not leave the screen, so the tests go on after it; the two opposite
    // conditions keep it to one test a call.
    if (skipSecond)
        skipTrackWhenFired();
    if (takeFired(m_tricksButton)) {
        MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
        return true;
    }
    if (takeFired(&m_playButton)) {
        startPlay(playState);
        return true;
    }
    if (takeFired(m_leaderboardButton)) {
        MenuLeaderboard* leaderboard = MenuLeaderboard::instance();
        // The name may be null, and a std::string must not be built from a null pointer. The board
        // and headings are set before the switch, so they are in place when the leaderboard is
        // shown.
        const char* stageName = m_stageLabel.getText();
        leaderboard->m_boardId = board;
        leaderboard->m_title = std::string(stageName ? stageName : "") + " ";
        leaderboard->m_subtitle = label ? label : "";
        MenuManager::setActiveMenuId(MenuManager::MENU_LEADERBOARD, 1);
        return true;
    }
    if (!skipSecond)
        skipTrackWhenFired();
    return false;
}

void LevelPanelMenu::skipTrackWhenFired()
{
    if (takeFired(m_nextTrackButton)) {
        if (GA_SoundSystem* sound = GA_SoundSystem::instance())
            sound->nextTrack();
    }
}

void LevelPanelMenu::enterPanel()
{
    // The buttons have to exist by now, since the map links to them, and the map has to be built
    // before "play" can be picked as its current entry.
    buildNavigationMap();
    m_navigationContext.setCurrentElement("play");
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);
    requestNetworkUpdate();
}

void LevelPanelMenu::finishFrame()
{
    DataRecording* record = DataRecording::instance();
    // Clearing the flag makes one arrival refresh the panel once, and doing this ahead of the
    // navigation update lets the context work with the buttons as refreshed.
    if (record && record->m_rankingDataUpdated) {
        onNetworkUpdate();
        record->m_rankingDataUpdated = 0;
    }
    m_navigationContext.onUpdate();
}

void LevelPanelMenu::leavePanel()
{
    m_stageBackground.onCleanup();
    m_playButton.onCleanUp();
    m_panel.onCleanUp();
    m_stageLabel.onCleanUp();
    m_levelLabel.onCleanUp();
    m_footer.onCleanUp();
    // The footer's buttons are gone after its cleanup; refreshRankingTexts() tests the leaderboard
    // pointer, so a refresh after leaving passes over it.
    m_backButton = m_leaderboardButton = m_tricksButton = m_nextTrackButton = nullptr;
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
