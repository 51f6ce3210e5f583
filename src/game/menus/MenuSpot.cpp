// The spot screen: built from the progress at each activation, its buttons
// polled every frame, the ranking panel rebuilt when rankings arrive.

#include "MenuSpot.h"

#include <cstdio>
#include <cstring>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "ui/MenuNavigationManager.h"
#include "zx/ga_sound_system.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

MenuSpot MenuSpot::s_Instance;

namespace {
const int SPOT_BOARD_OFFSET = 50;

TextElement* smallText(const char* text, float x, float y)
{
    return new TextElement(text, Zx::F::fs(14, (Zx::F::Aln)1, 0), x, y, 0, 0);
}
}  // namespace

MenuSpot::MenuSpot()
    : m_pPlaySheet(nullptr), m_pPlayIconSheet(nullptr), m_backButton(nullptr), m_tricksButton(nullptr),
      m_leaderboardButton(nullptr), m_nextTrackButton(nullptr), m_navigationContext(nullptr)
{
    memset(m_levelText, 0, sizeof(m_levelText));
    memset(m_bestScoreText, 0, sizeof(m_bestScoreText));
    memset(m_leaderScoreText, 0, sizeof(m_leaderScoreText));
    memset(m_rankText, 0, sizeof(m_rankText));
}

MenuSpot::~MenuSpot() {}


void MenuSpot::addRibbon(float y, float textY)
{
    m_panel.addChild(new ImageElement(0.0f, y, 700.0f, 20.0f, m_ribbonImage), 1, 1);
    m_panel.addChild(new ImageElement(350.0f, y, 40.0f, 20.0f, 20, m_panelImage), 1, 1);
    m_panel.addChild(new TextElement(menuText(25), Zx::F::fs(14, (Zx::F::Aln)68, 1), 350.0f, textY, 0, 0), 1, 1);
}

void MenuSpot::onActivate()
{
    const unsigned spot = playedLevelIndex();
    LevelPlayed* played = LevelPlayed::instance();
    const DataRecording* record = DataRecording::instance();
    const Zx::Renderer* renderer = Zx::Renderer::instance();

    m_pPlaySheet = getSpritesheet(13);
    m_pPlayIconSheet = getSpritesheet(115);
    m_scoreLineImage = sheetImage(10, 7);
    m_panelImage = sheetImage(10, 25);
    m_ribbonImage = Element::Image(getSpritesheet(55), 0, 700.0f, 20.0f);
    m_rankIconImage = sheetImage(58, 0);
    m_leaderIconImage = sheetImage(59, 0);

    m_panel = ImageElement(35.0f, 435.0f, 700.0f, 295.0f, 33, m_panelImage);
    const int stage = played ? played->getStageIndex(-1) : 0;
    m_stageBackground.onLoad((unsigned)stage);
    m_playButton = Button(55.0f, 160.0f, 95.0f, 95.0f, m_pPlaySheet, 210);
    m_playButton.applySprite(m_pPlayIconSheet);

    m_footer = Element(0.0f, 0.0f, renderer ? renderer->getResolutionWidth() : 960.0f,
                       renderer ? renderer->getResolutionHeight() : 544.0f);
    LevelFooter footer;
    footer.build(&m_footer);
    m_backButton = footer.back;
    m_leaderboardButton = footer.leaderboard;
    m_tricksButton = footer.tricks;
    m_nextTrackButton = footer.nextTrack;
    footer.sort();

    const bool pro = played && !played->isAmateur(spot);
    snprintf(m_levelText, sizeof(m_levelText), "%s %u ", menuText(23), spot % 5 == 0 ? 5u : spot % 5);
    if (pro)
        appendBounded(m_levelText, sizeof(m_levelText), menuText(14));
    formatScore(m_bestScoreText, sizeof(m_bestScoreText), record ? record->m_bestSpotScore[spot] : 0);
    snprintf(m_leaderScoreText, sizeof(m_leaderScoreText), "...");
    snprintf(m_rankText, sizeof(m_rankText), "...");

    m_stageLabel = TextElement(nullptr, Zx::F::fs(44, (Zx::F::Aln)1, 0), 175.0f, 180.0f, 0, 0);
    m_stageLabel.setText(menuText(stage));
    m_levelLabel = TextElement(m_levelText, Zx::F::fs(44, (Zx::F::Aln)1, 1), 195.0f + m_stageLabel.getWidth(), 180.0f,
                               0, 0);

    m_scorePanel = Element(27.0f, 145.0f);
    m_panel.addChild(&m_scorePanel, 0, 1);
    rebuildScoreHead(m_scorePanel, m_scoreLineImage, 0.0f, 118.0f, m_bestScoreTitle, m_bestScoreValue, m_bestScoreText);
    m_scorePanel.addChild(new ImageElement(15.0f, 70.0f, 14.0f, 14.0f, m_rankIconImage), 1, 1);
    m_scorePanel.addChild(smallText(m_rankText, 35.0f, 70.0f), 1, 1);
    m_scorePanel.addChild(new ImageElement(15.0f, 88.0f, 14.0f, 14.0f, m_leaderIconImage), 1, 1);
    m_scorePanel.addChild(smallText(m_leaderScoreText, 35.0f, 88.0f), 1, 1);
    m_scorePanel.addChild(smallText("...", 35.0f, 104.0f), 1, 1);
    if (pro) {
        addRibbon(-20.0f, -10.0f);
        addRibbon(295.0f, 305.0f);
    }

    // The panel is drawn, never updated: one layout pass places its rows.
    m_panel.onForceUpdate();
    buildNavigationMap();
    m_navigationContext.setCurrentElement("play");
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);
    requestNetworkUpdate();
}

