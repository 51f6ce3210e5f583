// The options screen: volume sliders, the effect preview, the settings
// buttons and the footer (back, trick book, next track, reset progress).

#include "MenuOptions.h"

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "sound/SoundManager.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "zx/clock.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

// Builds the options screen on each activation, applies slider movement to the recorded volumes
// and sends fired buttons to other screens. The elements are members of one static object, while
// the footer buttons are pointers that onActivate fills in. Each update refreshes the elements,
// follows the two sliders, may run the effect preview, and then checks the buttons. The preview
// runs whole application frames from inside onUpdate, so onUpdate can be entered again, and the
// screen can be gone when the wait returns.
MenuOptions MenuOptions::s_Instance;

namespace {
// The voice is started in followSlider and stopped in stopPreviewVoice, so both have to use this
// number.
const unsigned PREVIEW_VOICE = 24;
// Distance the music slider, its icon and its ticks move left while a gamepad is connected, making
// room for the controller picture: the track goes from x 710 to 635.
const float CONTROLLER_SHIFT = 75.0f;

enum CaptionText { TEXT_KEYS = 98, TEXT_VIDEO = 109, TEXT_LANGUAGE = 34, TEXT_CREDITS = 36 };

// The shoulder shortcuts: which button, which slider, which way.
struct ShoulderStep {
    Zx::InputManager::Button button;
    const char* slider;
    bool up;
};
const ShoulderStep SHOULDER_STEPS[] = {
    {Zx::InputManager::BUTTON_L_SHOULDER, "music", true},
    {Zx::InputManager::BUTTON_L_TRIGGER, "music", false},
    {Zx::InputManager::BUTTON_R_SHOULDER, "sfx", true},
    {Zx::InputManager::BUTTON_R_TRIGGER, "sfx", false},
};

void stopPreviewVoice()
{
    if (SoundManager::instance())
        SoundManager::instance()->stopVoice(PREVIEW_VOICE);
}
}  // namespace

MenuOptions::MenuOptions()
    : m_sfxPreviewPending(0), m_backButton(nullptr), m_tricksButton(nullptr), m_nextTrackButton(nullptr),
      m_resetButton(nullptr), m_navigationContext(this), m_musicDragged(0), m_sfxDragged(0), m_previewRunning(false),
      m_activation(0)
{
}

// The order keys, video, language, credits has to match the button array in onUpdate, which pairs
// captions and buttons by index. An index outside 0 to 3 gives null.
TextElement* MenuOptions::caption(int i)
{
    TextElement* labels[4] = {&m_keysLabel, &m_videoLabel, &m_languageLabel, &m_creditsLabel};
    return (i >= 0 && i < 4) ? labels[i] : nullptr;
}

void MenuOptions::buildSettingsButton(Button& button, TextElement& caption, float y, unsigned iconSheet, int textId)
{
    button = Button(35.0f, y, 85.0f, 85.0f, getSpritesheet(137), GUI_CLICK_VOICE);
    button.applySprite(getSpritesheet(iconSheet));
    caption = TextElement(menuText(textId), Zx::F::fs(40, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)0), 110.0f, 42.0f,
                          0, 0);
    // The second argument follows how the child was made: 0 for members such as this caption, 1
    // for children created with new. Keep the two in step when adding elements.
    button.addChild(&caption, 0, 1);
}

