// The game's registered hooks, with do-nothing defaults before it registers.
#include "zx/game_hooks.h"

namespace Zx {

namespace {
GameHooks s_defaultHooks;
GameHooks* s_pHooks = nullptr;
}

GameHooks& gameHooks()
{
    return s_pHooks ? *s_pHooks : s_defaultHooks;
}

void setGameHooks(GameHooks* hooks)
{
    s_pHooks = hooks;
}

}  // namespace Zx
