/*
 * Turns keyboard and game controller state into one set of button bits and stick values.
 * initialize fills the key tables and opens a controller; updatePadData then reads the devices
 * through s_pSource, merges them and lets navigateMenus send menu commands. Key bindings start out
 * empty and come from updateKeyboardMapping. Mouse wheel events take a separate path through a
 * list of filters until one of them accepts the event. The input source and the key tables are
 * shared by all instances.
 */
#include "zx/input_manager_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "zx/common.h"
#include "zx/game_hooks.h"
#include "zx/input_filter.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"

namespace Zx {

namespace {

// Reads SDL itself.
class SdlInputSource : public InputSource {
public:
    const Uint8* getKeyboardState() override { return SDL_GetKeyboardState(nullptr); }
    Uint32 getMouseState(int* x, int* y) override { return SDL_GetMouseState(x, y); }
    int numJoysticks() override { return SDL_NumJoysticks(); }
    bool isGameController(int index) override { return SDL_IsGameController(index) == SDL_TRUE; }
    SDL_GameController* openController(int index) override { return SDL_GameControllerOpen(index); }
    void closeController(SDL_GameController* controller) override { SDL_GameControllerClose(controller); }
    const char* controllerName(SDL_GameController* controller) override
    {
        return SDL_GameControllerName(controller);
    }
    // A null controller reads as not pressed, and controllerAxis gives 0 for it. Callers rely on
    // this to work without a gamepad, so another source has to accept null as well.
    bool controllerButton(SDL_GameController* controller, SDL_GameControllerButton button) override
    {
        return controller && SDL_GameControllerGetButton(controller, button) != 0;
    }
    Sint16 controllerAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) override
    {
        return controller ? SDL_GameControllerGetAxis(controller, axis) : 0;
    }
    const char* lastError() override { return SDL_GetError(); }
};

SdlInputSource s_sdlSource;
// Never null: setInputSource puts the SDL source back when given null.
InputSource* s_pSource = &s_sdlSource;

// Indexed by scancode. Codes missing from KEY_LIST stay null.
const char* keyNames[InputManagerImpl::KEY_TABLE_SIZE];
// Indexed by picture position, with the scancode as value: the reverse direction of a lookup by
// key.
SDL_Scancode keyOrder[InputManagerImpl::KEY_TABLE_SIZE];

struct KeyEntry {
    const char* name;
    int scancode;
};

// Position in this list is the key's picture in the key-icon sheet.
const KeyEntry KEY_LIST[] = {
    {"None", 0}, {"BkSpace", 42}, {"Tab", 43}, {"Enter", 40}, {"Escape", 41}, {"Space", 44},
    {"\\", 49}, {",", 54}, {"-", 45}, {".", 55}, {"/", 56},
    {"0", 39}, {"1", 30}, {"2", 31}, {"3", 32}, {"4", 33}, {"5", 34}, {"6", 35}, {"7", 36},
    {"8", 37}, {"9", 38}, {"~", 53}, {";", 51}, {"=", 46}, {"[", 47}, {"\\", 49}, {"]", 48},
    {"A", 4}, {"B", 5}, {"C", 6}, {"D", 7}, {"E", 8}, {"F", 9}, {"G", 10}, {"H", 11}, {"I", 12},
    {"J", 13}, {"K", 14}, {"L", 15}, {"M", 16}, {"N", 17}, {"O", 18}, {"P", 19}, {"Q", 20},
    {"R", 21}, {"S", 22}, {"T", 23}, {"U", 24}, {"V", 25}, {"W", 26}, {"X", 27}, {"Y", 28},
    {"Z", 29},
    {"DEL", 76}, {"KPad 0", 98}, {"KPad 1", 89}, {"KPad 2", 90}, {"KPad 3", 91}, {"KPad 4", 92},
    {"KPad 5", 93}, {"KPad 6", 94}, {"KPad 7", 95}, {"KPad 8", 96}, {"KPad 9", 97},
    {"KP .", 99}, {"KP /", 84}, {"KP *", 85}, {"KP -", 86}, {"KP +", 87}, {"KP Enter", 88},
    {"KP =", 103},
    {"Up", 82}, {"Down", 81}, {"Right", 79}, {"Left", 80}, {"Insert", 73}, {"Home", 74},
    {"End", 77}, {"PgUp", 75}, {"PgDown", 78},
    {"F1", 58}, {"F2", 59}, {"F3", 60}, {"F4", 61}, {"F5", 62}, {"F6", 63}, {"F7", 64},
    {"F8", 65}, {"F9", 66}, {"F10", 67}, {"F11", 68}, {"F12", 69}, {"F13", 104}, {"F14", 105},
    {"F15", 106},
    {"NumLock", 83}, {"CapsLock", 57}, {"ScrlLock", 71}, {"RShift", 229}, {"LShift", 225},
    {"RCtrl", 228}, {"LCtrl", 224}, {"RAlt", 230}, {"LAlt", 226}, {"Mode", 257}, {"Help", 117},
    {"SysRq", 154}, {"Menu", 118}, {"Power", 102}, {"Undo", 122},
};

// Tells whether a bound key is held. The upper bound keeps a stray scancode from reading past
// SDL's state array.
bool key(const Uint8* keys, SDL_Scancode code)
{
    // Scancode 0 means no key bound.
    return code != SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES && keys[code] != 0;
}

}  // namespace

