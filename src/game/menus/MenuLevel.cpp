// The career level screen: built from the progress at each activation, its
// buttons polled every frame, the ranking panel rebuilt when rankings arrive.

#include "MenuLevel.h"

#include <cstdio>
#include <cstring>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "sound/SoundManager.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

// Builds the career level panel from the saved record when the screen opens, then polls its
// buttons each frame. The challenge list and the RAD panel share one place, and the record decides
// which of them is shown. Rankings come later: requestNetworkUpdate asks for them, and
// onNetworkUpdate redoes the score panel and the navigation map. The record may be absent, in
// which case scores count as 0, challenges as open and the RAD switch stays hidden.
MenuLevel MenuLevel::s_Instance;

namespace {
const unsigned RAD_ON_VOICE = 197;
const unsigned RAD_OFF_VOICE = 198;

unsigned radStatusSize() { return languageIs(Lang::LOCALE_ITALIAN) ? 15 : 20; }
}  // namespace

MenuLevel::MenuLevel() : m_pSwitchSheet(nullptr)
{
    // The getters hand out these buffers, so they must be valid empty strings before the first
    // activation.
    memset(m_levelText, 0, sizeof(m_levelText));
    memset(m_bestComboText, 0, sizeof(m_bestComboText));
}

MenuLevel::~MenuLevel() {}

void MenuLevel::onActivate()
{
    printf("level menu activated\n");
    const unsigned level = playedLevelIndex();
    const DataRecording* record = DataRecording::instance();

    loadPanelPictures();
    m_pSwitchSheet = getSpritesheet(61);
    // These images are fetched before the panels are built, because the elements below take them
    // when they are constructed.
    m_listLineImage = sheetImage(10, 16);
    m_comboLineImage = sheetImage(10, 13);
    m_challengeDoneImage = sheetImage(22, 1);
    m_challengeOpenImage = sheetImage(22, 0);

    m_panel = ImageElement(40.0f, 40.0f, 880.0f, 400.0f, 17, m_panelImage);
    // Ten levels in a row share a background and the five backgrounds repeat: levels 1 to 10 give
    // 0, level 11 gives 1 and level 51 gives 0 again.
    m_stageBackground.onLoad(((level - 1) / 10) % 5);
    buildPlayAndFooter(60.0f, 60.0f, 85.0f);

    // The German "5 Profi" fills the buffer exactly; anything longer is cut.
    formatPanelLabel(m_levelText, sizeof(m_levelText), nullptr, level);
    // The texts are formatted before the elements that show them are made.
    resetScoreTexts(record ? record->m_bestScore[level] : 0);
    formatScore(m_bestComboText, sizeof(m_bestComboText), record ? record->m_bestCombo[level] : 0);
    buildTitle(160.0f, 76.0f, 15.0f, m_levelText);

    // Panels that are members are assigned afresh on each activation and added with 0, while
    // elements made with new are added with 1. Keep to that pairing, since the tree must not
    // delete a member.
    m_scorePanel = Element(22.0f, 130.0f);
    rebuildScoreHead(5.0f, 108.0f);
    // No rank is known yet, so the rows start out as for a player who is not first;
    // onNetworkUpdate passes the real answer. It also repeats these coordinates, so change them in
    // both places.
    addRankRows(45.0f, 60.0f, true);
    m_panel.addChild(&m_scorePanel, 0, 1);

    m_comboPanel = Element(22.0f, 270.0f);
    m_comboPanel.addChild(new ImageElement(5.0f, 0.0f, 1.0f, 63.0f, m_comboLineImage), 1, 1);
    m_bestComboTitle = TextElement(menuText(19), Zx::F::fs(14, (Zx::F::Aln)1, 3), 15.0f, 0.0f, 0, 0);
    m_bestComboValue = TextElement(m_bestComboText, Zx::F::fs(44, (Zx::F::Aln)1, 3), 15.0f, 12.0f, 0, 0);
    m_comboPanel.addChild(&m_bestComboTitle, 0, 1);
    m_comboPanel.addChild(&m_bestComboValue, 0, 1);
    m_panel.addChild(&m_comboPanel, 0, 1);

    buildRadPanel();
    m_panel.addChild(&m_radPanel, 0, 1);
    buildChallengeList(level);
    m_panel.addChild(&m_challengeList, 0, 1);

    // Both groups are built at (350, 130) in either case, and exactly one of them is visible.
    const int allComplete = record ? record->m_allChallengesComplete : 0;
    m_challengeList.show(!allComplete);
    m_radPanel.show(allComplete != 0);
    // The groups were filled before they joined the panel: one layout pass
    // places them, as only the challenge list is updated from here on.
    m_panel.onForceUpdate();

    enterPanel();
}

