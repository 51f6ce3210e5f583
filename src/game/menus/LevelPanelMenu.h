#pragma once
// What the level and spot screens share: the stage background, the panel
// with its best-score and ranking rows, the title, the play button, the
// four-button footer and their navigation context.

#include <cstddef>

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

class LevelPanelMenu : public Menu {
public:
    // Links the context to the buttons as they stand, keeping the highlight.
    virtual void buildNavigationMap() = 0;
    // Asks for the board's rankings; they arrive through the record's flag.
    virtual void requestNetworkUpdate() = 0;
    // Refreshes the ranking panel; also called by the in-game interface.
    virtual void onNetworkUpdate() = 0;

    const char* getRankText() const { return m_rankText; }
    const char* getBestScoreText() const { return m_bestScoreText; }
    TextElement& getStageLabel() { return m_stageLabel; }
    TextElement& getLevelLabel() { return m_levelLabel; }
    ImageElement& getPanel() { return m_panel; }
    Element& getScorePanel() { return m_scorePanel; }
    Button* getLeaderboardButton() const { return m_leaderboardButton; }

protected:
    LevelPanelMenu();
    ~LevelPanelMenu() override;

    // The sheets and pictures both screens draw with.
    void loadPanelPictures();
    // The play button (sheet 13 with sheet 115 over it) and the footer, its
    // leaderboard button disabled until the rankings say otherwise.
    void buildPlayAndFooter(float playX, float playY, float playSize);
    // The ranking words before the first refresh ("..."), and the best score.
    void resetScoreTexts(int bestScore);
    // The stage name at (x, y) and the label after it, gap pixels further on.
    void buildTitle(float x, float y, float gap, const char* label);
    // Empties the score group and puts back its line, title (text 18) and value.
    void rebuildScoreHead(float lineX, float lineHeight);
    // The own rank row at rankY and, with the leader, his score 18 below it;
    // icons at x 15, texts at textX.
    void addRankRows(float textX, float rankY, bool withLeader);
    // The own rank as "#n" and the board leader's score (both left as they
    // are under a restricting content rating), and the leaderboard button
    // enabled only while online. Returns the rank.
    int refreshRankingTexts(int board);
    // The board leader's name as a text of its own; null when it may not be shown.
    static TextElement* leaderNameText(int board, float x, float y);
    // Handles the fired footer and play buttons: Back, then Skip Track when
    // skipSecond (the level screen's order), Tricktionary, Play, Leaderboard,
    // then Skip Track otherwise (the spot screen's). True when the screen was
    // left (nothing of it may be touched then).
    bool leftByFiredButton(int playState, int board, const char* label, bool skipSecond);
    // The end of activation: the context built with "play" highlighted and
    // pushed, and the rankings asked for.
    void enterPanel();
    // The end of a frame: the ranking panel refreshed when the rankings
    // arrived, then the context's update.
    void finishFrame();
    // Frees what activation built and leaves the navigation stack.
    void leavePanel();

    char m_leaderScoreText[15];
    char m_bestScoreText[15];
    char m_rankText[10];
    Background m_stageBackground;
    const Zx::Spritesheet* m_pPlaySheet;
    const Zx::Spritesheet* m_pPlayIconSheet;
    Element::Image m_panelImage;
    Element::Image m_scoreLineImage;
    Element::Image m_rankIconImage;
    Element::Image m_leaderIconImage;
    ImageElement m_panel;
    TextElement m_stageLabel;
    TextElement m_levelLabel;
    TextElement m_bestScoreTitle;
    TextElement m_bestScoreValue;
    Element m_scorePanel;
    Element m_footer;
    Button* m_backButton;
    Button* m_leaderboardButton;
    Button* m_tricksButton;
    Button* m_nextTrackButton;
    Button m_playButton;
    MenuNavigationContext m_navigationContext;

private:
    void skipTrackWhenFired();
};

// A level or spot label: the number within its group of five after the
// prefix (none for levels), a blank, and text 14 ("Pro") for a pro one; what
// does not fit the buffer is cut.
void formatPanelLabel(char* buffer, size_t size, const char* prefix, unsigned level);

}  // namespace MyPsVitaGame
