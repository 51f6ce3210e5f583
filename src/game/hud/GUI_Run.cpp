// One run of the in-game interface: the reset for a mode, the level panel,
// the pre-run screen, the start, the per-frame update with the score,
// distance and challenge banner, and the trick ticker.

#include <cstdio>
#include <cstring>

#include "DailyGrindGUI.h"
#include "GUI.h"
#include "HudText.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "ui/MenuNavigationManager.h"
#include "world/Animation.h"
#include "zx/misc.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

using HudText::style;

namespace {

// Adds a child unless the parent already holds it: rows and the multiplier
// box take back the same member elements at every trick and combo end.
void addOnce(Element& parent, Element& child, int append)
{
    // Compares addresses, so a child already present keeps its place and append has no effect.
    for (Element* e : parent.m_children)
        if (e == &child)
            return;
    // The 0 leaves the child with its owner, since the elements passed here are members of the
    // interface.
    parent.addChild(&child, 0, append);
}

// Takes a child out of its parent without cleaning it, so it keeps its text
// and background for the next time it is attached.
void detach(Element& parent, Element& child)
{
    for (size_t i = 0; i < parent.m_children.size(); ++i) {
        if (parent.m_children[i] != &child)
            continue;
        std::vector<unsigned> owned;
        // m_ownedChildren holds positions, and those behind the removed child move down by one.
        // With owned positions 0, 2 and 3, removing child 1 leaves 0, 1 and 2. Without the shift
        // the parent would treat the wrong children as its own.
        for (unsigned pos : parent.m_ownedChildren)
            if (pos != i)
                owned.push_back(pos > i ? pos - 1 : pos);
        parent.m_ownedChildren = owned;
        parent.m_children.erase(parent.m_children.begin() + (long)i);
        child.m_pParent = nullptr;
        // Leaves at the first match, as the loop index no longer fits the shortened list.
        return;
    }
}

// A nollie 1 or 35 that is not a grind is named by its stance alone.
bool namedByStance(const DataRecording& rec)
{
    return rec.m_stance == 1 && (rec.m_trickId == 1 || rec.m_trickId == 35) && !rec.m_grindStarted;
}

int tickerColour()
{
    // Stage index 3 gets colour 6, all others and a missing LevelPlayed get 0. It is asked again
    // whenever a ticker text is rebuilt, because the new style replaces the colour set by
    // setTickerColours.
    LevelPlayed* level = LevelPlayed::instance();
    return level && level->getStageIndex(-1) == 3 ? 6 : 0;
}

void showIf(Element* e, int visible)
{
    if (visible)
        e->show(1);
    else
        e->hide();
}

}  // namespace

// ---------------------------------------------------------------- reset

