#include "play_session.h"

#include <cstdio>
#include <cstring>

#include "data/LevelPlayed.h"
#include "ui/Button.h"

namespace TestSupport {

PlaySession::PlaySession() : m_started(false)
{
    m_started = m_game.start() && m_game.framesToMenus() >= 0;
    // The menus' first frame takes the save over.
    if (m_started)
        m_game.frames(1);
}

void PlaySession::enter(MyPsVitaGame::AppStateManager::AppStates state, unsigned level)
{
    MyPsVitaGame::LevelPlayed::instance()->setCurrentLevel(level);
    MyPsVitaGame::AppStateManager::setActiveState(state);
}

void PlaySession::tap(SDL_Scancode key)
{
    input().press(key);
    frames(1);
    input().release(key);
}

void PlaySession::tap(SDL_Scancode a, SDL_Scancode b)
{
    input().press(a);
    input().press(b);
    frames(1);
    input().release(a);
    input().release(b);
}

void PlaySession::fire(MyPsVitaGame::Button* button)
{
    if (button)
        button->m_state = MyPsVitaGame::Button::STATE_FIRED;
}

bool PlaySession::saveExists() const
{
    return fileExists(savePath());
}

std::string PlaySession::saveBytes() const
{
    return saveExists() ? readFile(savePath()) : std::string();
}

void PlaySession::removeSave() const
{
    ::remove(savePath().c_str());
}

int PlaySession::saveWord(unsigned offset) const
{
    const std::string bytes = saveBytes();
    int value = 0;
    if (offset + 4 <= bytes.size())
        memcpy(&value, bytes.data() + offset, 4);
    return value;
}

}  // namespace TestSupport
