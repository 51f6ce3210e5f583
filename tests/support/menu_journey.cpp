/*
 * Plays the menus as a user would, on top of FrameHarness. Save and settings files go into the
 * private home first, then the game starts, and each action sets scripted input and runs the
 * frames that let the menus see it. Results are read back from the files, the highlighted element
 * or the captured console.
 */
#include "menu_journey.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "ui/MenuNavigationContext.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "ui/MenuNavigationManager.h"

namespace TestSupport {

MenuJourney::MenuJourney() : m_capturing(false) {}

MenuJourney::~MenuJourney()
{
    // Googletest allows one stdout capture at a time, so one left open here would break the next
    // test that starts its own.
    if (m_capturing)
        testing::internal::GetCapturedStdout();
}

void MenuJourney::writeSave(const SaveImageBytes& image)
{
    // A failure because the folder exists is ignored, so the save and the settings can be written
    // in either order.
    mkdir(m_harness.home().userDir().c_str(), 0750);
    writeFile(savePath(), image.bytes());
}

void MenuJourney::writeSettings(const std::string& ini)
{
    mkdir(m_harness.home().userDir().c_str(), 0750);
    writeFile(settingsPath(), ini);
}

bool MenuJourney::startToMenus()
{
    return m_harness.start() && m_harness.framesToMenus() > 0;
}

SaveImageBytes MenuJourney::returningPlayer()
{
    const unsigned LEVEL_1_UNLOCKED = 2896;
    const unsigned FIRST_START = 6372;
    SaveImageBytes image;
    image.word(LEVEL_1_UNLOCKED, 1).word(FIRST_START, 0);
    return image;
}

bool MenuJourney::startReturning(const std::string& settings)
{
    writeSave(returningPlayer());
    if (!settings.empty())
        writeSettings(settings);
    input().plugController("Xbox Wireless Controller");
    if (!startToMenus())
        return false;
    frames(1);
    return true;
}

void MenuJourney::openOptions()
{
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_RETURN);
    frames(1);
}

void MenuJourney::wheel(int x, int y, int notches)
{
    pointer(x, y, false);
    frames(1);
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    SDL_PushEvent(&event);
    frames(1);
}

std::string MenuJourney::setting(const std::string& key) const
{
    const std::string text = readFile(settingsPath());
    // The newline in front ties the match to the start of a line: asking for volume does not find
    // musicvolume.
    size_t at = text.find("\n" + key + " = ");
    if (at == std::string::npos)
        return "";
    // The 4 is the newline plus the three characters of the separator: key abc found at 10 has its
    // value at 17. Without a closing newline the value runs to the end of the text.
    size_t start = at + key.size() + 4;
    return text.substr(start, text.find('\n', start) - start);
}

void MenuJourney::beginOutput()
{
    if (!m_capturing)
        testing::internal::CaptureStdout();
    m_capturing = true;
}

void MenuJourney::tap(SDL_Scancode key)
{
    input().press(key);
    frames(1);
    input().release(key);
    frames(1);
}

void MenuJourney::padTap(SDL_GameControllerButton button)
{
    input().setPadButton(button, true);
    frames(1);
    input().setPadButton(button, false);
    frames(1);
}

void MenuJourney::pointer(int canvasX, int canvasY, bool down)
{
    // The letterbox is linear: two window points give its inverse.
    int x = canvasX, y = canvasY;
    // Inverts canvas = x0 + window * (x1 - x0) / 1000. With x0 = -100 and x1 = 400, canvas 150
    // gives 250 * 1000 / 500 = window 500. Without a renderer the point is used unchanged.
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (renderer && renderer->getRendererImpl()) {
        float x0, y0, x1, y1;
        renderer->getRendererImpl()->convertPoint(0, 0, &x0, &y0);
        renderer->getRendererImpl()->convertPoint(1000, 1000, &x1, &y1);
        x = (int)((canvasX - x0) * 1000.0f / (x1 - x0) + 0.5f);
        y = (int)((canvasY - y0) * 1000.0f / (y1 - y0) + 0.5f);
    }
    input().setMouse(x, y, down ? SDL_BUTTON_LMASK : 0);
}

void MenuJourney::click(int canvasX, int canvasY)
{
    // The pointer rests here for one frame with the button up, so the press is not seen as a move
    // from elsewhere.
    pointer(canvasX, canvasY, false);
    frames(1);
    pointer(canvasX, canvasY, true);
    frames(2);
    pointer(canvasX, canvasY, false);
    frames(1);
}

std::string MenuJourney::focused()
{
    MyPsVitaGame::MenuNavigationContext* context = MyPsVitaGame::MenuNavigationManager::activeContext();
    return context ? context->getHighlightedElementName() : std::string();
}

std::string MenuJourney::takeOutput()
{
    if (!m_capturing)
        return std::string();
    // Cleared so the destructor does not try to end the same capture again.
    m_capturing = false;
    // The console is buffered: what the frames printed must reach the capture.
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace TestSupport
