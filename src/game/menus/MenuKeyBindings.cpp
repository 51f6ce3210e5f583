// The key bindings screen: row pictures, the blocking key capture and the
// rules that keep one key on one action.

#include "MenuKeyBindings.h"

#include <cstring>
#include <string>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/application.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "zx/input_manager_impl.h"
#include "zx/renderer.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

// Lets the player put a new key on each of eight actions. onActivate reads the stored keys into
// m_keyMap and builds one button per action; onUpdate waits for a fired row, has readKey run
// frames until a key is caught, gives it to assignKey, which changes only the map and the key
// pictures, and then calls applyKeyMap to store the map and bring it into play. The index in this
// table ties everything together: it is the row number, the caption offset and the number in the
// navigation name "button-N".
const Zx::InputManager::Button MenuKeyBindings::keyActions[ROWS] = {
    Zx::InputManager::BUTTON_CROSS, Zx::InputManager::BUTTON_L,    Zx::InputManager::BUTTON_R,
    Zx::InputManager::BUTTON_RESTART, Zx::InputManager::BUTTON_LEFT, Zx::InputManager::BUTTON_RIGHT,
    Zx::InputManager::BUTTON_UP,    Zx::InputManager::BUTTON_DOWN};

MenuKeyBindings MenuKeyBindings::s_Instance;

namespace {
const unsigned ROW_CLICK_VOICE = 215;
// Row r shows text 99 + r, so the eight rows use 99 to 106 in the order of keyActions; reordering
// that table means reordering the texts as well.
const int FIRST_CAPTION = 99;

// A row's pictures per button state: highlight, caption colour, key box, key picture.
struct RowLook {
    bool needBg;
    int fontColor;
    unsigned keySpriteIndex;
    bool needIcon;
    float icoOffsX;
    float icoOffsY;
};
// Indexed by the number of the button state. The last entry has no key picture, so a row in that
// state shows an empty key box.
const RowLook ROW_LOOKS[5] = {
    {false, 0, 0, true, 0.0f, 0.0f}, {true, 1, 2, true, 2.0f, 2.0f}, {true, 1, 1, true, 0.0f, 0.0f},
    {true, 1, 2, true, 2.0f, 2.0f},  {false, 1, 2, false, 2.0f, 2.0f},
};

void createButton(Button* button, int row, Zx::InputManager::Button action)
{
    float resW = Zx::Renderer::instance() ? Zx::Renderer::instance()->getResolutionWidth() : 960.0f;
    // Two columns of four rows, 370 wide with a gap of 80, centred on the screen. At width 960 the
    // left column starts at (960 - 740 - 80) / 2 = 70 and the right one at 520, so row 5 lands at
    // x 520, y 233.
    float x = (float)(((int)resW - 740 - 80) / 2 + 450 * (row / 4));
    float y = 163.0f + 70.0f * (row % 4);
    *button = Button(x, y, 370.0f, 50.0f, getSpritesheet(120), ROW_CLICK_VOICE);
    // The rows use this bitmap until the next onActivate: a new binding does not rebuild them, it
    // only calls updateKeyIcons. Without a bitmap the key box stays empty.
    Zx::Bitmap* keyIcon = GameData::instance() ? GameData::instance()->getKeyIcon(action) : nullptr;
    for (int s = 0; s < 5; ++s) {
        const RowLook& look = ROW_LOOKS[s];
        if (look.needBg)
            applyOwnedElement(button, s,
                              new ImageElement(0.0f, 0.0f, 310.0f, 50.0f, Element::Image(getSpritesheet(126), 0)));
        applyOwnedElement(button, s,
                          new TextElement(menuText(FIRST_CAPTION + row),
                                          Zx::F::fs(22, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)look.fontColor),
                                          18.0f, 25.0f, 0, 0));
        applyOwnedElement(button, s,
                          new ImageElement(318.0f, 0.0f, 52.0f, 50.0f,
                                           Element::Image(getSpritesheet(125), look.keySpriteIndex)));
        if (look.needIcon && keyIcon)
            applyOwnedElement(button, s,
                              new ImageElement(321.0f + look.icoOffsX, 2.0f + look.icoOffsY, 40.0f, 40.0f,
                                               Element::Image(keyIcon)));
    }
    // The screen writes the row's states itself; the row never presses on its own.
    button->setManualPress(1);
}

bool keyDown(const Uint8* keys, int code)
{
    return keys && keys[code] != 0;
}