void GUI::onReset()
{
    DataRecording* rec = DataRecording::instance();
    LevelPlayed* level = LevelPlayed::instance();
    m_pDataRecording = rec;
    m_pLevelPlayed = level;

    // The mode comes from the state that is active now, so reset after the switch.
    m_gameMode = AppStateManager::getActiveStateIndex();
    // At most one of the five flags is set. After a return to the menu state all are 0, and with
    // them every branch that belongs to a mode.
    m_isTutorial = m_gameMode == AppStateManager::STATE_TUTORIAL;
    m_isCareer = m_gameMode == AppStateManager::STATE_GAME;
    m_isSpots = m_gameMode == AppStateManager::STATE_SPOTS;
    m_isEndless = m_gameMode == AppStateManager::STATE_INFINITE;
    m_isDailyGrind = m_gameMode == AppStateManager::STATE_DAILY_GRIND;
    const unsigned L = currentLevel();

    // Comes before the score text is printed below, which reads the total from the calculator.
    m_scoreCalculator.onReset();

    memset(m_stanceText, 0, sizeof(m_stanceText));
    memset(m_tickerValueText, 0, sizeof(m_tickerValueText));
    memset(m_scoreShownText, 0, sizeof(m_scoreShownText));
    memset(m_leaderScoreValueText, 0, sizeof(m_leaderScoreValueText));
    memset(m_comboScoreValueText, 0, sizeof(m_comboScoreValueText));
    memset(m_multiplierValueText, 0, sizeof(m_multiplierValueText));
    memset(m_bestComboLengthValueText, 0, sizeof(m_bestComboLengthValueText));
    memset(m_bestComboGradeValueText, 0, sizeof(m_bestComboGradeValueText));

    // A run reset out of the pause resumes the voices.
    if (m_isPaused && rec)
        rec->m_pauseEvent = 2;
    m_nextLevelWasUnlocked = m_isGrindLocked = m_isNewBest = m_isEndScreenShown = 0;
    m_isPaused = m_isSfxPreviewPending = 0;
    // Kept as the state before the run, so onEndScreen can tell whether the last challenge was
    // completed in this run.
    m_allChallengesWereComplete = rec ? rec->m_allChallengesComplete : 0;

    if (m_isCareer && level && rec) {
        // An amateur level leads to the next amateur level, a pro level to the next pro level.
        // Here too 0 means none.
        const int amateur = level->isAmateur(L);
        const unsigned next = amateur ? level->getNextLevel() : level->getNextProLevel();
        if (next != 0 && next < (unsigned)DataRecording::LEVELS)
            m_nextLevelWasUnlocked = rec->m_levelUnlocked[next];
        // Remembers whether the pro version, five entries up, was already open. onEndScreen
        // compares against it.
        if (amateur && L + 5 < (unsigned)DataRecording::LEVELS)
            m_proLevelWasUnlocked = rec->m_levelUnlocked[L + 5];
        // The next button starts disabled and is enabled if the next level is open or this amateur
        // level is finished. onEndScreen enables it later if the run itself opens the level.
        m_nextButton.m_state = Button::STATE_DISABLED;
        if (m_nextLevelWasUnlocked || (rec->m_levelFinished && amateur))
            m_nextButton.m_state = Button::STATE_UP;
    } else {
        m_nextButton.hide();
    }

    // The stored best counts in career and spots only; other runs start from 0.
    m_bestScore = 0;
    // The best score arrays have LEVELS entries, so a level outside them keeps the best of 0.
    if (rec && L < (unsigned)DataRecording::LEVELS) {
        if (m_isCareer)
            m_bestScore = rec->m_bestScore[L];
        else if (m_isSpots)
            m_bestScore = rec->m_bestSpotScore[L];
    }
    HudText::number(m_bestScoreValueText, "%d", m_bestScore);
    m_bestScoreText.hide();

    HudText::number(m_scoreValueText, "%d", (int)m_scoreCalculator.m_totalScore);
    m_scoreText.hide();
    m_bestBlinkCount = m_bestBlinkDelay = 0;
    m_scoreText.setBackground(&m_imgPillScore, TextElement::BACKGROUND_PILL);

    m_endScreenBackdrop.hide();
    m_pauseOverlay.hide();
    m_endScreen.hide();
    m_tickerRows[0].onCleanUp();
    m_tickerRows[1].onCleanUp();
    m_landingBadge.m_image = m_imgBannerInner;

    // A box still sliding from the last run would overwrite the new position, so its tweens end
    // first. At -110 it waits left of the screen for the first trick.
    m_multiplierBox.killTweens(nullptr);
    m_multiplierBox.setPosX(-110.0f);

    setTickerColours(tickerColour());

    snprintf(m_distanceValueText, sizeof(m_distanceValueText), "%dm", rec ? rec->m_distance : 0);
    m_distanceText.killTweens(nullptr);
    // The distance starts above the screen and slides in with its tween.
    m_distanceText.m_y = -50.0f;
    m_distanceText.setTweenOn(m_tweenDistanceIn, &m_distanceText.m_y);
    m_distanceText.setWidth(m_distanceText.getWidth());

    // Undoes what onEndScreen did to the score: the tweens, the place, the size of 80 and the pill
    // for a new best.
    m_scoreText.killTweens(nullptr);
    m_scoreText.setPosition(m_canvasWidth - 10.0f, 45.0f);
    m_scoreText.m_style.size = 24.0f;
    m_scoreText.setBackground(&m_imgPillScore, TextElement::BACKGROUND_PILL);

    // Text 78 is the usual label, 76 stands for an official daily attempt and 72 for daily
    // practice. The size goes back to 12 after the 24 used for a new best.
    int scoreLabel = 78;
    if (m_isDailyGrind)
        scoreLabel = rec && rec->m_dailyOfficialAttempt ? 76 : 72;
    m_scoreLabel.setText(HudText::text(scoreLabel));
    m_scoreLabel.m_style.size = 12.0f;

    snprintf(m_rankValueText, sizeof(m_rankValueText), "...");
    m_rankPanel.hide();
    m_leaderPanel.hide();
    // Only these modes have rankings. The dots stay until onNetworkUpdate fills in the numbers.
    if (m_isSpots || m_isDailyGrind) {
        showIf(&m_rankPanel, m_isSpots || (rec && rec->m_dailyOfficialAttempt));
        snprintf(m_leaderScoreValueText, sizeof(m_leaderScoreValueText), "...");
        m_leaderPanel.show(1);
    }
    m_timeLeftPanel.hide();

    m_challengeQueue.clear();
    // The label is a member and must survive the cleaning of the list, so it is taken out first.
    // It goes back in as the first child, and flagChallengeComplete counts on that when it places
    // its rows.
    detach(m_completedChallengesList, m_completedChallengesLabel);
    m_completedChallengesList.onCleanUp();
    m_completedChallengesList.addChild(&m_completedChallengesLabel, 0, 1);
    m_completedChallengesList.hide();

    // Brings the sliders back to the stored volumes, with the same inverted scale as in
    // addPauseSliders.
    if (rec) {
        m_musicSlider.setPositionNormalised(1.0f - rec->m_volumeMusic);
        m_sfxSlider.setPositionNormalised(1.0f - rec->m_volumeSFX);
    }
}

void GUI::setTickerColours(int colour)
{
    m_tickerTexts[0].m_style.color = (Zx::BitmapFont::FontColor)colour;
    m_tickerTexts[1].m_style.color = (Zx::BitmapFont::FontColor)colour;
    m_multiplierText.m_style.color = (Zx::BitmapFont::FontColor)colour;
    m_comboScoreText.m_style.color = (Zx::BitmapFont::FontColor)colour;
}