const float InputManagerImpl::DEAD_ZONE = 0.27f;

InputManagerImpl::InputManagerImpl()
    : m_gamepadXbox(0), m_pGameController(nullptr), m_keyUp(SDL_SCANCODE_UNKNOWN),
      m_keyDown(SDL_SCANCODE_UNKNOWN), m_keyLeft(SDL_SCANCODE_UNKNOWN), m_keyRight(SDL_SCANCODE_UNKNOWN),
      m_keyL(SDL_SCANCODE_UNKNOWN), m_keyR(SDL_SCANCODE_UNKNOWN), m_keyCross(SDL_SCANCODE_UNKNOWN),
      m_keyRestart(SDL_SCANCODE_UNKNOWN)
{
}

InputManagerImpl::~InputManagerImpl() {}

// The source is not owned and must outlive its use. An open controller is closed through whichever
// source is set at that moment, so change sources before a controller is opened.
void InputManagerImpl::setInputSource(InputSource* source)
{
    s_pSource = source ? source : &s_sdlSource;
}

InputSource* InputManagerImpl::inputSource()
{
    return s_pSource;
}

void InputManagerImpl::initKeyNames()
{
    // Both tables are cleared first, so calling this again starts afresh. Unused places in
    // keyOrder hold SDL_SCANCODE_UNKNOWN.
    for (int i = 0; i < KEY_TABLE_SIZE; ++i) {
        keyNames[i] = nullptr;
        keyOrder[i] = SDL_SCANCODE_UNKNOWN;
    }
    int position = 0;
    for (const KeyEntry& entry : KEY_LIST) {
        keyOrder[position++] = (SDL_Scancode)entry.scancode;
        // The scancode is used directly as an index, so each one in KEY_LIST has to be below
        // KEY_TABLE_SIZE.
        keyNames[entry.scancode] = entry.name;
    }
}

bool InputManagerImpl::initialize(const InputManager::InitParams&)
{
    SDL_Init(SDL_INIT_GAMECONTROLLER);
    // The tables must be filled before getKeyName or getKeyIndex can give useful answers.
    initKeyNames();
    getGamepad();
    return true;
}

void InputManagerImpl::shutdown()
{
    if (m_pGameController) {
        s_pSource->closeController(m_pGameController);
        m_pGameController = nullptr;
    }
}

