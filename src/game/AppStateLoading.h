#pragma once

#include "AppState.h"

namespace MyPsVitaGame {

class AppStateLoading : public AppState {
public:
    static AppStateLoading* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

    // A key press while the splash images show skips to the next one.
    void setSkipSplash() { m_skipSplash = true; }
    bool getSkipSplash() const { return m_skipSplash; }

private:
    bool m_skipSplash;

    AppStateLoading();
    static AppStateLoading s_Instance;
};

}  // namespace MyPsVitaGame