void GUI::levelNumberText(unsigned level)
{
    // Levels are counted 1 to 5 within a stage. Level 7 becomes 2 and level 10 becomes 5, which a
    // plain remainder would print as 0.
    const unsigned inStage = level % 5 == 0 ? 5 : level % 5;
    LevelPlayed* played = LevelPlayed::instance();
    // Without LevelPlayed the level counts as amateur and gets no pro mark.
    const bool pro = played && !played->isAmateur(level);
    snprintf(m_levelNumberValueText, sizeof(m_levelNumberValueText), "%u %s", inStage, pro ? HudText::text(14) : "");
}

// Builds the level panel from scratch with the stage name, five challenge rows and two tip lines,
// then lets it slide in from above. onStartRun sends it back the same way.
void GUI::setTargetChallenges()
{
    const unsigned L = currentLevel();
    LevelPlayed* played = LevelPlayed::instance();
    DataRecording* rec = DataRecording::instance();
    Lang* lang = Lang::instance();

    // Cleaning removes the rows of the previous level. The member texts are given their content
    // and added again below.
    m_levelPanel.onCleanUp();
    // Fills the buffer that the number text is made from three lines further down.
    levelNumberText(L);
    const int stage = played ? played->getStageIndex((int)L) : 0;
    m_stageNameText.setText(HudText::text(stage >= 0 && stage <= 4 ? stage : 0));
    m_levelNumberText = TextElement(m_levelNumberValueText, style(32, 17, 1), 25.0f, 15.0f, 0, 0);
    // Depends on the width of the stage name, so the name has to be set first. A name 200 wide
    // puts the number at 235.
    m_levelNumberText.setPosX(35.0f + m_stageNameText.getWidth());
    m_levelPanel.addChild(&m_stageNameText, 0, 1);
    m_levelPanel.addChild(&m_levelNumberText, 0, 1);

    const unsigned textSize = (unsigned)(HudText::size(Lang::SIZE_CHALLENGE) - 4);
    // The rows stand 50 apart, from y 70 to 270. Completed challenges get the ticked picture and
    // text colour 7, open ones colour 4.
    for (unsigned c = 0; c < 5; ++c) {
        const int done = rec ? rec->getChallengeStatus(L, c) : 0;
        Element* row = new Element(15.0f, 70.0f + 50.0f * (float)c, 670.0f, 50.0f);
        row->addChild(new ImageElement(25.0f, 25.0f, 32.0f, 32.0f, 68, done ? m_imgTickDone : m_imgTickOpen), 1, 1);
        row->addChild(new TextElement(lang ? lang->getChallenge(L, c, 1) : "", style(textSize, 65, done ? 7 : 4), 60.0f,
                                      28.0f, 0, 0),
                      1, 1);
        m_levelPanel.addChild(row, 1, 1);
    }
    // Entry 5 follows the five challenges 0 to 4 and holds the two tip lines.
    m_levelTipText1.setText(lang ? lang->getChallenge(L, 5, 0) : "");
    m_levelTipText2.setText(lang ? lang->getChallenge(L, 5, 1) : "");
    m_levelPanel.addChild(&m_levelTipText1, 0, 1);
    m_levelPanel.addChild(&m_levelTipText2, 0, 1);

    // An earlier slide would fight over the same y value, so it is ended first. The start lies
    // above the screen: a canvas height of 544 gives -392.
    m_levelPanel.killTweens(&m_levelPanel.m_y);
    m_levelPanel.m_y = -(m_canvasHeight / 2.0f) - 120.0f;
    m_levelPanel.setTween(Element::Tween(&m_levelPanel.m_y, m_levelPanel.m_y, 40.0f, TWEEN_CHALLENGES_DURATION, 0.0f));
}

// ---------------------------------------------------------------- pre-run

void GUI::registerVisible(const char* const* names, Button* const* buttons, int count,
                          std::vector<std::string>& list, bool leaderboardToo)
{
    // Hidden and null buttons are skipped, so the navigation cannot land on them. Names are
    // appended to the list in array order, and callers build their groups from it, which keeps
    // unregistered names out.
    for (int i = 0; i < count; ++i) {
        Button* b = buttons[i];
        if (!b || !b->getIsVisible())
            continue;
        // The leaderboard button must be asked for by the caller and must not be disabled.
        if (b == m_pFooterLeaderboard && (!leaderboardToo || b->m_state == Button::STATE_DISABLED))
            continue;
        m_navigation.addButton(names[i], b, 0);
        list.push_back(names[i]);
    }
}