// Closes the controller in use and takes the first one that opens, so it can be called again to
// look for a gamepad anew. A device that fails to open is reported and the search goes on. If none
// is found, m_gamepadXbox keeps its earlier value.
void InputManagerImpl::getGamepad()
{
    if (m_pGameController) {
        s_pSource->closeController(m_pGameController);
        m_pGameController = nullptr;
    }
    int count = s_pSource->numJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!s_pSource->isGameController(i))
            continue;
        m_pGameController = s_pSource->openController(i);
        if (m_pGameController)
            break;
        fprintf(stderr, "Could not open game gamepad %i: %s\n", i, s_pSource->lastError());
    }
    if (!m_pGameController)
        return;
    // Some drivers report no name at all: that is no PlayStation marker.
    const char* name = s_pSource->controllerName(m_pGameController);
    if (!name)
        name = "";
    printf("Gamepad found \"%s\"\n", name);
    fflush(stdout);
    // The markers are matched with exact case anywhere in the name. Every other name, the empty
    // one included, sets m_gamepadXbox to 1.
    bool playStation = strstr(name, "PS4") || strstr(name, "PS3") || strstr(name, "PS2") || strstr(name, "Dualshock");
    m_gamepadXbox = playStation ? 0 : 1;
}

bool InputManagerImpl::padButton(SDL_GameControllerButton button) const
{
    return s_pSource->controllerButton(m_pGameController, button);
}

float InputManagerImpl::padAxis(SDL_GameControllerAxis axis) const
{
    // SDL axes run from -32768 to 32767, so the lowest value comes out slightly below -1; the
    // clamp in applyDeadZone brings it back to exactly -1.
    return applyDeadZone((float)s_pSource->controllerAxis(m_pGameController, axis) / 32767.0f, DEAD_ZONE);
}

float InputManagerImpl::applyDeadZone(float v, float zone)
{
    float result = 0.0f;
    if (v < -zone)
        result = v - zone;
    else if (v > zone)
        result = v + zone;
    return std::min(1.0f, std::max(-1.0f, result));
}

