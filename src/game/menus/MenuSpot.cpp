// The spot screen: built from the progress at each activation, its buttons
// polled every frame, the ranking panel rebuilt when rankings arrive.

#include "MenuSpot.h"

#include <cstdio>
#include <cstring>

#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "ui/GUITools.h"

namespace MyPsVitaGame {

// Shows one spot, the one playedLevelIndex() names, with its best score and ranking. onActivate()
// builds the panel with a "..." row where the leader's name will go, and onNetworkUpdate() later
// rebuilds the score block from the ranking texts and the navigation map with it. m_scorePanel
// hangs in m_panel, so whatever is added to it is drawn with the panel. onUpdate() polls the
// buttons and ends early once one of them has left the screen.
MenuSpot MenuSpot::s_Instance;

namespace {
// Spots use ranking boards from 50 upward, so spot 3 is board 53. Requesting, reading and the
// leaderboard button must all add the same offset, or they would address different boards.
const int SPOT_BOARD_OFFSET = 50;
}  // namespace

MenuSpot::MenuSpot()
{
    memset(m_levelText, 0, sizeof(m_levelText));
}

MenuSpot::~MenuSpot() {}

// Both heights are relative to the panel. The calls keep the text 10 below the strip's y: -20 and
// -10 for the upper ribbon, 295 and 305 for the lower.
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

    loadPanelPictures();
    // Must be set before addRibbon() runs below, which uses it for both strips.
    m_ribbonImage = Element::Image(getSpritesheet(55), 0, 700.0f, 20.0f);

    m_panel = ImageElement(35.0f, 435.0f, 700.0f, 295.0f, 33, m_panelImage);
    m_stageBackground.onLoad((unsigned)(played ? played->getStageIndex(-1) : 0));
    buildPlayAndFooter(55.0f, 160.0f, 95.0f);

    // m_levelText holds 15 bytes with its terminator, hence the size passed along. onUpdate()
    // hands the same text on when a button fires.
    formatPanelLabel(m_levelText, sizeof(m_levelText), menuText(23), spot);
    resetScoreTexts(record ? record->m_bestSpotScore[spot] : 0);
    buildTitle(175.0f, 180.0f, 20.0f, m_levelText);

    m_scorePanel = Element(27.0f, 145.0f);
    // A member of this class, so it is passed with 0 where the children made with new get 1.
    m_panel.addChild(&m_scorePanel, 0, 1);
    rebuildScoreHead(0.0f, 118.0f);
    addRankRows(35.0f, 70.0f, true);
    m_scorePanel.addChild(new TextElement("...", Zx::F::fs(14, (Zx::F::Aln)1, 0), 35.0f, 104.0f, 0, 0), 1, 1);
    // Without a LevelPlayed the spot counts as amateur and gets no ribbons.
    const bool pro = played && !played->isAmateur(spot);
    if (pro) {
        addRibbon(-20.0f, -10.0f);
        addRibbon(295.0f, 305.0f);
    }

    // The panel is drawn, never updated: one layout pass places its rows.
    m_panel.onForceUpdate();
    enterPanel();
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
    const int rank = refreshRankingTexts(board);
    rebuildScoreHead(0.0f, 118.0f);
    // Rank 1 with names allowed takes the single large row below. Rank 5, or rank 1 while names
    // are restricted, takes the two-row form.
    if (rank != 1 || restricted) {
        // Two rows: own rank, then the leader (and his name when it may be shown).
        addRankRows(35.0f, 70.0f, true);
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
    // Copied before reset(), because highlighted only refers to a string inside the context.
    // "#none#" matches none of the names added below.
    const std::string kept = highlighted.empty() ? "#none#" : highlighted;
    c.reset();
    c.addButton("back", m_backButton, 0);
    // A missing, hidden or disabled leaderboard button stays out of both the map and the footer
    // group, so the cursor can't land on it.
    const bool leaderboardOn = m_leaderboardButton && m_leaderboardButton->getIsVisible() &&
                               m_leaderboardButton->m_state != Button::STATE_DISABLED;
    if (leaderboardOn)
        c.addButton("lb", m_leaderboardButton, 0);
    c.addButton("play", &m_playButton, 0);
    c.addButton("tricks", m_tricksButton, 0);
    c.addButton("nexttrack", m_nextTrackButton, 0);
    c.findElement("nexttrack")->m_up = "play";
    c.findElement("tricks")->m_up = "play";
    // Only back is paired with play here. The other footer buttons get just their up link to play.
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
    const int board = (int)playedLevelIndex() + SPOT_BOARD_OFFSET;
    if (leftByFiredButton(AppStateManager::STATE_SPOTS, board, m_levelText, false))
        return;
    // Skipped when a button has just led away from this screen.
    finishFrame();
}

void MenuSpot::onRender()
{
    // Drawn back to front: the stage first, the navigation context last and so on top.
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
    leavePanel();
}

}  // namespace MyPsVitaGame