void MenuOptions::onActivate()
{
    // Changes on each activation, so a preview wait still on the stack can tell that the screen
    // was rebuilt under it.
    ++m_activation;
    Zx::Renderer* renderer = Zx::Renderer::instance();
    float w = renderer ? renderer->getCanvasWidth() : 960.0f;
    float h = renderer ? renderer->getCanvasHeight() : 544.0f;
    float resW = renderer ? renderer->getResolutionWidth() : 960.0f;
    float resH = renderer ? renderer->getResolutionHeight() : 544.0f;
    // Cleared so that a drag or preview cut off by leaving the screen is not taken as just ended
    // in the first update, which would write the volume or start a wait.
    m_sfxPreviewPending = 0;
    m_musicDragged = 0;
    m_sfxDragged = 0;

    m_trackImage = sheetImage(10, 25);
    m_tickImage = sheetImage(10, 22);
    m_backgroundImage = sheetImage(88, 0);
    for (unsigned i = 0; i < 3; ++i)
        m_knobImages[i] = sheetImage(67, i);
    m_musicIconImage = sheetImage(68, 0);
    m_sfxIconImage = sheetImage(69, 0);

    m_background = ImageElement(0.0f, 0.0f, w, h, m_backgroundImage);
    m_footer = Element(0.0f, 0.0f, resW, resH);
    m_backButton = insertBackButton(m_footer);
    m_tricksButton = insertFooterButton(&m_footer, 113, 170.0f, 465.0f, menuText(31), Zx::InputManager::BUTTON_TRIANGLE);
    m_nextTrackButton =
        insertFooterButton(&m_footer, 114, 345.0f, 465.0f, menuText(118), Zx::InputManager::BUTTON_NEXT_TRACK);
    m_resetButton = insertFooterButton(&m_footer, 81, 510.0f, 465.0f, menuText(35), Zx::InputManager::BUTTON_NONE);
    sortFooterButtons(m_backButton, m_tricksButton, m_nextTrackButton, m_resetButton, nullptr);
    m_footer.onForceUpdate();

    buildSettingsButton(m_keysButton, m_keysLabel, 30.0f, 101, TEXT_KEYS);
    buildSettingsButton(m_videoButton, m_videoLabel, 130.0f, 102, TEXT_VIDEO);
    buildSettingsButton(m_languageButton, m_languageLabel, 230.0f, 80, TEXT_LANGUAGE);
    buildSettingsButton(m_creditsButton, m_creditsLabel, 330.0f, 79, TEXT_CREDITS);
    m_background.addChild(&m_keysButton, 0, 1);
    m_background.addChild(&m_videoButton, 0, 1);
    m_background.addChild(&m_languageButton, 0, 1);
    m_background.addChild(&m_creditsButton, 0, 1);

    // Read once per activation: plugging in a gamepad while the screen is open does not move the
    // music column until the screen is activated again.
    bool pad = Zx::InputManager::gamepadConnected();
    m_controllerImage = ImageElement(770.0f, 128.0f, 94.0f, 159.0f, 20,
                                     sheetImage(Zx::InputManager::gamepadXbox() ? 122 : 121, 0));
    float s = pad ? CONTROLLER_SHIFT : 0.0f;
    if (!pad)
        m_controllerImage.hide();
    m_background.addChild(&m_controllerImage, 0, 1);

    DataRecording* record = DataRecording::instance();
    struct Column {
        ImageElement& track;
        PhysicsElement& slider;
        ImageElement& knob;
        float x;
        float volume;
    };
    // Only the music column takes the shift; the effects column stays at 844. Without a record
    // both sliders start at full volume.
    Column columns[2] = {{m_musicTrack, m_musicSlider, m_musicKnob, 710.0f - s, record ? record->m_volumeMusic : 1.0f},
                         {m_sfxTrack, m_sfxSlider, m_sfxKnob, 844.0f, record ? record->m_volumeSFX : 1.0f}};
    for (Column& c : columns) {
        c.track = ImageElement(c.x, 40.0f, 60.0f, 340.0f, m_trackImage);
        m_background.addChild(&c.track, 0, 1);
        c.slider = PhysicsElement(-20.0f, -60.0f, 100.0f, 190.0f, PhysicsElement::AXIS_VERTICAL, 0.9f, 0.0f);
        c.slider.setMinMaxDrag(-60, 200);
        // The slider runs from the top down, so its position is the inverse of the volume: volume
        // 0.8 puts it at 0.2, and followSlider turns it back with the same formula.
        c.slider.setPositionNormalised(1.0f - c.volume);
        c.track.addChild(&c.slider, 0, 1);
        c.knob = ImageElement(25.0f, 65.0f, 48.0f, 68.0f, m_knobImages[0]);
        c.slider.addChild(&c.knob, 0, 1);
    }

    m_background.addChild(new ImageElement(740.0f - s, 400.0f, 32.0f, 30.0f, 20, m_musicIconImage), 1, 1);
    m_background.addChild(new ImageElement(874.0f, 400.0f, 51.0f, 46.0f, 20, m_sfxIconImage), 1, 1);
    // Two tick columns per track, 20 to the left of it and 60 to the right, which is the track's
    // width: 690 and 770 for the track at 710. Ten rows spaced 29 apart run from y 78 to 339.
    const float tickX[4] = {690.0f - s, 770.0f - s, 824.0f, 904.0f};
    for (int i = 0; i < 10; ++i)
        for (float x : tickX)
            m_background.addChild(new ImageElement(x, 78.0f + 29.0f * i, 20.0f, 1.0f, m_tickImage), 1, 1);

    // The context is a member that outlives each activation, so the entries of the last one have
    // to go before the names are added again.
    m_navigationContext.reset();
    m_navigationContext.addButton("back", m_backButton, 0);
    m_navigationContext.addButton("credits", &m_creditsButton, 0);
    m_navigationContext.addButton("video", &m_videoButton, 0);
    m_navigationContext.addButton("keys", &m_keysButton, 0);
    m_navigationContext.addButton("language", &m_languageButton, 0);
    m_navigationContext.addSlider("music", &m_musicSlider, 0);
    m_navigationContext.addSlider("sfx", &m_sfxSlider, 0);
    m_navigationContext.addButton("tricks", m_tricksButton, 0);
    m_navigationContext.addButton("nexttrack", m_nextTrackButton, 0);
    m_navigationContext.addButton("reset", m_resetButton, 0);
    m_navigationContext.setupVerticalGroup("keys", "video", "language", "credits", "back", nullptr);
    m_navigationContext.setupHorizontalGroup("back", "tricks", "nexttrack", "reset", "music", nullptr);
    m_navigationContext.setupHorizontalGroup("language", "music", "sfx", nullptr);
    // These three get only a right link. Music has a single left neighbour, so they cannot share a
    // horizontal group with it the way language does.
    for (const char* name : {"credits", "video", "keys"}) {
        MenuNavigationElement* e = m_navigationContext.findElement(name);
        if (e)
            e->m_right = "music";
    }
    m_navigationContext.setCurrentElement("keys");
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&m_navigationContext);
}