// Sets up the screen before the run according to the mode flags, so onReset has to run first.
// Visibility is settled before the footer is sorted, and the footer before the navigation is
// filled from the visible buttons.
void GUI::onSpawn()
{
    DataRecording* rec = DataRecording::instance();
    DailyGrindGUI* daily = DailyGrindGUI::instance();

    m_pFooterBackLevel->hide();
    showIf(&m_levelPanel, m_isCareer);
    showIf(&m_footer, m_isDailyGrind || m_isSpots);

    if (m_isDailyGrind) {
        if (rec)
            rec->m_finishEffects = 0;
        if (daily)
            daily->show();
        m_pFooterMain->hide();
        m_pFooterBack->show(1);
        m_pFooterLeaderboard->show(1);
        // Three cases: a running official attempt offers start, practice offers the practice
        // button, and a finished day offers neither and leaves only back and leaderboard.
        const int done = rec && rec->m_dailyDoneToday;
        const int running = rec && rec->m_dailyOfficialAttempt;
        showIf(m_pFooterStart, !done && running);
        showIf(m_pFooterPractice, !done && !running);
        showIf(m_pFooterTricks, !done);
        showIf(m_pFooterNextTrack, !done);
    } else if (daily) {
        // The daily panel is a shared object and could still be showing from an earlier daily run.
        daily->hide();
    }

    if (m_isCareer) {
        m_pFooterMain->hide();
        m_pFooterPractice->hide();
        Button* shown[] = {m_pFooterBack, m_pFooterStart, m_pFooterTricks, m_pFooterNextTrack, m_pFooterLeaderboard};
        for (Button* b : shown)
            b->show(1);
    }
    // Spot runs lose the whole set here and get the back button again below, so this block must
    // stay ahead of the spot start.
    if (m_isTutorial || m_isSpots) {
        Button* hidden[] = {m_pFooterBack,  m_pFooterStart,     m_pFooterPractice,
                            m_pFooterTricks, m_pFooterNextTrack, m_pFooterLeaderboard};
        for (Button* b : hidden)
            b->hide();
    }

    m_spotStartPanel.hide();
    if (m_isSpots) {
        createSpotStart();
        m_pFooterBack->show(1);
    }

    m_pFooterLeaderboard->m_state = NetworkManager::m_psnStatus != 0 ? Button::STATE_DISABLED : Button::STATE_UP;

    // Clears away what an earlier run or its results may have left on screen. onStartRun shows the
    // score texts again.
    Element* hidden[] = {&m_bestScoreText, &m_distanceText, &m_scoreText, &m_resetButton,
                         &m_endScreen,     &m_mainButton,   &m_nextButton, &m_levelButton,
                         m_pFooterResume};
    for (Element* e : hidden)
        e->hide();
    showRestartHint(0);
    sortAndRearrangeFooterButtons();

    m_navigation.reset();
    std::vector<std::string> list;
    // These modes give the focus to the first visible button. That is practice or start when one
    // of them is shown, otherwise back.
    if (m_isCareer || m_isDailyGrind) {
        const char* names[] = {"practice", "start", "back", "leaderboard", "tricks", "nexttrack"};
        Button* buttons[] = {m_pFooterPractice, m_pFooterStart,  m_pFooterBack,
                             m_pFooterLeaderboard, m_pFooterTricks, m_pFooterNextTrack};
        registerVisible(names, buttons, 6, list, true);
        m_navigation.setupHorizontalGroup(list);
        if (!list.empty())
            m_navigation.setCurrentElement(list.front());
    } else if (m_isTutorial || m_isEndless) {
        const char* names[] = {"back", "start"};
        Button* buttons[] = {m_pFooterBack, m_pFooterStart};
        registerVisible(names, buttons, 2, list, false);
        m_navigation.setupHorizontalGroup(list);
        // Here the last visible button gets the focus, so start is preferred to back when both are
        // shown.
        if (!list.empty()) {
            m_navigation.setDefaultElement(list.back());
            m_navigation.setCurrentElement(list.back());
        }
    }
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&m_navigation);
    // Asked for at the end, when the panels that show the answer are in place.
    if (m_isDailyGrind && daily)
        daily->requestNetworkUpdate();
}

// Clears the screen for play: the level panel, the daily panel and the footer go, and the score
// texts come. It expects the mode flags from onReset.
void GUI::onStartRun()
{
    DataRecording* rec = DataRecording::instance();
    m_levelPanel.hide();
    if (DailyGrindGUI* daily = DailyGrindGUI::instance())
        daily->hide();
    m_footer.hide();
    m_levelPanel.killTweens(&m_levelPanel.m_y);
    m_levelPanel.setTween(Element::Tween(&m_levelPanel.m_y, m_levelPanel.m_y, -(m_canvasHeight / 2.0f) - 120.0f,
                                         TWEEN_CHALLENGES_DURATION, 0.0f));

    const int official = m_isDailyGrind && rec && rec->m_dailyOfficialAttempt;
    if (m_isDailyGrind) {
        // Daily runs place the score higher, at y 10, and the label is set again because the
        // attempt may have changed between official and practice since the reset.
        m_scoreText.m_y = 10.0f;
        m_scoreLabel.setText(HudText::text(official ? 76 : 72));
    } else {
        m_scoreText.m_y = 45.0f;
    }

    Button* hidden[] = {m_pFooterBack, m_pFooterStart, m_pFooterNextTrack, m_pFooterTricks, m_pFooterLeaderboard};
    for (Button* b : hidden)
        b->hide();

    // The tutorial runs without score, distance and restart hint. An official daily attempt has a
    // score but no restart hint.
    if (!m_isTutorial) {
        showRestartHint(official ? 0 : 1);
        showIf(&m_bestScoreText, m_isCareer || m_isSpots);
        m_distanceText.show(1);
        m_scoreText.show(1);
    }
    m_spotStartPanel.hide();
    // Emptied so that no footer button can be reached through the navigation while the run is on.
    m_navigation.reset();
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&m_navigation);
}

