/*
 * Builds and refreshes the panel shown before a daily run, from the run record and the network
 * leader boards. init makes the element tree with "..." placeholders and leaves it hidden, so it
 * has to run before the panel is shown. show picks the level of the day, clears stale run words
 * and chooses between the two columns and the one-chance box. From then on onUpdate polls
 * m_rankingDataUpdated on the record; when it is set, onNetworkUpdate prints into the member
 * buffers and rebuilds both columns.
 */
#include "DailyGrindGUI.h"

#include <cstdio>
#include <cstring>

#include "HudText.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "ui/GUITools.h"
#include "ui/PopUpManager.h"
#include "zx/common.h"
#include "zx/misc.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

using HudText::style;

DailyGrindGUI* DailyGrindGUI::s_Instance = nullptr;

namespace {

// False only when the restriction flag is set and the age is 6 or less: flag 1 with age 6 hides
// names, flag 1 with age 7 or flag 0 with any age shows them. If the call writes neither value,
// names are shown.
bool namesAllowed()
{
    int restricted = 0;
    int age = 0;
    ZxGetContentRatingFlag(&restricted, &age);
    return !(restricted != 0 && age <= 6);
}

}  // namespace

DailyGrindGUI::DailyGrindGUI()
{
    memset(m_scoreBuffer, 0, sizeof(m_scoreBuffer));
    memset(m_leaderScoreBuffer, 0, sizeof(m_leaderScoreBuffer));
    memset(m_rankBuffer, 0, sizeof(m_rankBuffer));
}

DailyGrindGUI::~DailyGrindGUI() {}

int DailyGrindGUI::initialize()
{
    if (!s_Instance)
        s_Instance = new DailyGrindGUI();
    return ZX_ASSERT(s_Instance) ? 1 : 0;
}

int DailyGrindGUI::levelOfDay(int days)
{
    // The sign test is needed because % keeps the sign in C++: -1 % 51 is -1 and would read before
    // the table. Day 50 gives entry 50, day 51 starts again at entry 0.
    const int day = days < 0 ? 0 : days % 51;
    return GameData::DAILY_GRIND_LEVEL_INDEXES[day];
}

// Puts the time to the right of the title: a title 200 wide gives x = 230. Call it after each
// change of the title text, or the two may overlap.
void DailyGrindGUI::placeTime()
{
    m_timeText.setPosX(m_title.getTextWidth() + 30.0f);
}

void DailyGrindGUI::init()
{
    m_imageFrame1 = Element::Image(getSpritesheet(10), 1);
    m_imageFrame7 = Element::Image(getSpritesheet(10), 7);
    m_imageLeaderIcon = Element::Image(getSpritesheet(59), 0);
    m_imageRankIcon = Element::Image(getSpritesheet(58), 0);
    m_imagePanel = Element::Image(getSpritesheet(10), 25);
    m_imageOneChance = Element::Image(getSpritesheet(119), 0);

    m_panel = ImageElement(310.0f, 317.0f, 550.0f, 234.0f, 68, m_imagePanel);
    m_oneChanceBox = ImageElement(310.0f, 345.0f, 498.0f, 119.0f, 68, m_imageOneChance);
    m_oneChanceBox.addChild(new TextElement(HudText::text(119), style(24, 68, 0), 249.0f, 60.0f, 0, 0), 1, 1);

    snprintf(m_leaderScoreBuffer, sizeof(m_leaderScoreBuffer), "...");
    snprintf(m_rankBuffer, sizeof(m_rankBuffer), "...");
    snprintf(m_scoreBuffer, sizeof(m_scoreBuffer), "...");

    m_title = TextElement(nullptr, style((unsigned)HudText::size(Lang::SIZE_DAILY_PANEL), 1, 0), 22.0f, 10.0f, 0, 0);
    m_title.setPersistentText(HudText::text(26));
    m_timeText = TextElement(NetworkManager::updateTime(), style(26, 1, 1), 0.0f, 15.0f, 0, 0);
    // Has to follow the assignment above, which sets the time's x back to 0.
    placeTime();
    m_scoreColumn = Element(25.0f, 90.0f);
    m_winnersColumn = Element(275.0f, 90.0f);
    // The first flag of addChild is 1 for children made with new and 0 for member elements, whose
    // lifetime belongs to this object. m_oneChanceBox is not added to the panel, so it is shown,
    // updated and drawn separately.
    m_panel.addChild(&m_timeText, 0, 1);
    m_panel.addChild(&m_scoreColumn, 0, 1);
    m_panel.addChild(&m_title, 0, 1);

    buildScoreColumn(0, 1, 0, "...");
    buildWinnersColumn(namesAllowed());
    m_panel.addChild(&m_winnersColumn, 0, 1);

    m_scoreColumn.hide();
    m_winnersColumn.hide();
    hide();
}