// Touches only the four captions. The footer texts are fetched in onActivate and follow the
// language at the next activation.
void MenuOptions::onSetLanguage()
{
    m_keysLabel.setText(menuText(TEXT_KEYS));
    m_videoLabel.setText(menuText(TEXT_VIDEO));
    m_languageLabel.setText(menuText(TEXT_LANGUAGE));
    m_creditsLabel.setText(menuText(TEXT_CREDITS));
}

// Applies the volume while the slider is dragged, when it was stepped through the navigation, and
// once more on the frame after a drag ends. wasDragged carries the last frame's drag state and is
// updated before the early return, so the end of a drag is seen exactly once, even without a
// record.
void MenuOptions::followSlider(PhysicsElement& slider, bool sfx, int& wasDragged)
{
    DataRecording* record = DataRecording::instance();
    int dragged = slider.getIsBeingDragged();
    bool stepped = m_navigationContext.hasBeenMoved(&slider);
    bool dragEnded = wasDragged && !dragged;
    wasDragged = dragged;
    if (!record || !(dragged || stepped || dragEnded))
        return;
    // Position 0.25 gives volume 0.75.
    float volume = 1.0f - slider.getPositionNormalised();
    // Every frame of a drag is heard; the file is written once it ends.
    bool write = !dragged;
    if (sfx)
        record->setVolumeSFX(volume, write);
    else
        record->setVolumeMusic(volume, write);
    // The end of a drag does not request a preview itself; the request made during the drag is
    // still pending then, and onUpdate acts on it once the slider is released.
    if (sfx && (dragged || stepped)) {
        m_sfxPreviewPending = 1;
        if (SoundManager::instance())
            SoundManager::instance()->startVoice(PREVIEW_VOICE);
    }
}