// ---------------------------------------------------------------- frame

void GUI::onUpdate()
{
    // The calculator rests during a pause and in the tutorial, while the ticker below still moves.
    if (!m_isTutorial && !m_isPaused)
        m_scoreCalculator.onUpdate();
    updateTricks();

    if (!m_isTutorial) {
        // updateInput comes after the score, distance and challenge steps. It can leave the run
        // and call onReset, so the mode flags tested after it may differ from those at the start
        // of this function.
        updateScore();
        updateDistance();
        updateChallenges();
        updateInput();

        m_levelPanel.onUpdate();
        // While the footer shows, its buttons are updated through it (step below), once.
        const bool footerUpdates = m_footer.getIsVisible() != 0;
        Element* buttons[] = {m_pFooterBack,   &m_mainButton,       m_pFooterMain,      &m_resetButton,
                              m_pFooterStart,  m_pFooterLeaderboard, m_pFooterNextTrack, m_pFooterTricks,
                              &m_finalButton,  &m_pauseOverlay,     &m_nextButton,      &m_levelButton,
                              m_pFooterResume, m_pFooterBackLevel};
        for (Element* e : buttons) {
            // A button inside a visible footer would otherwise be updated twice in one frame, here
            // and through m_footer.onUpdate.
            const bool inFooter = e->getParent() == &m_footer;
            if (!(inFooter && footerUpdates))
                e->onUpdate();
        }
        updateCaptionColours();
        if (m_isPaused)
            updateSliders();
        m_restartHintKeys.onUpdate();
        m_restartHintXbox.onUpdate();
        m_restartHintPad.onUpdate();
        m_footer.onUpdate();
        m_endScreenBackdrop.onUpdate();
    }

    if (m_isDailyGrind) {
        // The daily panel is updated only on the screen before the run, where the footer shows and
        // no results are up.
        if (m_footer.getIsVisible() && !m_isEndScreenShown) {
            if (DailyGrindGUI* daily = DailyGrindGUI::instance())
                daily->onUpdate();
        }
        if (m_isEndScreenShown)
            m_timeLeftText.setText(NetworkManager::updateTime());
    }

    int restricted = 0;
    int age = 0;
    ZxGetContentRatingFlag(&restricted, &age);
    DataRecording* rec = DataRecording::instance();
    // The flag marks new ranking data. It is cleared after onNetworkUpdate, so the panels are
    // rebuilt once for each arrival and not in every frame.
    if (rec && rec->m_rankingDataUpdated) {
        if (restricted == 0 || age > 6) {
            onNetworkUpdate();
            rec->m_rankingDataUpdated = 0;
        } else if (age < 6) {
            rec->m_rankingDataUpdated = 0;
        }
    }

    // Last, so that it works on the buttons and focus as this frame left them. It also runs in the
    // tutorial.
    m_navigation.onUpdate();
}

void GUI::updateScore()
{
    const unsigned total = m_scoreCalculator.m_totalScore;
    // A new best is signalled only where a stored best exists.
    if ((m_isCareer || m_isSpots) && total > (unsigned)m_bestScore && !m_isNewBest) {
        // Starts the blinking. m_isNewBest stays set until the next reset, so this happens once
        // per run.
        m_bestBlinkCount = m_bestBlinkDelay = 4;
        m_isNewBest = 1;
    }
    HudText::number(m_scoreValueText, "%i", (int)total);
    // Once beaten, the best score follows the running total, in the number and in its text.
    if (m_isNewBest) {
        m_bestScore = (int)total;
        memcpy(m_bestScoreValueText, m_scoreValueText, sizeof(m_bestScoreValueText));
    }

    // The delay counts frames and the count picks the picture: even flashes, odd is the normal
    // pill. From 4 and 4 the changes come after waits of 4, 4, 3 and 2 frames, so the blinking
    // speeds up. Count 1 comes last and leaves the normal pill.
    if (m_bestBlinkCount || m_bestBlinkDelay) {
        if (m_bestBlinkDelay > 0) {
            --m_bestBlinkDelay;
        } else {
            m_scoreText.setBackground(m_bestBlinkCount % 2 ? &m_imgPillScore : &m_imgPillFlash,
                                      TextElement::BACKGROUND_PILL);
            m_bestBlinkDelay = m_bestBlinkCount;
            --m_bestBlinkCount;
        }
    }

    m_scoreText.onUpdate();
    m_bestScoreText.onUpdate();
    // The shown copy waits while the score text is still moving or growing, and catches up in the
    // first frame without tweens.
    if (m_scoreText.m_tweens.empty())
        memcpy(m_scoreShownText, m_scoreValueText, sizeof(m_scoreShownText));
}

