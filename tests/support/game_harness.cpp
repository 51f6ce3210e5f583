/*
 * Puts a test in control of the devices, the clock and the frame loop. ScriptedInput registers
 * itself as the input source when built and answers device queries from plain state that the test
 * sets between frames. FrameHarness then runs whole application iterations, each of which reads
 * that state, and sends window events through the SDL queue instead.
 */
#include "game_harness.h"

#include <cstring>

#include <SDL_opengl.h>

#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/game_data.h"
#include "zx/clock.h"

namespace TestSupport {

ScriptedInput::ScriptedInput()
    : m_mouseX(0), m_mouseY(0), m_mouseButtons(0), m_plugged(false), m_openable(true), m_hasName(false),
      m_openCount(0), m_closeCount(0), m_tokenStorage(0)
{
    memset(m_keys, 0, sizeof(m_keys));
    memset(m_padButtons, 0, sizeof(m_padButtons));
    memset(m_axes, 0, sizeof(m_axes));
    Zx::InputManagerImpl::setInputSource(this);
}

ScriptedInput::~ScriptedInput()
{
    Zx::InputManagerImpl::setInputSource(nullptr);
}

void ScriptedInput::releaseAll()
{
    memset(m_keys, 0, sizeof(m_keys));
}

Uint32 ScriptedInput::getMouseState(int* x, int* y)
{
    if (x)
        *x = m_mouseX;
    if (y)
        *y = m_mouseY;
    return m_mouseButtons;
}

void ScriptedInput::plugController(const char* name, bool openable)
{
    m_plugged = true;
    m_openable = openable;
    m_hasName = name != nullptr;
    m_name = name ? name : "";
}

void ScriptedInput::unplugController()
{
    m_plugged = false;
    // Buttons and axes go back to rest, so a pad plugged in later does not start with old presses.
    memset(m_padButtons, 0, sizeof(m_padButtons));
    memset(m_axes, 0, sizeof(m_axes));
}

SDL_GameController* ScriptedInput::openController(int index)
{
    if (!m_plugged || index != 0 || !m_openable)
        return nullptr;
    ++m_openCount;
    // The handle is only the address of m_tokenStorage cast to the SDL type: compare it, but never
    // pass it to a real SDL call.
    return token();
}

void ScriptedInput::closeController(SDL_GameController* controller)
{
    if (controller == token())
        ++m_closeCount;
}

const char* ScriptedInput::controllerName(SDL_GameController*)
{
    return m_hasName ? m_name.c_str() : nullptr;
}

bool ScriptedInput::controllerButton(SDL_GameController* controller, SDL_GameControllerButton button)
{
    if (controller != token() || !m_plugged || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX)
        return false;
    return m_padButtons[button];
}

Sint16 ScriptedInput::controllerAxis(SDL_GameController* controller, SDL_GameControllerAxis axis)
{
    if (controller != token() || !m_plugged || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX)
        return 0;
    return m_axes[axis];
}

FrameHarness::FrameHarness()
{
    Zx::Clock::useStepped(UTC_START, true);
    MyPsVitaGame::GameData::overrideProgramDirectory(buildDir().c_str());
}

FrameHarness::~FrameHarness()
{
    // Shut down in the body, while the scripted input is still registered and the private home
    // still exists; members are destroyed only afterwards.
    MyPsVitaGame::Application::shutdown();
    Zx::Clock::useSystem();
    MyPsVitaGame::GameData::overrideProgramDirectory(nullptr);
}

bool FrameHarness::start()
{
    return MyPsVitaGame::Application::initialize() == 1;
}

void FrameHarness::frames(int count)
{
    for (int i = 0; i < count; ++i)
        MyPsVitaGame::Application::instance()->runLoopIteration();
}

void FrameHarness::setRasterising(bool on)
{
    // The renderer never uses the scissor, so this box is all that is drawn.
    if (on) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(0, 0, 1, 1);
        glEnable(GL_SCISSOR_TEST);
    }
}

int FrameHarness::framesToMenus(int limit)
{
    for (int i = 0; i < limit; ++i) {
        // Checked before each frame, so 0 means the menus were already active. The check after the
        // loop catches a menu reached in the very last frame, which returns limit.
        if (MyPsVitaGame::AppStateManager::getActiveStateIndex() == MyPsVitaGame::AppStateManager::STATE_MENU)
            return i;
        pushEvent(SDL_KEYDOWN);
        MyPsVitaGame::Application::instance()->runLoopIteration();
    }
    return MyPsVitaGame::AppStateManager::getActiveStateIndex() == MyPsVitaGame::AppStateManager::STATE_MENU ? limit
                                                                                                               : -1;
}

void FrameHarness::pushEvent(Uint32 type)
{
    // Zeroed first, so an event carries nothing but its type; a key event made here leaves m_keys
    // untouched.
    SDL_Event e = {};
    e.type = type;
    SDL_PushEvent(&e);
}

}  // namespace TestSupport
