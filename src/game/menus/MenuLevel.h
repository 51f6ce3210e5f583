#pragma once
// The career level screen: the level's title, best score and combo, its five
// challenges or, once every challenge is done, the RAD switch; the ranking
// panel; play and the footer.

#include "LevelPanelMenu.h"

namespace MyPsVitaGame {

class MenuLevel : public LevelPanelMenu {
public:
    static MenuLevel* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void buildNavigationMap() override;
    void requestNetworkUpdate() override;
    void onNetworkUpdate() override;

    const char* getLevelText() const { return m_levelText; }
    const char* getBestComboText() const { return m_bestComboText; }
    TextElement& getRadStatusText() { return m_radStatusText; }
    Element& getChallengeList() { return m_challengeList; }
    Element& getRadPanel() { return m_radPanel; }
    Element& getComboPanel() { return m_comboPanel; }
    Button& getRadSwitch() { return m_radSwitch; }

private:
    MenuLevel();
    ~MenuLevel() override;
    static MenuLevel s_Instance;

    void buildChallengeList(unsigned level);
    void buildRadPanel();

    char m_levelText[8];
    char m_bestComboText[15];
    const Zx::Spritesheet* m_pSwitchSheet;
    Element::Image m_listLineImage;
    Element::Image m_comboLineImage;
    Element::Image m_challengeDoneImage;
    Element::Image m_challengeOpenImage;
    TextElement m_bestComboTitle;
    TextElement m_bestComboValue;
    TextElement m_radStatusText;
    Element m_comboPanel;
    Element m_challengeList;
    Element m_radPanel;
    Button m_radSwitch;
};

}  // namespace MyPsVitaGame
