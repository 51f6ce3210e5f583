#pragma once
// A career level run, and the shared base of every play state: the pre-run
// stretch with the interface's panel, the run's streamed level and entities
// updated once per frame, the end of the run saved once, and the interface's
// buttons for pause, restart, next level and the way back to the menus. The
// spot, daily and tutorial states change only the steps where they differ.

#include <vector>

#include "app/AppState.h"
#include "skater/Player.h"
#include "world/Background.h"

namespace MyPsVitaGame {

class Button;
class GameEntity;

class AppStateGame : public AppState {
public:
    static AppStateGame* instance() { return &s_Instance; }

    void onActivate() override;
    // Frees the run's entities and the skater's effects as well: a state left
    // by any path leaves nothing of its world behind.
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

    virtual void onInput();
    virtual void setupLevelEntities();
    virtual void onReset();
    // What the start button does before the run: the level's stream, the
    // skater and the record reset, the run's entities and interface.
    void startRun();

    Player& getPlayer() { return m_player; }
    int isPaused() const { return m_isPaused; }

protected:
    AppStateGame();

    // Where the modes differ.
    virtual int stateValue() const;
    // The stretch shown before a run, at activation and after a reset.
    virtual void setupActivationStretch();
    virtual void setupPreRunStretch();
    virtual int hasChallenges() const { return 1; }
    // After the stance copy of a running frame: challenges and unlocks.
    virtual void afterWorldStep();
    // The end-of-run steps between stopping the voices and the end screen.
    virtual void saveRunEnd();
    // The requests made after the end screen.
    virtual void afterEndScreen();
    virtual void beforeInterfaceUpdate();
    // The interface drawn over the world.
    virtual void renderInterface();

    void enterState();
    // The running branch of the frame.
    void stepWorld();
    // The skater is done: the run's end runs once, the end screen is asked
    // for until it is up.
    void handleRunOver();

    // Input steps shared by the level and spot states; each returns 1 when
    // the rest of this frame's input is not handled.
    int inputPause();
    int inputRestart();
    int inputNextLevel();
    int inputStageSelect();
    int inputStartScreen(int saveFirst);
    void inputNextTrack();

    static void saveIfChanged();
    static void saveNow();
    static int fired(const Button* button);
    static int pressed(unsigned mask);

    Player m_player;
    Background m_background;
    int m_isPaused;
    // The entities this state created for the run; the world list also holds
    // the skater and may hold nulls.
    std::vector<GameEntity*> m_ownedEntities;
    int m_runEndDone;

private:
    static AppStateGame s_Instance;
};

}  // namespace MyPsVitaGame