// Builds the RAD switch with its status and three lines of explanation. It only reads the record;
// the setting is changed in onUpdate.
void MenuLevel::buildRadPanel()
{
    const DataRecording* record = DataRecording::instance();
    const int radOn = record ? record->m_radModeOn : 0;
    m_radPanel = Element(350.0f, 130.0f);
    m_radSwitch = Button(55.0f, 55.0f, 71.0f, 132.0f, m_pSwitchSheet, 0u);
    m_radSwitch.setSwitchMode(1);
    m_radSwitch.setIsSwitched(radOn);
    // Hiding the panel is not enough: the switch is also updated and drawn on its own, and
    // buildNavigationMap asks it for its visibility.
    m_radSwitch.show(record ? record->m_allChallengesComplete : 0);
    // The switch comes first, so the frame is drawn over it; the screen draws
    // it once more on top at the end.
    m_radPanel.addChild(&m_radSwitch, 0, 1);
    m_radPanel.addChild(new ImageElement(0.0f, 0.0f, 505.0f, 248.0f, m_panelImage), 1, 1);
    m_radPanel.addChild(new TextElement(menuText(125), Zx::F::fs(14, (Zx::F::Aln)17, 0), 146.0f, 57.0f, 0, 0), 1, 1);
    // Text 126 stands for on and 127 for off; onUpdate picks from the same pair after a switch.
    m_radStatusText = TextElement(menuText(radOn ? 126 : 127), Zx::F::fs(radStatusSize(), (Zx::F::Aln)17, 0), 146.0f,
                                  85.0f, 0, 0);
    m_radPanel.addChild(&m_radStatusText, 0, 1);
    const float lineY[3] = {120.0f, 135.0f, 150.0f};
    // Texts 128, 129 and 130 go to heights 120, 135 and 150.
    for (int i = 0; i < 3; ++i)
        m_radPanel.addChild(
            new TextElement(menuText(128 + i), Zx::F::fs(14, (Zx::F::Aln)17, 0), 146.0f, lineY[i], 0, 0), 1, 1);
    m_radPanel.addChild(new ImageElement(0.0f, 0.0f, 1.0f, 248.0f, sheetImage(10, 31)), 1, 1);
}

// Adds one row per challenge, with a picture and a text that both depend on whether it is done.
// Lang and the record may be missing; the rows then have empty texts or count as open.
void MenuLevel::buildChallengeList(unsigned level)
{
    const DataRecording* record = DataRecording::instance();
    const Lang* lang = Lang::instance();
    // The text is 4 smaller than the language's challenge size, which makes 18 from the fallback
    // of 22.
    const unsigned textSize = (unsigned)((lang ? lang->getSize(Lang::SIZE_CHALLENGE) : 22) - 4);
    m_challengeList = Element(350.0f, 130.0f);
    for (unsigned i = 0; i < (unsigned)DataRecording::CHALLENGES; ++i) {
        const bool done = record && record->getChallengeStatus(level, i);
        // Rows are 48 high at steps of 50, so the fourth one (i = 3) starts at 150 and a gap of 2
        // stays between neighbours.
        Element* row = new Element(0.0f, 50.0f * (float)i, 0.0f, 48.0f);
        row->addChild(new ImageElement(33.0f, 24.0f, 36.0f, 36.0f, 68, done ? m_challengeDoneImage : m_challengeOpenImage),
                      1, 1);
        row->addChild(new TextElement(lang ? lang->getChallenge(level, i, 0) : "",
                                      Zx::F::fs(textSize, (Zx::F::Aln)65, done ? 7 : 4), 68.0f, 24.0f, 0, 0),
                      1, 1);
        m_challengeList.addChild(row, 1, 1);
    }
    m_challengeList.addChild(new ImageElement(0.0f, 0.0f, 1.0f, 248.0f, m_listLineImage), 1, 1);
}

void MenuLevel::requestNetworkUpdate()
{
    if (DataRecording* record = DataRecording::instance())
        record->updateScoresAndRankingLevel((int)playedLevelIndex());
}