// Rebuilds the left column from its state. Before the run with names allowed, it shows the
// leader's name under the score; after a leading run, a highlighted rank; otherwise the rank and
// leader score rows, with the leader's name added only after a run that is not leading. With
// allowed at 0 no branch prints a name.
void DailyGrindGUI::buildScoreColumn(int done, int allowed, int leading, const char* leaderName)
{
    const unsigned c = done ? 2 : 0;
    // Without this, each rebuild would stack new rows on the old ones.
    m_scoreColumn.clearChildren();
    m_scoreColumn.addChild(new ImageElement(0.0f, 0.0f, 1.0f, 110.0f, done ? m_imageFrame7 : m_imageFrame1), 1, 1);
    m_scoreLabel = TextElement(HudText::text(done ? 29 : 27), style(14, 1, c), 15.0f, 0.0f, 0, 0);
    m_scoreText = TextElement(m_scoreBuffer, style(44, 1, c), 15.0f, 14.0f, 0, 0);
    m_scoreColumn.addChild(&m_scoreLabel, 0, 1);
    m_scoreColumn.addChild(&m_scoreText, 0, 1);

    auto add = [this](Element* e) { m_scoreColumn.addChild(e, 1, 1); };
    auto rankAndLeaderRows = [&]() {
        add(new ImageElement(15.0f, 62.0f, 14.0f, 14.0f, m_imageRankIcon));
        add(new TextElement(m_rankBuffer, style(14, 65, 0), 35.0f, 69.0f, 0, 0));
        add(new ImageElement(15.0f, 80.0f, 14.0f, 14.0f, m_imageLeaderIcon));
        add(new TextElement(m_leaderScoreBuffer, style(14, 65, 0), 35.0f, 87.0f, 0, 0));
    };
    if (!done && allowed) {
        add(new ImageElement(15.0f, 64.0f, 14.0f, 14.0f, m_imageLeaderIcon));
        TextElement* name = new TextElement(nullptr, style(14, 1, 0), 35.0f, 64.0f, 0, 0);
        name->setPersistentText(leaderName);
        add(name);
    } else if (done && leading && allowed) {
        add(new ImageElement(0.0f, 70.0f, 225.0f, 40.0f, m_imageFrame7));
        add(new ImageElement(10.0f, 78.0f, 26.0f, 26.0f, m_imageRankIcon));
        add(new TextElement(m_rankBuffer, style(20, 1, 0), 45.0f, 79.0f, 0, 0));
        add(new TextElement(HudText::text(24), style(14, 65, 0), 80.0f, 90.0f, 0, 0));
    } else {
        rankAndLeaderRows();
        if (done && !leading && allowed) {
            TextElement* name = new TextElement(nullptr, style(14, 65, 0), 35.0f, 100.0f, 0, 0);
            name->setPersistentText(leaderName);
            add(name);
        }
    }
}

// Lists the leaders of the four boards before today's, newest first. A missing leader or
// disallowed names give "..." in that row.
void DailyGrindGUI::buildWinnersColumn(int allowed)
{
    m_winnersColumn.clearChildren();
    m_winnersLabel = TextElement(HudText::text(28), style(15, 1, 0), 15.0f, 0.0f, 0, 0);
    m_winnersColumn.addChild(&m_winnersLabel, 0, 1);
    m_winnersColumn.addChild(new ImageElement(0.0f, 0.0f, 1.0f, 110.0f, m_imageFrame1), 1, 1);
    const int today = NetworkManager::getDailyGrindIndex();
    for (int i = 0; i < 4; ++i) {
        m_winnersColumn.addChild(
            new ImageElement(15.0f, 22.0f + 22.0f * (float)i, 14.0f, 14.0f, m_imageLeaderIcon), 1, 1);
        // With today at 10, the rows i = 0 to 3 read boards 9, 8, 7 and 6, with names at y = 21,
        // 43, 65 and 87.
        const DataRecording::KingOfBoard* winner = HudText::leader(today - (i + 1));
        TextElement* name = new TextElement(nullptr, style(14, 1, 0), 35.0f, 21.0f + 22.0f * (float)i, 0, 0);
        name->setPersistentText(allowed && winner ? winner->name : "...");
        m_winnersColumn.addChild(name, 1, 1);
    }
}