// Builds this frame's buttons from keyboard and gamepad together, so either device can be used at
// any time. Expects the same pad object each frame, because the last state is carried over in it.
bool InputManagerImpl::updatePadData(InputManager::PadData& pad)
{
    typedef InputManager IM;
    // Saved before the new bits replace them, or the state of the last frame would be lost.
    pad.previousButtons = pad.buttons;

    const Uint8* keys = s_pSource->getKeyboardState();
    float leftX = padAxis(SDL_CONTROLLER_AXIS_LEFTX);
    float leftY = padAxis(SDL_CONTROLLER_AXIS_LEFTY);
    float rightX = padAxis(SDL_CONTROLLER_AXIS_RIGHTX);
    float rightY = padAxis(SDL_CONTROLLER_AXIS_RIGHTY);
    // Comparing with exactly 1.0f works because applyDeadZone adds the zone and then clamps: a
    // trigger at 0.8 gives 1.07 and so 1.0, while one at 0.5 gives 0.77 and does not count.
    bool triggerL = padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) == 1.0f;
    bool triggerR = padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) == 1.0f;
    bool shoulderL = padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    bool shoulderR = padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    bool dUp = padButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    bool dDown = padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    bool dLeft = padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    bool dRight = padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    bool padA = padButton(SDL_CONTROLLER_BUTTON_A);
    bool padStart = padButton(SDL_CONTROLLER_BUTTON_START);
    bool escape = key(keys, SDL_SCANCODE_ESCAPE);

    unsigned b = 0;
    if (key(keys, m_keyUp) || dUp) b |= IM::BUTTON_UP;
    if (key(keys, m_keyDown) || dDown) b |= IM::BUTTON_DOWN;
    if (key(keys, m_keyLeft) || dLeft) b |= IM::BUTTON_LEFT;
    if (key(keys, m_keyRight) || dRight) b |= IM::BUTTON_RIGHT;
    if (key(keys, m_keyCross) || padA) b |= IM::BUTTON_CROSS;
    if (padButton(SDL_CONTROLLER_BUTTON_B)) b |= IM::BUTTON_CIRCLE;
    if (padButton(SDL_CONTROLLER_BUTTON_X)) b |= IM::BUTTON_SQUARE;
    if (padButton(SDL_CONTROLLER_BUTTON_Y)) b |= IM::BUTTON_TRIANGLE;
    // Shoulder and trigger both set the common bit here. The separate bits further down still tell
    // which of the two was pressed.
    if (key(keys, m_keyL) || shoulderL || triggerL) b |= IM::BUTTON_L;
    if (key(keys, m_keyR) || shoulderR || triggerR) b |= IM::BUTTON_R;
    if (escape || padStart) b |= IM::BUTTON_R2;
    if (shoulderL) b |= IM::BUTTON_L_SHOULDER;
    if (shoulderR) b |= IM::BUTTON_R_SHOULDER;
    if (triggerL) b |= IM::BUTTON_L_TRIGGER;
    if (triggerR) b |= IM::BUTTON_R_TRIGGER;
    // Needs the right stick pushed far to the right, since only the clamped value equals 1.0f.
    if (rightX == 1.0f) b |= IM::BUTTON_NEXT_TRACK;
    // Menu directions use the fixed arrow keys, not the bound ones, so menus can be worked
    // whatever the bindings are. On the left stick's vertical axis, -1 is up.
    if (key(keys, SDL_SCANCODE_UP) || dUp || leftY == -1.0f) b |= IM::BUTTON_MENU_UP;
    if (key(keys, SDL_SCANCODE_DOWN) || dDown || leftY == 1.0f) b |= IM::BUTTON_MENU_DOWN;
    if (key(keys, SDL_SCANCODE_LEFT) || dLeft || leftX == -1.0f) b |= IM::BUTTON_MENU_LEFT;
    if (key(keys, SDL_SCANCODE_RIGHT) || dRight || leftX == 1.0f) b |= IM::BUTTON_MENU_RIGHT;
    if (key(keys, SDL_SCANCODE_RETURN) || key(keys, SDL_SCANCODE_RETURN2) || padA) b |= IM::BUTTON_MENU_SELECT;
    if (escape || padStart) b |= IM::BUTTON_MENU_BACK;
    if (key(keys, m_keyRestart) || padButton(SDL_CONTROLLER_BUTTON_BACK)) b |= IM::BUTTON_RESTART;
    pad.buttons = b;

    // Runs after the new buttons are stored, because it reads them from pad. The stick values are
    // filled in later, so nothing in it may depend on them.
    navigateMenus(pad);

    pad.stickLeftX = leftX;
    pad.stickLeftY = leftY;
    pad.stickRightX = rightX;
    pad.stickRightY = rightY;
    return true;
}

// Sends a menu command for each table entry whose button changed in the wanted way. Several
// commands can go out in one frame, in table order.
void InputManagerImpl::navigateMenus(const InputManager::PadData& pad)
{
    typedef InputManager IM;
    static const struct {
        IM::Button button;
        // Select is the one button listed twice, with one command for the press and another for
        // the release; the directions act on the press alone.
        bool onRelease;
        MenuCommand command;
    } COMMANDS[] = {
        {IM::BUTTON_MENU_UP, false, MENU_COMMAND_UP},
        {IM::BUTTON_MENU_DOWN, false, MENU_COMMAND_DOWN},
        {IM::BUTTON_MENU_LEFT, false, MENU_COMMAND_LEFT},
        {IM::BUTTON_MENU_RIGHT, false, MENU_COMMAND_RIGHT},
        {IM::BUTTON_MENU_SELECT, false, MENU_COMMAND_SELECT_DOWN},
        {IM::BUTTON_MENU_SELECT, true, MENU_COMMAND_SELECT_UP},
    };
    for (const auto& entry : COMMANDS) {
        if (entry.onRelease ? pad.buttonUp(entry.button) : pad.buttonDown(entry.button))
            gameHooks().onMenuCommand(entry.command);
    }
}