void GUI::updateDistance()
{
    DataRecording* rec = DataRecording::instance();
    const int distance = rec ? rec->m_distance : 0;
    snprintf(m_distanceValueText, sizeof(m_distanceValueText), "%dm", distance);
    m_distanceText.setWidth(m_distanceText.getWidth());
    // Up to 5 metres the background is left alone. The flash at remainders 0 and 2 but not 1 makes
    // a double blink, for example at 200 and 202 metres.
    if (distance > 5) {
        const int flash = distance % 100 == 0 || distance % 100 == 2;
        m_distanceText.setBackground(flash ? &m_imgPillFlash : &m_imgPillDistance, TextElement::BACKGROUND_PILL);
    }
    m_distanceText.onUpdate();
}

// ---------------------------------------------------------------- challenge banner

void GUI::flagChallengesComplete(std::vector<unsigned int> completed)
{
    // Keeps the order of the list, which is also the order of the banners.
    for (unsigned int c : completed)
        flagChallengeComplete(c);
}

// Records a completed challenge twice: in the queue for the banner during the run and as a row in
// the list for the results screen.
void GUI::flagChallengeComplete(unsigned int challenge)
{
    Lang* lang = Lang::instance();
    m_challengeQueue.push_back(challenge);
    // Counted before the new row is added, and the label already counts as one. The first row
    // therefore stands at y 0 and the second at 20.
    const int n = m_completedChallengesList.getChildCount();
    ImageElement* tick = new ImageElement(10.0f, 20.0f * (float)n - 20.0f, 25.0f, 25.0f, m_imgTickDone);
    tick->addChild(
        new TextElement(lang ? lang->getChallenge(currentLevel(), challenge, 1) : "", style(14, 1, 4), 35.0f, 5.0f, 0, 0),
        1, 1);
    m_completedChallengesList.addChild(tick, 1, 1);
    m_completedChallengesList.show(1);
}

void GUI::updateChallenges()
{
    // One banner at a time: the next leaves the queue only when the current one has no tween left,
    // the way out included.
    if (m_challengeBanner.m_tweens.empty() && !m_challengeQueue.empty()) {
        notifyChallengeComplete(m_challengeQueue.front());
        m_challengeQueue.erase(m_challengeQueue.begin());
    }
    // True once the banner has come in from the left to about x 0. The flag lets the flicker start
    // once per banner, and notifyChallengeComplete clears it for the next.
    if (m_challengeBanner.m_x > -0.01f && !m_isBannerFlickerStarted) {
        m_bannerCompleteText.setFlicker(3);
        m_isBannerFlickerStarted = 1;
    }
    m_challengeBanner.onUpdate();
}

void GUI::notifyChallengeComplete(unsigned int challenge)
{
    if (DataRecording* rec = DataRecording::instance())
        rec->m_challengeEvent = 1;
    Lang* lang = Lang::instance();
    m_bannerChallengeText.setText(lang ? lang->getChallenge(currentLevel(), challenge, 0) : "");
    // The text is set first, because the widths taken below are meant to fit this challenge.
    m_bannerChallengeText.setWidth(m_bannerChallengeText.getWidth());
    const float w = m_challengeBannerStrip.getWidth();
    m_challengeBannerStrip.setWidth(w + 10.0f);
    m_bannerCompleteText.setPosX(w + 16.0f);
    const float width = w + 21.0f;
    m_challengeBanner.setWidth(width);
    // Starts just left of the screen, by its full width.
    m_challengeBanner.m_x = -width;
    // Two tweens on the same value: in within 0.4 seconds, then out after a delay of 1.6, also in
    // 0.4. The banner is gone after 2 seconds, which frees updateChallenges to start the next.
    m_challengeBanner.setTween(Element::Tween(&m_challengeBanner.m_x, -width, 1.0f, 0.4f, 0.0f));
    m_challengeBanner.setTween(Element::Tween(&m_challengeBanner.m_x, 0.0f, -(1.0f + width), 0.4f, 1.6f));
    m_isBannerFlickerStarted = 0;
}

// ---------------------------------------------------------------- ticker

void GUI::updateTricks()
{
    DataRecording* rec = DataRecording::instance();
    if (rec) {
        // The trick end is handled before the combo end because onTrickEnd switches the ticker
        // row, and onComboEnd then writes its grade into the new row. The spin and grind steps use
        // that row too.
        if (rec->m_trickEnded)
            onTrickEnd();
        if (rec->m_comboEnded)
            onComboEnd();
        if (rec->m_spinHalfTurns != 0)
            addSpin();
        if (rec->m_grindLocked)
            lockGrind();
        else
            m_isGrindLocked = 0;
    }

    // Taken after the events above, which may have switched rows. R is the row of the current
    // trick and O the one before it.
    Element& R = m_tickerRows[m_tickerRow];
    Element& O = m_tickerRows[1 - m_tickerRow];
    R.onUpdate();
    if (O.m_x + R.m_width + 2.0f > R.m_x) {
        O.killTweens(nullptr);
        // The older row is pushed ahead of the new one with a gap of 2. With R at 400 and O 150
        // wide, O goes to 248 and ends at 398. Once its right edge is below 112 it is parked a
        // full canvas width to the left.
        O.m_x = R.m_x - O.m_width - 2.0f;
        if (O.m_x + O.m_width < 112.0f)
            O.m_x = -m_canvasWidth;
    }
    O.onUpdate();

    // onComboEnd and lockGrind hide the badge on purpose, and this is where it appears: when the
    // row has stopped moving and no flicker is left. Its appearance also starts the way out for
    // the row and the multiplier box.
    if (!m_landingBadge.getIsVisible() && m_landingBadge.m_flickerCount == 0 && !R.isTweeningOn(&R.m_x) &&
        R.getIsVisible()) {
        m_landingBadge.show(1);
        m_landingBadge.setFlicker(3);
        R.setTweenOn(m_tweenTrickOut, &R.m_x);
        m_multiplierBox.setTweenOn(m_tweenTrickOut, &m_multiplierBox.m_x);
    }

    m_multiplierBox.onUpdate();
    // The box may overshoot while sliding in. Holding it at 0 keeps it against the left edge.
    if (m_multiplierBox.m_x > 0.0f)
        m_multiplierBox.m_x = 0.0f;
}

