// The pause layer with its volume sliders and one-second effect preview, the
// footer buttons the interface acts on itself, the ranking texts of spot and
// daily runs, and the focus handed back after a menu over a run.

#include <cstdio>

#include "GUI.h"
#include "HudText.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuLevel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSpot.h"
#include "sound/SoundManager.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "zx/clock.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

namespace {

// Voice 24 is also the low end of the 24 to 140 range that onPause pauses and onResume resumes, so
// onResume has to stop it after the range is resumed.
const unsigned PREVIEW_VOICE = 24;

SoundManager* sound()
{
    return SoundManager::instance();
}

// Fired: acknowledged, and the caller acts.
bool fired(Button* b)
{
    // A null button counts as not fired. A true answer has already called onFire, so ask once per
    // button and frame and act on the result.
    if (!b || b->m_state != Button::STATE_FIRED)
        return false;
    b->onFire();
    return true;
}

// The daily ranking has its own board number. Career boards use the level number and spot boards
// the level number plus 50.
int dailyBoard()
{
    return NetworkManager::getDailyGrindIndex();
}

}  // namespace

void GUI::addPauseSliders()
{
    // onPause builds the sliders anew at each pause, so the children of the last pause go first.
    // Without this the pictures and marks would pile up.
    m_pauseSliders.clearChildren();
    if (Zx::InputManager::gamepadConnected()) {
        // With a gamepad the music slider moves 75 units left to make room for the pad picture
        // between the two sliders. The effects slider stays in place, so only music coordinates
        // subtract the offset.
        m_sliderOffsetX = 75;
        const unsigned sheet = Zx::InputManager::gamepadXbox() ? 122 : 121;
        m_pauseSliders.addChild(
            new ImageElement(740.0f, 180.0f, 94.0f, 159.0f, 20, Element::Image(getSpritesheet(sheet), 0)), 1, 1);
    } else {
        m_sliderOffsetX = 0;
    }
    const float offset = (float)m_sliderOffsetX;

    m_musicTrack = ImageElement(680.0f - offset, 90.0f, 60.0f, 340.0f, m_imgPanel);
    m_sfxTrack = ImageElement(814.0f, 90.0f, 60.0f, 340.0f, m_imgPanel);
    m_musicKnob = ImageElement(25.0f, 65.0f, 48.0f, 68.0f, m_imgSliderKnob);
    m_sfxKnob = ImageElement(25.0f, 65.0f, 48.0f, 68.0f, m_imgSliderKnob);
    PhysicsElement* sliders[] = {&m_musicSlider, &m_sfxSlider};
    for (PhysicsElement* slider : sliders) {
        *slider = PhysicsElement(-20.0f, -60.0f, 100.0f, 190.0f, PhysicsElement::AXIS_VERTICAL, 0.9f, 0.0f);
        // The slider starts at -60, the low end of its 260 unit drag range. The limits are set
        // before the stored volumes are placed on the normalised scale further down.
        slider->setMinMaxDrag(-60, 200);
    }
    // The knob hangs on the slider and the slider on the track, so their small coordinates are
    // relative to the parent. Member elements are added with 0 as the second argument, elements
    // made with new are added with 1.
    m_pauseSliders.addChild(&m_musicTrack, 0, 1);
    m_pauseSliders.addChild(&m_sfxTrack, 0, 1);
    m_musicTrack.addChild(&m_musicSlider, 0, 1);
    m_sfxTrack.addChild(&m_sfxSlider, 0, 1);
    m_musicSlider.addChild(&m_musicKnob, 0, 1);
    m_sfxSlider.addChild(&m_sfxKnob, 0, 1);

    m_pauseSliders.addChild(new ImageElement(710.0f - offset, 450.0f, 32.0f, 30.0f, 20, m_imgMusicIcon), 1, 1);
    m_pauseSliders.addChild(new ImageElement(844.0f, 450.0f, 51.0f, 46.0f, 20, m_imgSfxIcon), 1, 1);
    // One column of marks for each side of both tracks. With a gamepad the music columns stand at
    // 585 and 665 instead of 660 and 740.
    const float marksX[4] = {660.0f - offset, 740.0f - offset, 794.0f, 874.0f};
    // Ten marks per column, 29 apart, from y 128 down to 389.
    for (int i = 0; i < 10; ++i)
        for (float x : marksX)
            m_pauseSliders.addChild(new ImageElement(x, 128.0f + 29.0f * (float)i, 20.0f, 1.0f, m_imgBannerInner), 1, 1);

    // The scale is inverted: a volume of 0.25 puts the slider at 0.75. updateSliders turns the
    // value back with the same formula, so change both together, and onReset too. Without a
    // DataRecording the sliders keep their starting place.
    if (DataRecording* rec = DataRecording::instance()) {
        m_musicSlider.setPositionNormalised(1.0f - rec->m_volumeMusic);
        m_sfxSlider.setPositionNormalised(1.0f - rec->m_volumeSFX);
    }
}

