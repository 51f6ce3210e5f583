#pragma once
// The spot screen: the spot's title, the best score on it, the ranking panel,
// ribbons for a pro spot, play and the footer.

#include "LevelPanelMenu.h"

namespace MyPsVitaGame {

class MenuSpot : public LevelPanelMenu {
public:
    static MenuSpot* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void buildNavigationMap() override;
    void requestNetworkUpdate() override;
    void onNetworkUpdate() override;

    const char* getLevelText() const { return m_levelText; }

private:
    MenuSpot();
    ~MenuSpot() override;
    static MenuSpot s_Instance;

    void addRibbon(float y, float textY);

    char m_levelText[15];
    Element::Image m_ribbonImage;
};

}  // namespace MyPsVitaGame
