#pragma once
// The spot screen: the spot's title, the best score on it, the ranking panel,
// ribbons for a pro spot, play and the footer.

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

class MenuSpot : public Menu {
public:
    static MenuSpot* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void buildNavigationMap();
    void requestNetworkUpdate();
    // Refreshes the ranking panel; also called by the in-game interface.
    void onNetworkUpdate();

    const char* getLevelText() const { return m_levelText; }
    const char* getBestScoreText() const { return m_bestScoreText; }
    const char* getRankText() const { return m_rankText; }
    ImageElement& getPanel() { return m_panel; }
    Element& getScorePanel() { return m_scorePanel; }
    Button* getLeaderboardButton() const { return m_leaderboardButton; }

private:
    MenuSpot();
    ~MenuSpot() override;
    static MenuSpot s_Instance;

    void addRibbon(float y, float textY);

    char m_levelText[15];
    char m_bestScoreText[15];
    char m_leaderScoreText[15];
    char m_rankText[10];
    Background m_stageBackground;
    const Zx::Spritesheet* m_pPlaySheet;
    const Zx::Spritesheet* m_pPlayIconSheet;
    Element::Image m_scoreLineImage;
    Element::Image m_panelImage;
    Element::Image m_ribbonImage;
    Element::Image m_rankIconImage;
    Element::Image m_leaderIconImage;
    ImageElement m_panel;
    TextElement m_levelLabel;
    TextElement m_stageLabel;
    TextElement m_bestScoreTitle;
    TextElement m_bestScoreValue;
    Element m_scorePanel;
    Element m_footer;
    Button* m_backButton;
    Button* m_tricksButton;
    Button* m_leaderboardButton;
    Button* m_nextTrackButton;
    Button m_playButton;
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