// Silences the run, swaps the footer to its pause buttons and rebuilds the sliders before they are
// registered for navigation. onResume undoes it and must be kept in step with the voices and
// elements listed here.
void GUI::onPause()
{
    // Voice 141 lies between the two ranges and is left running. onResume resumes exactly these
    // ranges, so a change here needs the same change there.
    if (SoundManager* s = sound()) {
        s->pauseVoicesFromTo(142, 147);
        s->pauseVoicesFromTo(24, 140);
        s->pauseVoice(173);
    }
    m_isPaused = 1;
    // 1 reports a pause and 2 a resume. onReset also reports 2 when a run is reset while paused.
    if (DataRecording* rec = DataRecording::instance())
        rec->m_pauseEvent = 1;

    // The heights are set at each pause because onEndScreen moves the level button to 330 or 230.
    m_levelButton.m_y = 122.0f;
    m_mainButton.m_y = 224.0f;
    Element* shown[] = {&m_mainButton, &m_levelButton, &m_pauseOverlay, &m_restartButton, &m_footer};
    for (Element* e : shown)
        e->show(1);
    addPauseSliders();

    Button* hidden[] = {m_pFooterMain, m_pFooterPractice, m_pFooterStart,
                        m_pFooterBack, m_pFooterLeaderboard, m_pFooterBackLevel};
    for (Button* b : hidden)
        b->hide();
    m_pFooterResume->show(1);
    m_pFooterTricks->show(1);
    m_pFooterNextTrack->show(1);
    // Runs once the footer buttons have their final visibility, the same order as in onSpawn and
    // onEndScreen.
    sortAndRearrangeFooterButtons();
    showRestartHint(0);

    // The names of the previous screen are dropped first. The groups below refer to buttons by
    // name, so each name is registered before it is used.
    m_navigation.reset();
    m_navigation.addButton("restart", &m_restartButton, 0);
    m_navigation.addButton("level", &m_levelButton, 0);
    m_navigation.addButton("main", &m_mainButton, 0);
    m_navigation.addButton("resume", m_pFooterResume, 0);
    m_navigation.addButton("tricks", m_pFooterTricks, 0);
    m_navigation.addButton("nexttrack", m_pFooterNextTrack, 0);
    m_navigation.addSlider("music", &m_musicSlider, 0);
    m_navigation.addSlider("sfx", &m_sfxSlider, 0);
    // "resume" belongs to this column and to the footer row below, which makes it the crossing
    // point between the two.
    m_navigation.setupVerticalGroup("restart", "level", "main", "resume", (const char*)nullptr);
    m_navigation.setupHorizontalGroup("resume", "tricks", "nexttrack", "music", "sfx", (const char*)nullptr);
    // The three column buttons also get a direct link to the music slider. The groups alone would
    // reach it only through the footer row.
    m_navigation.setupElementNavigation("restart", nullptr, "music", nullptr, nullptr);
    m_navigation.setupElementNavigation("level", nullptr, "music", nullptr, nullptr);
    m_navigation.setupElementNavigation("main", nullptr, "music", nullptr, nullptr);
    m_navigation.setCurrentElement("resume");
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&m_navigation);
}

void GUI::onResume()
{
    if (SoundManager* s = sound()) {
        s->resumeVoicesFromTo(142, 147);
        s->resumeVoicesFromTo(24, 140);
        s->resumeVoice(173);
        // Must follow the resume calls, since the 24 to 140 range includes the preview voice and
        // would set it going again.
        s->stopVoice(PREVIEW_VOICE);
    }
    if (DataRecording* rec = DataRecording::instance())
        rec->m_pauseEvent = 2;
    m_isPaused = 0;

    Element* hidden[] = {&m_spotStartPanel, &m_pauseOverlay, &m_levelButton,   &m_mainButton,     &m_restartButton,
                         &m_footer,         m_pFooterResume, m_pFooterTricks, m_pFooterNextTrack};
    for (Element* e : hidden)
        e->hide();
    showRestartHint(1);
    // An empty context is activated on purpose, so that no pause button keeps the focus during the
    // run.
    m_navigation.reset();
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&m_navigation);
}