// Opens the panel and prepares the day's run. When another menu is active or there is no run
// record, it returns before changing anything.
void DailyGrindGUI::show()
{
    if (MenuManager::getActiveMenuId() != MenuManager::MENU_DAILY_GRIND)
        return;
    DataRecording* rec = DataRecording::instance();
    if (!rec)
        return;
    // The flag in the record makes the introduction appear once, not at each opening.
    if (rec->m_helpShown[3] == 0) {
        PopUpManager::queueNotice(Lang::POPUP_DAILY_INTRO, 19);
        rec->m_helpShown[3] = 1;
    }
    const int today = NetworkManager::getDaysSinceLaunch();
    if (LevelPlayed* level = LevelPlayed::instance()) {
        level->setCurrentLevel((unsigned)levelOfDay(today));
        level->setLevelTheme((unsigned)level->getStageIndex(-1));
    }
    // The day-bound words are cleared here only, when a new day's panel opens.
    rec->m_dailyStartDay = today;
    // m_dailyDay is compared but not written here, so each opening clears these words again while
    // the two days differ.
    if (rec->m_dailyDay != today) {
        rec->m_dailyDoneToday = 0;
        rec->m_dailyOfficialScore = 0;
        rec->m_dailyRegistered = 0;
    }
    // Must come before armed is computed, so that an attempt whose time is up no longer brings up
    // the one-chance box.
    if (rec->m_dailyTimeUp)
        rec->m_dailyOfficialAttempt = 0;

    // The box and the columns exclude each other: an armed attempt not yet done shows the box, any
    // other state shows both columns.
    const int armed = rec->m_dailyOfficialAttempt && !rec->m_dailyDoneToday;
    m_scoreColumn.show(!armed);
    m_winnersColumn.show(!armed);
    m_oneChanceBox.show(armed);

    // No member points to the box's text, so the child is replaced to pick up the current wording
    // instead of being updated in place.
    m_oneChanceBox.clearChildren();
    m_oneChanceBox.addChild(new TextElement(HudText::text(119), style(24, 68, 0), 249.0f, 60.0f, 0, 0), 1, 1);
    m_title.setPersistentText(HudText::text(26));
    placeTime();
    m_scoreLabel.setText(HudText::text(27));
    m_winnersLabel.setText(HudText::text(28));
    m_title.show(1);
    m_timeText.show(1);
    m_panel.show(1);
}

void DailyGrindGUI::hide()
{
    m_panel.hide();
    m_title.hide();
    m_timeText.hide();
    m_oneChanceBox.hide();
}

// After the day's run the player's ranking is requested, before it the leaders of today's board.
void DailyGrindGUI::requestNetworkUpdate()
{
    DataRecording* rec = DataRecording::instance();
    if (!rec)
        return;
    if (rec->m_dailyDoneToday)
        rec->updateDailyGrindRanking();
    else
        rec->updateKingOfLevelAndSpots(NetworkManager::getDailyGrindIndex());
}

void DailyGrindGUI::onUpdate()
{
    m_timeText.setText(NetworkManager::updateTime());
    DataRecording* rec = DataRecording::instance();
    // The columns are rebuilt before m_panel.onUpdate below, so the new children take part in the
    // same frame. Clearing the flag keeps the rebuild from repeating each frame.
    if (rec && rec->m_rankingDataUpdated) {
        onNetworkUpdate();
        rec->m_rankingDataUpdated = 0;
    }
    m_panel.onUpdate();
    m_oneChanceBox.onUpdate();
}

void DailyGrindGUI::onNetworkUpdate()
{
    DataRecording* rec = DataRecording::instance();
    if (!rec)
        return;
    const bool allowed = namesAllowed();
    const int board = NetworkManager::getDailyGrindIndex();
    const int rank = HudText::ownRank(board);
    const DataRecording::KingOfBoard* leader = HudText::leader(board);
    const int done = rec->m_dailyDoneToday;

    // Only freshly printed numbers get separators: a kept text has them already.
    if (allowed && leader) {
        // Without a leader, or with names disallowed, both buffers keep their earlier text, at
        // first the "..." from init.
        HudText::number(m_leaderScoreBuffer, "%i", leader->score);
        snprintf(m_rankBuffer, sizeof(m_rankBuffer), "#%i", rank);
    }
    m_title.setPersistentText(HudText::text(26));
    placeTime();
    if (done)
        HudText::number(m_scoreBuffer, "%i", rec->m_dailyOfficialScore);
    else if (allowed && leader)
        HudText::number(m_scoreBuffer, "%i", leader->score);
    // The score buffer now holds the player's official score after a run, or else the leader's
    // score if it may be shown. Rank 1 selects the leading layout, which takes effect only when
    // the run is done.
    buildScoreColumn(done, allowed, rank == 1, leader ? leader->name : "...");
    buildWinnersColumn(allowed);
}

void DailyGrindGUI::onRender()
{
    m_panel.onRender();
    // Drawn after the panel, so the box lies on top of it.
    m_oneChanceBox.onRender();
    m_timeText.onRender();
    m_title.onRender();
}

}  // namespace MyPsVitaGame