void MenuSpot::requestNetworkUpdate()
{
    if (DataRecording* record = DataRecording::instance())
        record->updateScoresAndRankingSpot((int)playedLevelIndex() + SPOT_BOARD_OFFSET);
}

void MenuSpot::onNetworkUpdate()
{
    const int board = (int)playedLevelIndex() + SPOT_BOARD_OFFSET;
    const bool restricted = !rankingNamesShown();
    const int rank = refreshRankingTexts(board, m_rankText, sizeof(m_rankText), m_leaderScoreText,
                                         sizeof(m_leaderScoreText), m_leaderboardButton);
    rebuildScoreHead(m_scorePanel, m_scoreLineImage, 0.0f, 118.0f, m_bestScoreTitle, m_bestScoreValue, m_bestScoreText);
    if (rank != 1 || restricted) {
        // Two rows: own rank, then the leader (and his name when it may be shown).
        m_scorePanel.addChild(new ImageElement(15.0f, 70.0f, 14.0f, 14.0f, m_rankIconImage), 1, 1);
        m_scorePanel.addChild(smallText(m_rankText, 35.0f, 70.0f), 1, 1);
        m_scorePanel.addChild(new ImageElement(15.0f, 88.0f, 14.0f, 14.0f, m_leaderIconImage), 1, 1);
        m_scorePanel.addChild(smallText(m_leaderScoreText, 35.0f, 88.0f), 1, 1);
        m_scorePanel.addChild(leaderNameText(board, 35.0f, 104.0f), 1, 1);
    } else {
        m_scorePanel.addChild(new ImageElement(0.0f, 78.0f, 350.0f, 40.0f, m_scoreLineImage), 1, 1);
        m_scorePanel.addChild(new ImageElement(15.0f, 84.0f, 26.0f, 26.0f, m_rankIconImage), 1, 1);
        m_scorePanel.addChild(new TextElement(m_rankText, Zx::F::fs(26, (Zx::F::Aln)1, 0), 55.0f, 82.0f, 0, 0), 1, 1);
        m_scorePanel.addChild(new TextElement(menuText(24), Zx::F::fs(26, (Zx::F::Aln)1, 0), 105.0f, 82.0f, 0, 0), 1,
                              1);
    }
    buildNavigationMap();
}

void MenuSpot::buildNavigationMap()
{
    MenuNavigationContext& c = m_navigationContext;
    const std::string& highlighted = c.getHighlightedElementName();
    const std::string kept = highlighted.empty() ? "#none#" : highlighted;
    c.reset();
    c.addButton("back", m_backButton, 0);
    const bool leaderboardOn = m_leaderboardButton && m_leaderboardButton->getIsVisible() &&
                               m_leaderboardButton->m_state != Button::STATE_DISABLED;
    if (leaderboardOn)
        c.addButton("lb", m_leaderboardButton, 0);
    c.addButton("play", &m_playButton, 0);
    c.addButton("tricks", m_tricksButton, 0);
    c.addButton("nexttrack", m_nextTrackButton, 0);
    c.findElement("nexttrack")->m_up = "play";
    c.findElement("tricks")->m_up = "play";
    c.setupVerticalGroup("play", "back", nullptr);
    if (leaderboardOn) {
        c.findElement("lb")->m_up = "play";
        c.setupHorizontalGroup("back", "lb", "tricks", "nexttrack", nullptr);
    } else {
        c.setupHorizontalGroup("back", "tricks", "nexttrack", nullptr);
    }
    c.setCurrentElement(kept);
}

void MenuSpot::onUpdate()
{
    m_playButton.onUpdate();
    m_footer.onUpdate();
    if (takeFired(m_backButton)) {
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
    if (takeFired(m_tricksButton)) {
        MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
        return;
    }
    if (takeFired(&m_playButton)) {
        startPlay(AppStateManager::STATE_SPOTS);
        return;
    }
    if (takeFired(m_leaderboardButton)) {
        openLeaderboard((int)playedLevelIndex() + SPOT_BOARD_OFFSET, m_stageLabel.getText(), m_levelText);
        return;
    }
    if (takeFired(m_nextTrackButton)) {
        if (GA_SoundSystem* sound = GA_SoundSystem::instance())
            sound->nextTrack();
    }
    DataRecording* record = DataRecording::instance();
    if (record && record->m_rankingDataUpdated) {
        onNetworkUpdate();
        record->m_rankingDataUpdated = 0;
    }
    m_navigationContext.onUpdate();
}

void MenuSpot::onRender()
{
    m_stageBackground.onRender();
    m_panel.onRender();
    m_stageLabel.onRender();
    m_levelLabel.onRender();
    m_playButton.onRender();
    m_footer.onRender();
    m_navigationContext.onRender();
}

void MenuSpot::onDeactivate()
{
    m_stageBackground.onCleanup();
    m_panel.onCleanUp();
    m_stageLabel.onCleanUp();
    m_levelLabel.onCleanUp();
    m_playButton.onCleanUp();
    m_footer.onCleanUp();
    m_backButton = m_tricksButton = m_leaderboardButton = m_nextTrackButton = nullptr;
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