void GUI::setMultiplierText()
{
    DataRecording* rec = DataRecording::instance();
    const int counter = rec ? rec->m_comboCounter : 0;
    // The buffer holds "x" and three digits.
    const int shown = counter + 1 < 0 ? 0 : (counter + 1 > 999 ? 999 : counter + 1);
    // The counter starts at 0 for the first trick, so it is shown one higher, as "x1".
    snprintf(m_multiplierValueText, sizeof(m_multiplierValueText), "x%i", shown);
    // From counter 99 on the text is "x100" and needs the smaller size to fit. Counter 98 still
    // shows "x99" in full size.
    m_multiplierText.m_style.size = counter > 98 ? 36.0f : 54.0f;
}

// Puts the finished trick on the ticker. It switches rows so that the previous name can slide on,
// rebuilds the multiplier box and writes the name. When the combo ends with this trick, filling
// and moving the row is left to onComboEnd.
void GUI::onTrickEnd()
{
    DataRecording* rec = DataRecording::instance();
    const int comboEnded = rec && rec->m_comboEnded;

    m_tickerRow = 1 - m_tickerRow;
    Element& R = currentRow();
    // This row last showed the trick before the previous one, so its movement and children are
    // cleared before reuse.
    R.killTweens(nullptr);
    R.onCleanUp();

    m_multiplierBox.killTweens(nullptr);
    m_multiplierBox.m_x = 0.0f;
    // The box is rebuilt as box, spring and text, and the spring carries the text so that the
    // nudge below makes the number bounce.
    m_multiplierBox.clearChildren();
    m_multiplierSpring = PhysicsElement(PhysicsElement::AXIS_NONE, 0.4f, 0.4f);
    m_multiplierSpring.setSnapTo(m_canvasHeight, 0, PhysicsElement::AXIS_VERTICAL);
    m_multiplierBox.addChild(&m_multiplierSpring, 0, 1);
    m_multiplierText = TextElement(m_multiplierValueText, style(52, 68, (unsigned)tickerColour()), 0.0f, 0.0f, 0, 0);
    m_multiplierText.setDimensions(110.0f, 80.0f);
    m_multiplierSpring.addChild(&m_multiplierText, 0, 1);
    m_multiplierText.setPosition(m_multiplierBox.m_width / 2.0f, m_multiplierBox.m_height / 2.0f);
    // Needed because onComboEnd hides this text after a landing of grade 5.
    m_multiplierText.show(1);

    m_landingBadge.m_image = m_imgBadgePerfect;

    char* buffer = m_tickerValueText[m_tickerRow];
    const size_t size = sizeof(m_tickerValueText[0]);
    // Each row has its own buffer. It is emptied first because the stance is left out for grinds
    // and at the end of a combo, and the name below is appended to whatever is there.
    buffer[0] = '\0';
    if (rec && !comboEnded && !rec->m_grindStarted)
        snprintf(buffer, size, "%s", m_stanceText);
    if (rec && rec->m_currentAnimation && !namedByStance(*rec)) {
        // The name goes behind the stance, and the size passed on is the room left, so a long name
        // is cut off instead of running past the buffer.
        const size_t used = strnlen(buffer, size);
        snprintf(buffer + used, size - used, "%s", rec->m_currentAnimation->name);
    }

    if (!comboEnded) {
        TextElement& text = m_tickerTexts[m_tickerRow];
        text.setText(buffer);
        addOnce(R, text, 1);
        R.m_x = m_canvasWidth;
        R.setTweenOn(m_tweenTrickIn, &R.m_x);
        setMultiplierText();
        // The first trick of a combo brings the multiplier box in from the left. Later tricks find
        // it in place at 0.
        if (rec && rec->m_comboCounter == 0) {
            m_multiplierBox.killTweens(nullptr);
            m_multiplierBox.m_x = -110.0f;
            m_multiplierBox.setTweenOn(m_tweenMultiplierIn, &m_multiplierBox.m_x);
        }
        m_multiplierSpring.nudge(0.0f, -15.0f);
    }
}