// Brings in the new rankings. The texts are refreshed first because the rank they yield decides
// the rows: for rank 1 the row flag is false and no leader's name is added.
void MenuLevel::onNetworkUpdate()
{
    const int board = (int)playedLevelIndex();
    const int rank = refreshRankingTexts(board);
    rebuildScoreHead(5.0f, 108.0f);
    addRankRows(45.0f, 60.0f, rank != 1);
    if (rank != 1)
        m_scorePanel.addChild(leaderNameText(board, 45.0f, 94.0f), 1, 1);
    if (NetworkManager::m_psnStatus == 0 && m_leaderboardButton)
        m_leaderboardButton->show(1);
    // The map depends on the state of the leaderboard button, so it is rebuilt after that button
    // may have been shown.
    buildNavigationMap();
}

void MenuLevel::buildNavigationMap()
{
    MenuNavigationContext& c = m_navigationContext;
    const std::string& highlighted = c.getHighlightedElementName();
    // A copy is needed, as the name is held by reference and reset() may change the string behind
    // it. With nothing highlighted, the play button is chosen.
    const std::string kept = highlighted.empty() ? "play" : highlighted;
    c.reset();
    c.addButton("play", &m_playButton, 0);
    c.addButton("rad", &m_radSwitch, 0);
    c.addButton("back", m_backButton, 0);
    c.addButton("lb", m_leaderboardButton, 0);
    c.addButton("nexttrack", m_nextTrackButton, 0);
    c.addButton("tricks", m_tricksButton, 0);

    // A disabled leaderboard button stays registered but gets no neighbours, so the footer row
    // passes from back straight to tricks.
    const bool leaderboardOn = m_leaderboardButton && m_leaderboardButton->m_state != Button::STATE_DISABLED;
    if (leaderboardOn) {
        c.setupHorizontalGroup("back", "lb", "tricks", "nexttrack", nullptr);
        c.findElement("lb")->m_up = "play";
    } else {
        c.setupHorizontalGroup("back", "tricks", "nexttrack", nullptr);
    }
    // With the switch visible, play and rad are linked both sideways and up and down. The single
    // links then tie the footer to them: back leads up to play, nexttrack and tricks lead up to
    // rad, and rad leads down to tricks.
    if (m_radSwitch.getIsVisible()) {
        c.setupHorizontalGroup("play", "rad", nullptr);
        c.setupVerticalGroup("play", "rad", nullptr);
        c.findElement("back")->m_up = "play";
        c.findElement("nexttrack")->m_up = "rad";
        c.findElement("tricks")->m_up = "rad";
        c.findElement("rad")->m_down = "tricks";
    } else {
        c.setupVerticalGroup("play", "back", nullptr);
        c.findElement("nexttrack")->m_up = "play";
        c.findElement("tricks")->m_up = "play";
    }
    c.setCurrentElement(kept);
}

void MenuLevel::onUpdate()
{
    m_playButton.onUpdate();
    m_radSwitch.onUpdate();
    m_challengeList.onUpdate();

    // A fired button may have left this screen, so nothing more is done in this frame.
    if (leftByFiredButton(AppStateManager::STATE_GAME, (int)playedLevelIndex(), m_levelText, true))
        return;
    if (takeFired(&m_radSwitch)) {
        // Without a record there is no setting to flip. Voice and status text follow the record's
        // new value and not the state of the switch, so they match what is saved there.
        if (DataRecording* record = DataRecording::instance()) {
            record->m_radModeOn = !record->m_radModeOn;
            if (SoundManager* sound = SoundManager::instance())
                sound->startVoice(record->m_radModeOn ? RAD_ON_VOICE : RAD_OFF_VOICE);
            m_radStatusText.setText(menuText(record->m_radModeOn ? 126 : 127));
        }
    }
    m_footer.onUpdate();
    finishFrame();
}

// Draws from back to front, with the navigation context last so that its highlight lies over the
// buttons.
void MenuLevel::onRender()
{
    m_stageBackground.onRender();
    m_panel.onRender();
    m_footer.onRender();
    m_stageLabel.onRender();
    m_levelLabel.onRender();
    m_playButton.onRender();
    m_radSwitch.onRender();
    m_navigationContext.onRender();
}

void MenuLevel::onDeactivate()
{
    printf("level menu deactivated\n");
    // The switch belongs to this class, so it is cleaned up here before the inherited leavePanel
    // does the rest.
    m_radSwitch.onCleanUp();
    leavePanel();
}

}  // namespace MyPsVitaGame