// onUpdate calls this only while the game is paused. It picks the knob pictures, carries slider
// moves into the stored volumes and starts the effect preview once the effects slider is let go.
void GUI::updateSliders()
{
    MenuNavigationContext* active = MenuNavigationManager::activeContext();
    struct Knob {
        PhysicsElement& slider;
        ImageElement& knob;
    };
    Knob knobs[] = {{m_musicSlider, m_musicKnob}, {m_sfxSlider, m_sfxKnob}};
    // Dragging wins over focus, so a knob that is both held and focused shows the dragged picture.
    for (Knob& k : knobs) {
        if (k.slider.getIsBeingDragged())
            k.knob.m_image = m_imgSliderKnobDragged;
        else if (active && active->isElementFocused(&k.slider))
            k.knob.m_image = m_imgSliderKnobFocused;
        else
            k.knob.m_image = m_imgSliderKnob;
    }

    DataRecording* rec = DataRecording::instance();
    // The volume is written only when the slider was moved by drag or navigation, so an idle
    // slider leaves the stored value alone.
    if ((m_musicSlider.getIsBeingDragged() || m_navigation.hasBeenMoved(&m_musicSlider)) && rec)
        rec->setVolumeMusic(1.0f - m_musicSlider.getPositionNormalised());
    if (m_sfxSlider.getIsBeingDragged() || m_navigation.hasBeenMoved(&m_sfxSlider)) {
        if (rec)
            rec->setVolumeSFX(1.0f - m_sfxSlider.getPositionNormalised());
        // The request is only noted here. While the slider is held the flag stays set, and the
        // preview second starts after release.
        m_isSfxPreviewPending = 1;
        if (SoundManager* s = sound())
            s->startVoice(PREVIEW_VOICE);
    }
    if (!m_sfxSlider.getIsBeingDragged() && m_isSfxPreviewPending && !m_isSfxPreviewRunning) {
        // Cleared before the call because runSfxPreview runs whole frames that can come back into
        // this function. A flag still set would look like a new move and lengthen the preview.
        m_isSfxPreviewPending = 0;
        runSfxPreview();
    }

    if (Zx::InputManager::gamepadConnected()) {
        Zx::InputManager* input = Zx::InputManager::instance();
        struct Shoulder {
            unsigned button;
            const char* slider;
            bool up;
        };
        const Shoulder shoulders[] = {{Zx::InputManager::BUTTON_L_SHOULDER, "music", true},
                                      {Zx::InputManager::BUTTON_L_TRIGGER, "music", false},
                                      {Zx::InputManager::BUTTON_R_SHOULDER, "sfx", true},
                                      {Zx::InputManager::BUTTON_R_TRIGGER, "sfx", false}};
        for (const Shoulder& s : shoulders) {
            if (!input || !input->isButtonPressed(s.button))
                continue;
            // The focus moves to the slider first, since navigateUp and navigateDown act on the
            // current element. The volume checks stand above this loop, so they can pick up the
            // step only in a later call.
            m_navigation.setCurrentElement(s.slider);
            if (s.up)
                m_navigation.navigateUp();
            else
                m_navigation.navigateDown();
        }
    }
}

// Holds the caller for about a second while the application loop runs nested frames. Anything a
// frame can do may have happened on return, so callers should not rely on values read before the
// call.
void GUI::runSfxPreview()
{
    // One preview at a time: a move made during the second (in the nested
    // frames) extends this preview instead of starting another one inside it.
    struct Running {
        int& flag;
        // The flag is set for the lifetime of this object and cleared on every way out of the
        // function. It keeps updateSliders in the nested frames from starting a second preview.
        explicit Running(int& f) : flag(f) { flag = 1; }
        ~Running() { flag = 0; }
    } running(m_isSfxPreviewRunning);

    Application* app = Application::instance();
    uint64_t end = Zx::Clock::counter() + Zx::Clock::frequency();
    // Without an Application the loop is skipped and the voice stops at once.
    while (app && Zx::Clock::counter() < end) {
        app->runLoopIteration();
        // A finished move restarts the second from now: released after 0.6 seconds, the preview
        // ends at 1.6. If the slider is still held when time runs out, the flag stays set and
        // updateSliders starts a new preview after release.
        if (m_isSfxPreviewPending && !m_sfxSlider.getIsBeingDragged()) {
            m_isSfxPreviewPending = 0;
            end = Zx::Clock::counter() + Zx::Clock::frequency();
        }
    }
    if (SoundManager* s = sound())
        s->stopVoice(PREVIEW_VOICE);
}