// Keeps the application running for one second of preview by calling its loop from here. Those
// frames update this screen again, and their followSlider calls set m_sfxPreviewPending, which
// this loop reads to extend the wait.
void MenuOptions::runPreviewWait()
{
    // One preview at a time: the updates nested in the wait leave it to this
    // one, which runs one second past the slider's last step.
    m_previewRunning = true;
    // Clears the flag on both ways out, including the early return. Left set, it would block later
    // previews.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_previewRunning};
    // The menu pointer alone is not enough: the screen is a single object, so leaving it and
    // coming back within one iteration would give the same pointer but a new count.
    unsigned activation = m_activation;
    // The counter advances by frequency() ticks a second, so this is one second from now.
    uint64_t end = Zx::Clock::counter() + Zx::Clock::frequency();
    while (Zx::Clock::counter() < end) {
        Application::instance()->runLoopIteration();
        if (activation != m_activation || MenuManager::getActiveMenu() != this)
            return;
        // A new step restarts the second: one made 0.4 seconds into the wait moves the end to 1.4.
        // During a drag the request stays pending and is taken after the release.
        if (m_sfxPreviewPending && !m_sfxSlider.getIsBeingDragged()) {
            m_sfxPreviewPending = 0;
            end = Zx::Clock::counter() + Zx::Clock::frequency();
        }
    }
}

// The switch runs this screen's onDeactivate before it returns, so callers have to return right
// away and not touch the elements again.
void MenuOptions::leaveTo(int menuId)
{
    MenuManager::setActiveMenuId((MenuManager::MenuId)menuId, 1);
    stopPreviewVoice();
}

