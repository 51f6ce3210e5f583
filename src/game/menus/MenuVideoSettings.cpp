// The video settings screen: the mode arrows, the full-screen switch and Apply.

#include "MenuVideoSettings.h"

#include <SDL.h>

#include <cstring>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/ConfigManager.h"
#include "data/Lang.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "zx/common.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

// Lets the player choose a display mode and full screen, then applies both together. The selected
// values follow the arrows and the switch, while the stored ones hold what ConfigManager last
// reported; apply compares the two sets and afterwards makes them equal again. onActivate loads
// the values and builds the screen, and onUpdate polls the buttons for the fired state. The arrows
// and the back button are children of the background, but Apply, the switch and the texts are
// members that need their own update, render and clean-up calls.
MenuVideoSettings MenuVideoSettings::s_Instance;

namespace {
const unsigned SWITCH_CLICK_VOICE = 215;
}  // namespace

MenuVideoSettings::MenuVideoSettings()
    : m_leftButton(nullptr), m_rightButton(nullptr), m_backButton(nullptr), m_selectedWidth(0), m_selectedHeight(0),
      m_storedWidth(0), m_storedHeight(0), m_selectedFullscreen(0), m_storedFullscreen(0), m_navigationContext(nullptr),
      m_pTestModes(nullptr)
{
}

// The set orders modes by width, then height. With 640x480, 800x600 and 1280x720, forward from
// 800x600 gives 1280x720, and forward again wraps to 640x480. Both numbers must match for a mode
// to be found, and an empty list leaves them untouched.
bool MenuVideoSettings::stepMode(const ModeList& modes, int& width, int& height, bool forward)
{
    if (modes.empty())
        return false;
    auto it = modes.find(std::make_pair(width, height));
    std::pair<int, int> mode;
    if (forward) {
        // The end test comes first because the end iterator must not be advanced.
        if (it != modes.end() && std::next(it) != modes.end())
            mode = *std::next(it);
        else
            mode = *modes.begin();
    } else {
        // The first mode has no predecessor, so it takes the wrapping branch.
        if (it != modes.end() && it != modes.begin())
            mode = *std::prev(it);
        else
            mode = *modes.rbegin();
    }
    width = mode.first;
    height = mode.second;
    return true;
}

void MenuVideoSettings::showSelection()
{
    // Shows the selection, not the mode in force, so it must be called after every change to the
    // selected size.
    m_resolutionText.setPersistentText(va("%d x %d", m_selectedWidth, m_selectedHeight));
}

void MenuVideoSettings::onActivate()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    // The list is copied at each activation, so stepping works on a fixed set during the visit.
    if (m_pTestModes)
        m_videoModes = *m_pTestModes;
    else
        m_videoModes = renderer ? renderer->getVideoModeList() : ModeList();
    ConfigManager::getVideoSettings(m_storedWidth, m_storedHeight, m_storedFullscreen);
    // The selection starts equal to the stored values, so Apply does nothing until something is
    // changed.
    m_selectedWidth = m_storedWidth;
    m_selectedHeight = m_storedHeight;
    m_selectedFullscreen = m_storedFullscreen;

    float w = renderer ? renderer->getCanvasWidth() : 960.0f;
    float h = renderer ? renderer->getCanvasHeight() : 544.0f;
    // This assignment replaces the whole element, so it must come before the buttons and images
    // are added as children.
    m_background = ImageElement(0.0f, 0.0f, w, h, Element::Image(getSpritesheet(88), 0));
    m_panelImage = Element::Image(getSpritesheet(103), 0);
    m_backButton = insertBackButton(m_background);
    m_leftButton = insertFooterButton(&m_background, 127, 266.0f, 200.0f, "", Zx::InputManager::BUTTON_NONE);
    m_rightButton = insertFooterButton(&m_background, 128, 632.0f, 200.0f, "", Zx::InputManager::BUTTON_NONE);

    m_applyButton = Button(395.0f, 445.0f, 190.0f, 60.0f, getSpritesheet(15), GUI_CLICK_VOICE);
    const float captionAt[4][2] = {{82.0f, 16.0f}, {89.0f, 26.0f}, {89.0f, 26.0f}, {92.0f, 28.0f}};
    // Each of the button states 0 to 3 gets its own caption element, placed by captionAt; states 1
    // and 2 share a position.
    for (int s = 0; s < 4; ++s)
        applyOwnedElement(&m_applyButton, s,
                          new TextElement(menuText(108), Zx::F::fs(24, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)6),
                                          captionAt[s][0], captionAt[s][1], 0, 0));
    m_fullscreenButton = Button(500.0f, 360.0f, 105.0f, 55.0f, getSpritesheet(104), SWITCH_CLICK_VOICE);
    m_fullscreenButton.setSwitchMode(1);
    m_fullscreenButton.setIsSwitched(m_selectedFullscreen);

    m_title = TextElement(menuText(109), Zx::F::fs(44, (Zx::F::Aln)1, (Zx::BitmapFont::FontColor)0), 30.0f, 40.0f, 0, 0);
    m_resolutionText =
        TextElement(nullptr, Zx::F::fs(24, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)1), 476.0f, 228.0f, 0, 0);
    showSelection();
    m_fullscreenLabel =
        TextElement(menuText(110), Zx::F::fs(24, (Zx::F::Aln)66, (Zx::BitmapFont::FontColor)0), 475.0f, 385.0f, 0, 0);
    m_background.addChild(new ImageElement(340.0f, 130.0f, 271.0f, 213.0f, m_panelImage), 1, 1);
    m_background.addChild(new ImageElement(30.0f, 107.0f, 900.0f, 1.0f, Element::Image(getSpritesheet(10), 1)), 1, 1);

    // Entries from an earlier visit are cleared first, and the buttons are registered before the
    // groups that name them.
    m_navigationContext.reset();
    m_navigationContext.addButton("back", m_backButton, 0);
    m_navigationContext.addButton("left", m_leftButton, 0);
    m_navigationContext.addButton("right", m_rightButton, 0);
    m_navigationContext.addButton("fullscreen", &m_fullscreenButton, 0);
    m_navigationContext.addButton("apply", &m_applyButton, 0);
    m_navigationContext.setupHorizontalGroup("left", "right", nullptr);
    m_navigationContext.setupVerticalGroup("left", "fullscreen", nullptr);
    m_navigationContext.setupVerticalGroup("right", "fullscreen", "apply", nullptr);
    m_navigationContext.setupHorizontalGroup("back", "apply", nullptr);
    m_navigationContext.setCurrentElement("right");
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&m_navigationContext);
}

