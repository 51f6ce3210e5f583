// The end-of-run results screen: the enlarged score, best combo, completed
// challenges, rank panels, unlock pop-ups and the buttons of each mode.

#include <cstdio>

#include "GUI.h"
#include "HudText.h"
#include "app/AppStateManager.h"
#include "data/Challenges.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "sound/SoundManager.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

using HudText::showIf;

// Runs from onUpdate each frame, so the captions follow the focus without an event. With nothing
// focused all captions take colour 0.
void GUI::updateCaptionColours()
{
    const MenuNavigationElement* focused = m_navigation.getHighlightedElement();
    // Each button carries two captions that share its colour. The alignment is written again with
    // them and differs for the final button.
    struct Captions {
        Button* button;
        TextElement* first;
        TextElement* second;
        unsigned align;
    };
    Captions captions[] = {{&m_finalButton, &m_finalCaption1, &m_finalCaption2, 65},
                           {&m_nextButton, &m_nextCaption1, &m_nextCaption2, 33},
                           {&m_levelButton, &m_levelCaption1, &m_levelCaption2, 33}};
    for (Captions& c : captions) {
        const unsigned colour = focused && focused->m_pObject == c.button ? 1 : 0;
        for (TextElement* t : {c.first, c.second}) {
            t->m_style.color = (Zx::BitmapFont::FontColor)colour;
            // Cuts the font size down to a whole number, so 24.7 becomes 24.
            t->m_style.size = (float)(int)t->m_style.size;
            t->m_style.align = (Zx::BitmapFont::Align)c.align;
        }
    }
}