// Replaces all eight bindings at once. A button missing from the map becomes unbound, so a partial
// map clears the others instead of keeping them.
void InputManagerImpl::updateKeyboardMapping(const std::map<InputManager::Button, SDL_Scancode>& keys)
{
    auto bound = [&keys](InputManager::Button button) {
        auto it = keys.find(button);
        return it == keys.end() ? SDL_SCANCODE_UNKNOWN : it->second;
    };
    m_keyLeft = bound(InputManager::BUTTON_LEFT);
    m_keyRight = bound(InputManager::BUTTON_RIGHT);
    m_keyUp = bound(InputManager::BUTTON_UP);
    m_keyDown = bound(InputManager::BUTTON_DOWN);
    m_keyL = bound(InputManager::BUTTON_L);
    m_keyR = bound(InputManager::BUTTON_R);
    m_keyCross = bound(InputManager::BUTTON_CROSS);
    m_keyRestart = bound(InputManager::BUTTON_RESTART);
}

// Buttons that updateKeyboardMapping does not bind, such as the menu ones, give
// SDL_SCANCODE_UNKNOWN.
SDL_Scancode InputManagerImpl::getBoundKey(InputManager::Button button) const
{
    switch (button) {
    case InputManager::BUTTON_UP: return m_keyUp;
    case InputManager::BUTTON_DOWN: return m_keyDown;
    case InputManager::BUTTON_LEFT: return m_keyLeft;
    case InputManager::BUTTON_RIGHT: return m_keyRight;
    case InputManager::BUTTON_L: return m_keyL;
    case InputManager::BUTTON_R: return m_keyR;
    case InputManager::BUTTON_CROSS: return m_keyCross;
    case InputManager::BUTTON_RESTART: return m_keyRestart;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

// Returns null both for a code outside the table and for a key without an entry. Code 0 gives
// "None", which suits an unbound button.
const char* InputManagerImpl::getKeyName(SDL_Scancode code) const
{
    if ((int)code < 0 || (int)code >= KEY_TABLE_SIZE)
        return nullptr;
    return keyNames[code];
}

// Finds the key's picture by its place in KEY_LIST: the A key, scancode 4, gives 27. The first
// match wins, so backslash, listed twice, gives 6. Scancode 0 matches "None" at 0, and an unlisted
// key gives -1.
int InputManagerImpl::getKeyIndex(SDL_Scancode code) const
{
    for (int p = 0; p < KEY_TABLE_SIZE; ++p) {
        if (keyOrder[p] == code)
            return p;
    }
    return -1;
}

// Converts window pixels to canvas units through the renderer.
bool InputManagerImpl::windowToCanvas(int wx, int wy, float* cx, float* cy)
{
    Renderer* renderer = Renderer::instance();
    if (renderer && renderer->getRendererImpl())
        return renderer->getRendererImpl()->convertPoint(wx, wy, cx, cy);
    // No window (engine tests without a display): the pointer is taken as canvas units.
    *cx = (float)wx;
    *cy = (float)wy;
    return true;
}

void InputManagerImpl::processWheelEvent(SDL_MouseWheelEvent* event)
{
    int wx = 0;
    int wy = 0;
    // The pointer position is asked for here, because the handler takes only the scroll amounts
    // from the event.
    s_pSource->getMouseState(&wx, &wy);
    float cx = 0.0f;
    float cy = 0.0f;
    windowToCanvas(wx, wy, &cx, &cy);
    Sys_Printf("InputManagerImpl: mouse wheel event: %d %d; %d %d\n", (int)cx, (int)cy, event->x, event->y);
    // The first filter to return true ends the round. A filter must not remove itself during the
    // call and then return false, as the loop would step on from an erased list node.
    for (IInputFilter* filter : m_inputFilters) {
        if (filter->processMouseWheel(cx, cy, event->x, event->y))
            break;
    }
}

// With append false the filter goes to the front and sees events before those already there. The
// list keeps plain pointers, so a filter must be removed before it is deleted.
void InputManagerImpl::addInputFilter(IInputFilter* filter, bool append)
{
    if (append)
        m_inputFilters.push_back(filter);
    else
        m_inputFilters.push_front(filter);
}

void InputManagerImpl::removeInputFilter(IInputFilter* filter)
{
    // Takes out every entry for this filter, so one added twice is gone after a single call. An
    // unknown filter changes nothing.
    m_inputFilters.remove(filter);
}

}  // namespace Zx