void MenuOptions::onUpdate()
{
    // The elements are updated before the code below reads drag states and fired buttons.
    m_background.onUpdate();
    m_footer.onForceUpdate();

    MenuNavigationContext* active = MenuNavigationManager::activeContext();
    for (int sfx = 0; sfx < 2; ++sfx) {
        PhysicsElement& slider = sfx ? m_sfxSlider : m_musicSlider;
        // A drag wins over focus: picture 2 while dragged, 1 while focused, 0 otherwise. Focus is
        // asked of whichever context is active, and there may be none.
        int picture = slider.getIsBeingDragged() ? 2 : (active && active->isElementFocused(&slider) ? 1 : 0);
        getKnob(sfx).m_image = m_knobImages[picture];
    }

    followSlider(m_musicSlider, false, m_musicDragged);
    followSlider(m_sfxSlider, true, m_sfxDragged);

    // Starts the preview only after the slider is released, and not from a frame nested in a
    // running wait.
    if (!m_sfxSlider.getIsBeingDragged() && m_sfxPreviewPending && !m_previewRunning) {
        // Cleared before the wait, so that a request seen inside it can only come from a newer
        // step.
        m_sfxPreviewPending = 0;
        unsigned activation = m_activation;
        runPreviewWait();
        stopPreviewVoice();
        // The nested frames may have left, rebuilt or paused the screen. The footer pointers and
        // button states below would then belong to another activation.
        if (activation != m_activation || MenuManager::getActiveMenu() != this || !MenuManager::getIsActive())
            return;
    }

    if (m_backButton->m_state == Button::STATE_FIRED) {
        m_backButton->onFire();
        stopPreviewVoice();
        DataRecording* record = DataRecording::instance();
        // Saving and the trophy check come before the switch. The save is updated and autosaved
        // only when checkSaveData agrees, but trophies are checked either way.
        if (record) {
            if (record->checkSaveData()) {
                record->updateSaveData();
                if (Zx::SaveData::instance())
                    Zx::SaveData::instance()->autoSaveGame();
            }
            record->checkTrophies();
        }
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
    if (m_tricksButton->m_state == Button::STATE_FIRED) {
        stopPreviewVoice();
        // onFire has to run before the switch, which cleans up the footer this button belongs to.
        m_tricksButton->onFire();
        MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
        return;
    }
    // No return here, as the screen stays open and the rest of the update still applies.
    if (m_nextTrackButton->m_state == Button::STATE_FIRED) {
        stopPreviewVoice();
        m_nextTrackButton->onFire();
        if (GA_SoundSystem::instance())
            GA_SoundSystem::instance()->nextTrack();
    }
    if (m_resetButton->m_state == Button::STATE_FIRED) {
        m_resetButton->onFire();
        // Only queues the question with its cancel and reset choices; nothing is erased at this
        // point.
        if (PopUpManager::instance())
            PopUpManager::instance()->queuePopUp(PopUpManager::PopUp(
                Lang::POPUP_RESET_DATA, sheetImage(10, 28),
                std::vector<PopUpManager::UserOptions>{PopUpManager::OPTION_CANCEL, PopUpManager::OPTION_RESET}, 1));
    }
    if (m_languageButton.m_state == Button::STATE_FIRED) {
        m_languageButton.onFire();
        leaveTo(MenuManager::MENU_LANGUAGE);
        return;
    }

    if (Zx::InputManager::gamepadConnected() && Zx::InputManager::instance()) {
        for (const ShoulderStep& step : SHOULDER_STEPS) {
            if (!Zx::InputManager::instance()->isButtonPressed(step.button))
                continue;
            // Focus moves to the slider first, because the navigate call acts on the current
            // element. The sliders were already followed above, so a step made here is picked up
            // in a later update.
            m_navigationContext.setCurrentElement(step.slider);
            if (step.up)
                m_navigationContext.navigateUp();
            else
                m_navigationContext.navigateDown();
        }
    }

    struct Leave {
        Button& button;
        MenuManager::MenuId menu;
    };
    // Checked in this order, and the first fired button wins because the loop returns. Language
    // was handled earlier in the same way.
    Leave leaves[3] = {{m_creditsButton, MenuManager::MENU_CREDITS},
                       {m_keysButton, MenuManager::MENU_KEY_BINDINGS},
                       {m_videoButton, MenuManager::MENU_VIDEO_SETTINGS}};
    for (Leave& leave : leaves) {
        if (leave.button.m_state == Button::STATE_FIRED) {
            leave.button.onFire();
            leaveTo(leave.menu);
            return;
        }
    }

    // Same order as caption(), which is called with the same index below.
    Button* buttons[4] = {&m_keysButton, &m_videoButton, &m_languageButton, &m_creditsButton};
    MenuNavigationElement* highlighted = m_navigationContext.getHighlightedElement();
    for (int i = 0; i < 4; ++i) {
        TextElement* label = caption(i);
        // Matched by object address, so the caption lights up exactly when its own button is
        // highlighted. The size is carried over and only the colour differs: 1 when lit, 0 when
        // not.
        bool lit = highlighted && highlighted->m_pObject == buttons[i];
        label->m_style = Zx::F::fs((unsigned)label->m_style.size, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)(lit ? 1 : 0));
        label->onUpdate();
    }
    // Runs after the captions were coloured, so a focus change made here shows in them from the
    // next update.
    m_navigationContext.onUpdate();
}

void MenuOptions::onRender()
{
    for (int i = 0; i < 4; ++i)
        caption(i)->onRender();
    m_background.onRender();
    m_footer.onRender();
    m_navigationContext.onRender();
}

// Reached through MenuManager on a switch or at shutdown. The footer pointers are not cleared, so
// they may be used only between onActivate and this call.
void MenuOptions::onDeactivate()
{
    for (int i = 0; i < 4; ++i)
        caption(i)->onCleanUp();
    m_background.onCleanUp();
    m_footer.onCleanUp();
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
