#pragma once
// The endless state: a reduced play state that no screen enters. The skater
// rolls over the pre-run stretch under the interface, without a streamed
// level, collisions, level entities or game sounds.

#include "app/AppState.h"
#include "skater/Player.h"

namespace Zx {
class BitmapFont;
}

namespace MyPsVitaGame {

class Background;

class AppStateInfiniteMode : public AppState {
public:
    static AppStateInfiniteMode* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;
    void onReset();

    Player& getPlayer() { return m_player; }

private:
    AppStateInfiniteMode();
    ~AppStateInfiniteMode() override;

    Player m_player;
    Background* m_background;  // made on each activation, owned
    Zx::BitmapFont* m_font;
    int m_isPaused;

    static AppStateInfiniteMode s_Instance;
};

}  // namespace MyPsVitaGame
