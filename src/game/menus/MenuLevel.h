#pragma once
// The career level screen: the level's title, best score and combo, its five
// challenges or, once every challenge is done, the RAD switch; the ranking
// panel; play and the footer.

#include "Menu.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/TextElement.h"
#include "world/Background.h"

namespace Zx {
class Spritesheet;
}

namespace MyPsVitaGame {

class MenuLevel : public Menu {
public:
    static MenuLevel* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void buildNavigationMap();
    void requestNetworkUpdate();
    // Refreshes the ranking panel; also called by the in-game interface.
    void onNetworkUpdate();

    const char* getLevelText() const { return m_levelText; }
    const char* getRankText() const { return m_rankText; }
    const char* getBestScoreText() const { return m_bestScoreText; }
    const char* getBestComboText() const { return m_bestComboText; }
    TextElement& getStageLabel() { return m_stageLabel; }
    TextElement& getLevelLabel() { return m_levelLabel; }
    TextElement& getRadStatusText() { return m_radStatusText; }
    Element& getChallengeList() { return m_challengeList; }
    Element& getRadPanel() { return m_radPanel; }
    Element& getScorePanel() { return m_scorePanel; }
    Element& getComboPanel() { return m_comboPanel; }
    Button& getRadSwitch() { return m_radSwitch; }
    Button* getLeaderboardButton() const { return m_leaderboardButton; }

private:
    MenuLevel();
    ~MenuLevel() override;
    static MenuLevel s_Instance;

    void buildChallengeList(unsigned level);
    void buildRadPanel();

    char m_levelText[8];
    char m_leaderScoreText[15];
    char m_bestScoreText[15];
    char m_bestComboText[15];
    char m_rankText[10];
    Background m_stageBackground;
    const Zx::Spritesheet* m_pSwitchSheet;
    const Zx::Spritesheet* m_pPlaySheet;
    const Zx::Spritesheet* m_pPlayIconSheet;
    Element::Image m_panelImage;
    Element::Image m_listLineImage;
    Element::Image m_scoreLineImage;
    Element::Image m_comboLineImage;
    Element::Image m_challengeDoneImage;
    Element::Image m_challengeOpenImage;
    Element::Image m_rankIconImage;
    Element::Image m_leaderIconImage;
    ImageElement m_panel;
    TextElement m_stageLabel;
    TextElement m_levelLabel;
    TextElement m_bestScoreTitle;
    TextElement m_bestScoreValue;
    TextElement m_bestComboTitle;
    TextElement m_bestComboValue;
    TextElement m_radStatusText;
    Element m_scorePanel;
    Element m_comboPanel;
    Element m_challengeList;
    Element m_radPanel;
    Element m_footer;
    Button* m_backButton;
    Button* m_leaderboardButton;
    Button* m_tricksButton;
    Button* m_nextTrackButton;
    Button m_playButton;
    Button m_radSwitch;
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