// Captures one key: frames run with input muted until a key goes down that
// was up before; it is returned once released again, so it reaches no screen.
SDL_Scancode readKey()
{
    const int KEYS = Zx::InputManagerImpl::KEY_TABLE_SIZE;
    Zx::InputManager* input = Zx::InputManager::instance();
    Zx::TouchManager* touch = Zx::TouchManager::instance();
    // Both mutes last for the whole capture. The loop below has no return of its own, so every way
    // out passes the lines that lift them again.
    if (input)
        input->mute(1);
    if (touch)
        touch->mute(true);
    auto keyboard = [] {
        Zx::InputSource* source = Zx::InputManagerImpl::inputSource();
        return source ? source->getKeyboardState() : nullptr;
    };
    Uint8 previous[KEYS];
    Uint8 current[KEYS];
    auto snapshot = [&keyboard](Uint8* into) {
        const Uint8* keys = keyboard();
        for (int i = 0; i < KEYS; ++i)
            into[i] = keys ? keys[i] : 0;
    };
    // Taken before the first frame, so a key that is already held, such as the one that fired the
    // row, counts as old. It has to go up and down again before it can be captured.
    snapshot(current);
    SDL_Scancode found = SDL_SCANCODE_UNKNOWN;
    Application* app = Application::instance();
    // Ends without a key when the application stops or there is none; the result is then
    // SDL_SCANCODE_UNKNOWN, which assignKey refuses.
    while (app && app->isRunning()) {
        app->runLoopIteration();
        std::memcpy(previous, current, sizeof(previous));
        snapshot(current);
        int code = 0;
        // Finds the lowest code that is down now and was up one frame ago. If two keys go down in
        // the same frame, the lower code wins.
        while (code < KEYS && !(current[code] && !previous[code]))
            ++code;
        if (code == KEYS)
            continue;
        // Input is still muted while the key is held. The running check keeps a shutdown from
        // hanging here on a key that stays down.
        while (app->isRunning() && keyDown(keyboard(), code))
            app->runLoopIteration();
        found = (SDL_Scancode)code;
        break;
    }
    if (input)
        input->mute(0);
    if (touch)
        touch->mute(false);
    return found;
}
}  // namespace

MenuKeyBindings::MenuKeyBindings() : m_backButton(nullptr), m_navigationContext(nullptr) {}

void MenuKeyBindings::onActivate()
{
    m_keyMap.clear();
    int captionSize = languageIs(Lang::LOCALE_GERMAN) ? 21 : 24;
    ConfigManager::getKeySettings(m_keyMap);

    Zx::Renderer* renderer = Zx::Renderer::instance();
    float w = renderer ? renderer->getCanvasWidth() : 960.0f;
    float h = renderer ? renderer->getCanvasHeight() : 544.0f;
    m_background = ImageElement(0.0f, 0.0f, w, h, Element::Image(getSpritesheet(88), 0));

    m_defaultsButton = Button(381.0f, 447.0f, 190.0f, 60.0f, getSpritesheet(16), GUI_CLICK_VOICE);
    const float captionAt[4][2] = {{82.0f, 18.0f}, {92.0f, 26.0f}, {92.0f, 26.0f}, {93.0f, 28.0f}};
    for (int s = 0; s < 4; ++s)
        applyOwnedElement(&m_defaultsButton, s,
                          new TextElement(menuText(107), Zx::F::fs(captionSize, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)6),
                                          captionAt[s][0], captionAt[s][1], 0, 0));
    m_title = TextElement(menuText(98), Zx::F::fs(44, (Zx::F::Aln)1, (Zx::BitmapFont::FontColor)0), 30.0f, 40.0f, 0, 0);
    m_backButton = insertBackButton(m_background);
    m_background.addChild(new ImageElement(30.0f, 107.0f, 900.0f, 1.0f, Element::Image(getSpritesheet(10), 1)), 1, 1);

    // The list outlives a visit, so without clearing it a second visit would hold sixteen pointers
    // to the same eight buttons.
    m_buttons.clear();
    m_navigationContext.reset();
    for (int i = 0; i < ROWS; ++i) {
        m_buttons.push_back(&m_keyButtons[i]);
        createButton(m_buttons[i], i, keyActions[i]);
        m_navigationContext.addButton(("button-" + std::to_string(i)).c_str(), m_buttons[i], 0);
    }
    m_navigationContext.addButton("back", m_backButton, 0);
    m_navigationContext.addButton("defaults", &m_defaultsButton, 0);
    // The groups follow the layout on screen: row r of the left column sits beside row r + 4 of
    // the right one. The names must match those given to addButton above, and the null ends each
    // list.
    m_navigationContext.setupHorizontalGroup("back", "button-0", "button-4", nullptr);
    m_navigationContext.setupHorizontalGroup("button-1", "button-5", nullptr);
    m_navigationContext.setupHorizontalGroup("button-2", "button-6", nullptr);
    m_navigationContext.setupHorizontalGroup("button-3", "button-7", nullptr);
    m_navigationContext.setupHorizontalGroup("back", "defaults", nullptr);
    m_navigationContext.setupVerticalGroup("button-4", "button-5", "button-6", "button-7", "defaults", nullptr);
    m_navigationContext.setupVerticalGroup("button-0", "button-1", "button-2", "button-3", "back", nullptr);
    // Set after the groups so that it overrides what they left: up from Back leads to the last row
    // of the left column.
    if (MenuNavigationElement* back = m_navigationContext.findElement("back"))
        back->m_up = "button-3";
    m_navigationContext.setCurrentElement("button-0");
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&m_navigationContext);
}