void GUI::updateInput()
{
    DataRecording* rec = DataRecording::instance();

    if (fired(m_pFooterNextTrack)) {
        if (GA_SoundSystem* system = GA_SoundSystem::instance())
            system->nextTrack();
    }

    if (fired(m_pFooterBack)) {
        // Leaving an official daily attempt that is not done ends its official status. This
        // happens before the save check below.
        if (m_isDailyGrind && rec && rec->m_dailyOfficialAttempt && !rec->m_dailyDoneToday) {
            if (SoundManager* s = sound())
                s->startVoice(204);
            rec->m_dailyOfficialAttempt = 0;
        }
        if (rec && rec->checkSaveData()) {
            rec->updateSaveData();
            if (Zx::SaveData* save = Zx::SaveData::instance())
                save->autoSaveGame();
        }
        if (rec)
            rec->checkTrophies();
        // Read before the state is switched, because the branches below change the active state
        // and in one case the menu itself.
        const MenuManager::MenuId from = MenuManager::getActiveMenuId();
        if (from == MenuManager::MENU_LEVEL) {
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
            MenuLevel::instance()->onNetworkUpdate();
        } else if (from == MenuManager::MENU_SPOT) {
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
            MenuSpot::instance()->onNetworkUpdate();
        } else if (from == MenuManager::MENU_DAILY_GRIND) {
            MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
            // onReset takes the mode from the active state, so it has to come after setActiveState
            // here and in the shared call below.
            onReset();
            return;
        } else {
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        }
        onReset();
    }

    if (fired(m_pFooterTricks)) {
        if (SoundManager* s = sound())
            s->stopVoice(PREVIEW_VOICE);
        MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
    }

    if (fired(m_pFooterLeaderboard)) {
        MenuLeaderboard* board = MenuLeaderboard::instance();
        if (m_isDailyGrind) {
            board->m_boardId = dailyBoard();
            board->m_title = HudText::text(26);
            board->m_subtitle = "";
        } else {
            const unsigned level = currentLevel();
            board->m_boardId = (int)level;
            // A spot is titled with its own stage: the level panel shows
            // only career stages.
            const char* stage = m_stageNameText.getText() ? m_stageNameText.getText() : "";
            if (m_isSpots) {
                levelNumberText(level);
                // Spot boards are numbered 50 above their level: spot level 7 opens board 57.
                // onNetworkUpdate uses the same rule to read the ranks.
                board->m_boardId += 50;
                LevelPlayed* played = LevelPlayed::instance();
                // Stage names are texts 0 to 4. An index outside that range falls back to text 0.
                const int index = played ? played->getStageIndex((int)level) : 0;
                stage = HudText::text(index >= 0 && index <= 4 ? index : 0);
            }
            board->m_title = std::string(stage) + " ";
            board->m_subtitle = m_levelNumberValueText;
        }
        MenuManager::setActiveMenuId(MenuManager::MENU_LEADERBOARD, 1);
    }
}

void GUI::onNetworkUpdate()
{
    // Only spot and daily runs have a rank to show. Other modes keep their panels untouched.
    if (!m_isSpots && !m_isDailyGrind)
        return;
    const int board = m_isSpots ? (int)currentLevel() + 50 : dailyBoard();
    // With no leader for the board the panel shows a score of 0 and the name "...".
    const DataRecording::KingOfBoard* king = HudText::leader(board);
    snprintf(m_leaderScoreValueText, sizeof(m_leaderScoreValueText), "%i", king ? king->score : 0);
    m_leaderNameText.setText(king ? king->name : "...");
    m_rank = HudText::ownRank(board);
    snprintf(m_rankValueText, sizeof(m_rankValueText), "#%i", m_rank);
    Zx::MathTools::formatWithCommas(m_leaderScoreValueText, 15);

    DataRecording* rec = DataRecording::instance();
    const int official = rec && rec->m_dailyOfficialAttempt;
    // In a spot run the king panel also needs a new best in this run, while in a daily run rank 1
    // is enough.
    if (m_isSpots)
        m_kingPanel.show(m_rank == 1 && m_isNewBest);
    else
        m_kingPanel.show(m_rank == 1);
    const int kingShown = m_kingPanel.getIsVisible();
    int rankShown = !kingShown;
    // The king panel replaces the rank and leader panels. In a daily run the rank panel needs an
    // official attempt as well, so practice shows the leader alone.
    if (m_isDailyGrind && rankShown)
        rankShown = official && m_rank != 1;
    m_rankPanel.show(rankShown);
    m_leaderPanel.show(!kingShown);
    m_timeLeftPanel.show(m_isDailyGrind && m_rank != 1);
    m_kingRankText.show(m_isDailyGrind);
}

void GUI::updateNavigationContext()
{
    MenuNavigationManager* nav = MenuNavigationManager::instance();
    // The comparison avoids activating a context that already has the focus.
    if (nav && nav->getActiveContext() != &m_navigation)
        nav->activateContext(&m_navigation);
}

}  // namespace MyPsVitaGame