void GUI::onEndScreen()
{
    // A temporary rank still on its way: the play state asks again later.
    if (NetworkManager::m_tempRankIsHere == 1)
        return;
    DataRecording* rec = DataRecording::instance();
    LevelPlayed* played = LevelPlayed::instance();

    // From here on onUpdate stops updating the daily panel and refreshes the time left text
    // instead.
    m_isEndScreenShown = 1;
    if (SoundManager* s = SoundManager::instance())
        s->stopAllVoices();
    if (rec) {
        rec->m_offlineNotice = 0;
        rec->isDead(1);
        // The check is repeated at the end of each run until both first challenges have been seen.
        if (!(rec->m_firstAmateurChallengeSeen && rec->m_firstProChallengeSeen)) {
            if (Challenges* challenges = Challenges::instance())
                challenges->checkFirstChallengeUnlocked();
        }
    }

    // Banners still waiting are dropped and the running one is stopped off screen. With the queue
    // empty, updateChallenges has nothing more to start over the results.
    m_challengeQueue.clear();
    m_challengeBanner.killTweens(nullptr);
    m_challengeBanner.m_x = m_canvasWidth;

    showIf(&m_bestComboText, m_isCareer);
    showIf(&m_bestComboLabel, m_isCareer);
    showIf(&m_completedChallengesLabel, m_isCareer);

    snprintf(m_bestComboLengthValueText, sizeof(m_bestComboLengthValueText), "%s X%i", HudText::text(59),
             (int)m_scoreCalculator.m_bestComboTrickCount);
    HudText::number(m_bestComboValueText, "%i", (int)m_scoreCalculator.m_bestComboScore);
    // The grade indexes six colours and the texts from 59 on. Grade 3 gives text 62, while a grade
    // above 5 is treated as 0 and gives text 59.
    const unsigned grade = m_scoreCalculator.m_bestComboLanding <= 5 ? m_scoreCalculator.m_bestComboLanding : 0;
    m_bestComboGradeText.setText(HudText::text(59 + (int)grade));
    m_bestComboGradeText.m_style.color = (Zx::BitmapFont::FontColor)m_landingColors[grade];

    if (HudText::ownRank(NetworkManager::getDailyGrindIndex()) == 0) {
        snprintf(m_rankValueText, sizeof(m_rankValueText), "...");
        snprintf(m_leaderScoreValueText, sizeof(m_leaderScoreValueText), "...");
    }

    const int official = m_isDailyGrind && rec && rec->m_dailyOfficialAttempt;
    if (m_isNewBest) {
        m_scoreText.setBackground(&m_imgPillBest, TextElement::BACKGROUND_PILL);
        m_scoreLabel.setText(HudText::text(m_isDailyGrind && !official ? 72 : 83));
        m_scoreLabel.m_style.size = 24.0f;
        // With a new best updateScore copies the score into the best score, so both lines would
        // show the same number.
        m_bestScoreText.hide();
    }

    // The score is put at the tween start values first, then grows from size 24 to 80 while it
    // moves 70 left and 45 down in 0.2 seconds. During that time updateScore leaves
    // m_scoreShownText unchanged.
    const float W = m_canvasWidth;
    m_scoreText.killTweens(nullptr);
    m_scoreText.setPosition(W - 10.0f, 45.0f);
    m_scoreText.m_style.size = 24.0f;
    m_scoreText.setTween(Element::Tween(&m_scoreText.m_style.size, 24.0f, 80.0f, 0.2f, 0.0f));
    m_scoreText.setTween(Element::Tween(&m_scoreText.m_x, W - 10.0f, W - 80.0f, 0.2f, 0.0f));
    m_scoreText.setTween(Element::Tween(&m_scoreText.m_y, 45.0f, 90.0f, 0.2f, 0.0f));

    if (rec)
        rec->m_endScreenEvent = 1;

    // The ticker is emptied so that no trick name of the run stays under the results. The
    // multiplier box slides out from x 0, wherever it stood before.
    m_tickerRows[0].onCleanUp();
    m_tickerRows[1].onCleanUp();
    m_multiplierBox.onCleanUp();
    m_multiplierBox.m_x = 0.0f;
    m_multiplierBox.setTweenOn(m_tweenMultiplierOut, &m_multiplierBox.m_x);
    m_multiplierValueText[0] = '\0';

    const unsigned L = currentLevel();
    const int amateur = played && played->isAmateur(L);
    // Unlock notices belong to career runs and are considered only while the game state is active.
    if (m_isCareer && rec && played && AppStateManager::getActiveStateIndex() == AppStateManager::STATE_GAME) {
        // onReset noted what was open before the run. Only a level that was closed then and is
        // open now gets a notice, and the flag set here keeps a second call from queueing it
        // again.
        if (!m_nextLevelWasUnlocked && amateur) {
            const unsigned next = played->getNextLevel();
            // A next level of 0 means there is none, and the upper bound protects the array.
            if (next != 0 && next < (unsigned)DataRecording::LEVELS)
                m_nextLevelWasUnlocked = rec->m_levelUnlocked[next];
            if (m_nextLevelWasUnlocked)
                PopUpManager::queueNotice(Lang::POPUP_LEVEL_UNLOCKED, 19);
            rec->m_endScreenPopUpEvent = 1;
        }
        // The pro version of a level lies five entries higher, so amateur level 3 unlocks level 8.
        // The sum is checked against the array size before it is used as an index.
        if (!m_proLevelWasUnlocked && amateur && L + 5 < (unsigned)DataRecording::LEVELS) {
            m_proLevelWasUnlocked = rec->m_levelUnlocked[L + 5];
            if (m_proLevelWasUnlocked)
                PopUpManager::queueNotice(Lang::POPUP_PRO_UNLOCKED, 19);
        }
    }
    if (m_isCareer && rec && rec->m_allChallengesComplete && !m_allChallengesWereComplete) {
        m_allChallengesWereComplete = 1;
        PopUpManager::queueNotice(Lang::POPUP_RAD_UNLOCKED, 13);
    }

    if (m_isCareer || m_isSpots) {
        // Career needs room for the next button above the level button. Spots have no next button,
        // so the height is changed to 230 just below.
        m_levelButton.m_y = 330.0f;
        for (Button* b : {m_pFooterPractice, m_pFooterStart, m_pFooterBack, m_pFooterMain})
            b->hide();
        for (Button* b : {m_pFooterLeaderboard, m_pFooterTricks, m_pFooterNextTrack, m_pFooterBackLevel})
            b->show(1);
    }
    if (m_isSpots)
        m_levelButton.m_y = 230.0f;

    // The state matters for the navigation too: registerVisible leaves a disabled leaderboard
    // button out.
    m_pFooterLeaderboard->m_state = NetworkManager::m_psnStatus != 0 ? Button::STATE_DISABLED : Button::STATE_UP;
    if (m_nextLevelWasUnlocked || (rec && rec->m_levelFinished && amateur))
        m_nextButton.m_state = Button::STATE_UP;

    m_endScreenBackdrop.show(1);
    m_endScreen.show(1);
    const bool rank1 = m_rank == 1;
    const bool best = m_isNewBest != 0;
    // A following amateur or pro level is enough for the next button to appear. Its state, set
    // above, decides whether it is enabled.
    const bool hasNext = played && (played->getNextLevel() != 0 || played->getNextProLevel() != 0);
    showIf(&m_rankPanel, (m_isSpots && (!rank1 || !best)) || (m_isDailyGrind && ((official && !rank1) || !best)));
    showIf(&m_leaderPanel, (m_isSpots && (!rank1 || !best)) || (m_isDailyGrind && (!official || !rank1 || !best)));
    showIf(&m_kingPanel, (m_isSpots && rank1) || (m_isDailyGrind && official && rank1));
    showIf(&m_timeLeftPanel, m_isDailyGrind && !rank1);
    showIf(&m_kingRankText, m_isDailyGrind);
    showIf(&m_bestComboPanel, !m_isDailyGrind);
    showIf(&m_finalButton, m_isDailyGrind && !official);
    // An official daily attempt cannot be repeated from here, so it is the one case without the
    // reset button.
    showIf(&m_resetButton, !m_isDailyGrind || !official);
    showIf(m_pFooterMain, m_isDailyGrind);
    showIf(&m_levelButton, !m_isDailyGrind);
    showIf(&m_nextButton, m_isCareer && hasNext);
    showRestartHint(0);
    // These are the heights with the rank panel above. Daily practice hides that panel and moves
    // both up to 220 and 280 further down.
    m_leaderPanel.m_y = 280.0f;
    m_timeLeftPanel.m_y = 350.0f;
    m_footer.show(1);

    // The daily footer is set apart from the general rules above, and these calls come later so
    // that they decide.
    if (m_isDailyGrind) {
        for (Button* b : {m_pFooterPractice, m_pFooterStart, m_pFooterBack, m_pFooterBackLevel})
            b->hide();
        m_pFooterMain->show(1);
        m_pFooterLeaderboard->show(1);
        if (official) {
            m_pFooterTricks->hide();
            m_pFooterNextTrack->hide();
            m_rankPanel.show(1);
        } else {
            m_pFooterTricks->show(1);
            m_pFooterNextTrack->show(1);
            m_rankPanel.hide();
            m_leaderPanel.m_y = 220.0f;
            m_timeLeftPanel.m_y = 280.0f;
        }
    }
    // Texts two levels down (the combo boxes', the completed challenges')
    // take their place once.
    m_bestComboPanel.onForceUpdate();
    m_completedChallengesList.onForceUpdate();
    if (m_leaderPanel.getIsVisible())
        m_leaderPanel.onForceUpdate();
    if (m_timeLeftPanel.getIsVisible())
        m_timeLeftPanel.onForceUpdate();
    // Comes after the daily block, which has just shown the rank panel. For the leader of an
    // official daily run only the king panel is to remain of the four.
    if (official && rank1) {
        m_rankPanel.hide();
        m_leaderPanel.hide();
        m_timeLeftPanel.hide();
    }
    sortAndRearrangeFooterButtons();

    m_navigation.reset();
    // Names and buttons are matched by position, so both arrays must keep the same order and the
    // count passed below. The order also decides the focus, as the first visible button gets it.
    const char* names[] = {"reset", "final", "next", "level", "main", "backlevel", "leaderboard", "tricks", "nexttrack"};
    Button* buttons[] = {&m_resetButton, &m_finalButton,      &m_nextButton,    &m_levelButton,    m_pFooterMain,
                         m_pFooterBackLevel, m_pFooterLeaderboard, m_pFooterTricks, m_pFooterNextTrack};
    std::vector<std::string> list;
    registerVisible(names, buttons, 9, list, true);
    if (m_isCareer || m_isSpots || m_isDailyGrind)
        m_navigation.setupHorizontalGroup(list);
    else
        m_navigation.setupVerticalGroup(list);
    const bool reset = m_resetButton.getIsVisible() != 0;
    const bool level = m_levelButton.getIsVisible() != 0;
    // The columns are added to the row only when all their buttons are visible, because hidden
    // ones were not registered under their names.
    if (reset && m_finalButton.getIsVisible() && m_pFooterMain->getIsVisible())
        m_navigation.setupVerticalGroup("reset", "final", "main", (const char*)nullptr);
    if (reset && level && m_nextButton.getIsVisible() && m_pFooterBackLevel->getIsVisible())
        m_navigation.setupVerticalGroup("reset", "next", "level", "backlevel", (const char*)nullptr);
    else if (reset && level)
        m_navigation.setupVerticalGroup("reset", "level", "backlevel", (const char*)nullptr);
    // Usually this is "reset". In an official daily run that button is hidden and "main" comes
    // first.
    if (!list.empty())
        m_navigation.setCurrentElement(list.front());
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&m_navigation);
}

}  // namespace MyPsVitaGame