// Called only after updateTricks has found a DataRecording, so rec is used without a check.
void GUI::addSpin()
{
    DataRecording* rec = DataRecording::instance();
    GameData* data = GameData::instance();
    char* buffer = m_tickerValueText[m_tickerRow];
    const size_t size = sizeof(m_tickerValueText[0]);
    // Half turns to degrees: 3 give 540.
    const int degrees = rec->m_spinHalfTurns * 180;
    if (namedByStance(*rec)) {
        snprintf(buffer, size, "%s %i", m_stanceText, degrees);
    } else {
        // Trick ids run from 0 to 51. Another id, or no GameData, leaves the name empty and still
        // prints the stance and the degrees.
        PlayerTrick* trick = data && rec->m_trickId >= 0 && rec->m_trickId < 52 ? data->getTricks((unsigned)rec->m_trickId)
                                                                                : nullptr;
        snprintf(buffer, size, "%s%s %i", m_stanceText, trick ? trick->name : "", degrees);
    }
    setMultiplierText();
}

void GUI::lockGrind()
{
    // updateTricks calls this in each frame of a locked grind, but the pictures are to be set only
    // at its start.
    if (m_isGrindLocked)
        return;
    m_isGrindLocked = 1;
    ImageElement& background = m_tickerBackgrounds[m_tickerRow];
    background.m_image = m_imgRowPerfect;
    m_landingBadge.m_image = m_imgBadgePerfect;
    addOnce(m_multiplierBox, m_landingBadge, 1);
    // Hidden so that updateTricks can show it with a flicker once the row has come to rest.
    m_landingBadge.hide();
    addOnce(currentRow(), background, 0);
    setMultiplierText();
}

// Replaces the trick name with the grade of the landing, sets the matching pictures and adds the
// combo score. It works on the row that onTrickEnd switched to.
void GUI::onComboEnd()
{
    DataRecording* rec = DataRecording::instance();
    Element& R = currentRow();
    TextElement& text = m_tickerTexts[m_tickerRow];
    ImageElement& background = m_tickerBackgrounds[m_tickerRow];

    m_comboScoreValueText[0] = '\0';
    // The last landing is read with back() below, which needs a list that is not empty. Without
    // data the box just slides out.
    if (!rec || rec->m_comboLengths.empty() || rec->m_landings.empty()) {
        m_multiplierBox.setTweenOn(m_tweenMultiplierOut, &m_multiplierBox.m_x);
    } else {
        // A combo of one trick has not brought the box in yet, because onTrickEnd skips that step
        // when the combo ends in the same update.
        if (rec->m_comboCounter == 0) {
            m_multiplierBox.killTweens(nullptr);
            m_multiplierBox.m_x = -110.0f;
            m_multiplierBox.setTweenOn(m_tweenMultiplierIn, &m_multiplierBox.m_x);
            m_landingBadge.hide();
        }
        addOnce(R, text, 1);
        R.m_x = m_canvasWidth;
        R.setTweenOn(m_tweenTrickIn, &R.m_x);

        // Grade word, row picture and badge by landing grade.
        struct Look {
            int word;
            Element::Image* row;
            Element::Image* badge;
        };
        // The landing grade is the index, so the order is fixed. Grades 0 and 5 share their
        // pictures and differ only in the word.
        const Look looks[6] = {{48, &m_imgRowSloppy, &m_imgBadgeSloppy},   {60, &m_imgRowPerfect, &m_imgBadgePerfect},
                               {61, &m_imgRowSick, &m_imgBadgeSick},       {62, &m_imgRowOk, &m_imgBadgeOk},
                               {63, &m_imgRowSketchy, &m_imgBadgeSketchy}, {64, &m_imgRowSloppy, &m_imgBadgeSloppy}};
        const unsigned g = rec->m_landings.back().grade;
        // A grade above 5 has no entry in the table, so the row then keeps its text and pictures.
        if (g <= 5) {
            addOnce(R, background, 0);
            addOnce(m_multiplierBox, m_landingBadge, 1);
            m_landingBadge.hide();
            text.setText(HudText::text(looks[g].word));
            background.m_image = *looks[g].row;
            m_landingBadge.m_image = *looks[g].badge;
            if (g == 5)
                m_multiplierText.hide();
        }

        const int comboScore = (int)m_scoreCalculator.m_comboScore;
        // Scores under 1 would print as 0 after the cut to a whole number, so they are left out,
        // as are all landings of grade 0.
        if (!rec->m_comboLengths.empty() && m_scoreCalculator.m_comboScore >= 1.0f && g != 0) {
            m_comboScoreText = TextElement(m_comboScoreValueText, style(52, 65, (unsigned)tickerColour()), 0.0f, 40.0f, 0, 0);
            HudText::number(m_comboScoreValueText, "%d", comboScore);
            // Needs the grade word set above, since the score stands behind it with the left
            // margin repeated on both sides. A word 200 wide at x 25 puts the score at 250.
            m_comboScoreText.setPosX(text.getWidth() + 2.0f * text.m_x);
            addOnce(R, m_comboScoreText, 1);
        }
    }
}

}  // namespace MyPsVitaGame