void MenuVideoSettings::apply()
{
    // All three values must match to skip the work; a change of full screen alone is enough to go
    // on.
    if (m_selectedWidth == m_storedWidth && m_selectedHeight == m_storedHeight &&
        m_selectedFullscreen == m_storedFullscreen)
        return;
    int width = m_selectedWidth;
    int height = m_selectedHeight;
    // 0 x 0 (never chosen) stands for the desktop mode, as at start-up.
    if (width == 0 && height == 0) {
        SDL_DisplayMode desktop;
        std::memset(&desktop, 0, sizeof(desktop));
        // SDL returns 0 on success. On failure the size stays 0 x 0 and the check below ends the
        // call without changing anything.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    if (width <= 0 || height <= 0)
        return;
    if (Zx::Renderer::instance())
        Zx::Renderer::instance()->setVideoMode(width, height, m_selectedFullscreen != 0);
    else
        ConfigManager::setVideoSettings(width, height, m_selectedFullscreen);
    // The values are read back instead of assuming the request was taken, so the text and the next
    // comparison follow what ConfigManager holds.
    ConfigManager::getVideoSettings(m_storedWidth, m_storedHeight, m_storedFullscreen);
    m_selectedWidth = m_storedWidth;
    m_selectedHeight = m_storedHeight;
    m_selectedFullscreen = m_storedFullscreen;
    showSelection();
}

void MenuVideoSettings::onUpdate()
{
    m_background.onUpdate();
    m_applyButton.onUpdate();
    m_fullscreenButton.onUpdate();

    if (m_backButton->m_state == Button::STATE_FIRED) {
        m_backButton->onFire();
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        // Leaving can run onDeactivate, which nulls the arrow pointers read below, so the update
        // must stop here.
        return;
    }
    if (m_leftButton->m_state == Button::STATE_FIRED) {
        m_leftButton->onFire();
        if (stepMode(m_videoModes, m_selectedWidth, m_selectedHeight, false))
            showSelection();
    }
    if (m_rightButton->m_state == Button::STATE_FIRED) {
        m_rightButton->onFire();
        if (stepMode(m_videoModes, m_selectedWidth, m_selectedHeight, true))
            showSelection();
    }
    if (m_fullscreenButton.m_state == Button::STATE_FIRED) {
        m_fullscreenButton.onFire();
        // Only the selection flips here, always to 0 or 1; the display is left alone until Apply.
        m_selectedFullscreen = !m_selectedFullscreen;
    }
    MenuNavigationElement* highlighted = m_navigationContext.getHighlightedElement();
    // The label takes its lit colour when the highlighted entry refers to the switch itself. The
    // highlight may be null, so that is tested first.
    bool lit = highlighted && highlighted->m_pObject == &m_fullscreenButton;
    m_fullscreenLabel.m_style = Zx::F::fs((unsigned)m_fullscreenLabel.m_style.size, (Zx::F::Aln)66,
                                          (Zx::BitmapFont::FontColor)(lit ? 1 : 0));
    // Handled after the arrows and the switch, so a change made in the same update is included.
    if (m_applyButton.m_state == Button::STATE_FIRED) {
        m_applyButton.onFire();
        apply();
    }
    m_navigationContext.onUpdate();
}

void MenuVideoSettings::onRender()
{
    // The background is drawn first so that it does not cover the separate members, and the
    // navigation context comes last, on top of them.
    m_background.onRender();
    m_applyButton.onRender();
    m_fullscreenButton.onRender();
    m_title.onRender();
    m_resolutionText.onRender();
    m_fullscreenLabel.onRender();
    m_navigationContext.onRender();
}

void MenuVideoSettings::onDeactivate()
{
    m_background.onCleanUp();
    // These buttons were children of the background just cleaned up, so the pointers must not
    // outlive it.
    m_leftButton = m_rightButton = m_backButton = nullptr;
    m_title.onCleanUp();
    m_resolutionText.onCleanUp();
    m_fullscreenLabel.onCleanUp();
    m_applyButton.onCleanUp();
    m_fullscreenButton.onCleanUp();
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