void MenuKeyBindings::assignKey(int row, SDL_Scancode code)
{
    if (row < 0 || row >= ROWS)
        return;
    Zx::InputManager* input = Zx::InputManager::instance();
    const char* name = input ? input->getKeyName(code) : nullptr;
    // A refused key leaves the map and the key pictures as they were.
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_UNKNOWN || !name || !*name)
        return;
    Zx::InputManager::Button action = keyActions[row];
    // Read before the map changes, because the loop below hands it on. With row 0 on A and row 1
    // on B, giving B to row 0 puts A on row 1. If this action had no key, the other one ends up
    // with SDL_SCANCODE_UNKNOWN. Pressing the action's own key again changes nothing.
    SDL_Scancode previous = m_keyMap.count(action) ? m_keyMap[action] : SDL_SCANCODE_UNKNOWN;
    // An action that held the key takes the row's old one: no key serves two actions.
    for (Zx::InputManager::Button other : keyActions)
        if (other != action && m_keyMap.count(other) && m_keyMap[other] == code)
            m_keyMap[other] = previous;
    m_keyMap[action] = code;
    if (GameData::instance())
        GameData::instance()->updateKeyIcons();
}

void MenuKeyBindings::applyKeyMap()
{
    // The order matters: saveSettings takes no map, so the new keys must be handed over first.
    ConfigManager::setKeySettings(m_keyMap);
    ConfigManager::saveSettings();
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->updateKeyboardMapping(m_keyMap);
    if (GameData::instance())
        GameData::instance()->updateKeyIcons();
}

void MenuKeyBindings::onUpdate()
{
    m_background.onUpdate();
    m_defaultsButton.onUpdate();

    if (m_defaultsButton.m_state == Button::STATE_FIRED) {
        m_defaultsButton.onFire();
        // An empty map is stored and read back at once, which is how the default keys get into
        // m_keyMap.
        m_keyMap.clear();
        ConfigManager::setKeySettings(m_keyMap);
        ConfigManager::getKeySettings(m_keyMap);
        // Each action is given the key it already has, so nothing is swapped as long as no key
        // appears twice.
        for (int i = 0; i < ROWS; ++i)
            assignKey(i, m_keyMap[keyActions[i]]);
        // Play takes the defaults at once, as it takes a captured key.
        applyKeyMap();
    }

    for (int i = 0; i < ROWS; ++i) {
        Button* row = m_buttons[i];
        row->onUpdate();
        if (row->m_state != Button::STATE_FIRED)
            continue;
        // Moves the focus to the row that fired, which need not be the one that had it.
        m_navigationContext.setCurrentElement("button-" + std::to_string(i));
        row->onFire();
        Zx::InputSource* source = Zx::InputManagerImpl::inputSource();
        int mx = 0;
        int my = 0;
        // With a nonzero mouse state no key is read and the bindings stay as they are; the
        // position is fetched but not used.
        if (source && source->getMouseState(&mx, &my) != 0)
            continue;
        // readKey runs whole frames from inside this update. The row must not still read as fired
        // during them, and the navigation is switched off so that it does not react to the key
        // being captured.
        row->m_state = Button::STATE_PRESSED;
        m_navigationContext.disable();
        SDL_Scancode key = readKey();
        // The menu may have changed during those frames. onDeactivate sets m_backButton to null,
        // and the code after the loop would read through it.
        if (MenuManager::getActiveMenu() != this)
            return;
        row->m_state = Button::STATE_UP;
        assignKey(i, key);
        m_navigationContext.enable();
        // Runs after a refused key too; the unchanged map is then simply stored again.
        applyKeyMap();
    }

    if (m_backButton->m_state == Button::STATE_FIRED) {
        m_backButton->onFire();
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
    m_navigationContext.onUpdate();
}

void MenuKeyBindings::onRender()
{
    m_background.onRender();
    m_defaultsButton.onRender();
    m_title.onRender();
    // The rows, the title and "Defaults" are not children of m_background, so each is drawn here
    // by itself.
    for (Button* row : m_buttons)
        row->onRender();
    m_navigationContext.onRender();
}

void MenuKeyBindings::onDeactivate()
{
    if (GameData::instance())
        GameData::instance()->updatePatchedBitmaps();
    m_background.onCleanUp();
    m_backButton = nullptr;
    m_title.onCleanUp();
    // The rows and "Defaults" own their state pictures; they go here so the
    // next visit's buttons do not leak the last ones.
    for (Button* row : m_buttons)
        row->onCleanUp();
    // Must come before the next onActivate, which assigns new buttons over these.
    m_defaultsButton.onCleanUp();
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
