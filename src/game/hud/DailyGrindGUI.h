#pragma once
// The daily-challenge panel before each daily run: title, time left, the
// leader or the player's own result, the previous days' winners, and the
// one-chance box while the day's official attempt is armed. It also picks
// the day's level and clears the day-bound run-record words on a new day.

#include "ui/Element.h"
#include "ui/ImageElement.h"
#include "ui/TextElement.h"

namespace MyPsVitaGame {

class DailyGrindGUI {
public:
    static int initialize();
    static DailyGrindGUI* instance() { return s_Instance; }

    void init();
    void show();
    void hide();
    void requestNetworkUpdate();
    void onUpdate();
    void onNetworkUpdate();
    void onRender();

    // The level of a day of the 51-day cycle; days before the launch count as day 0.
    static int levelOfDay(int days);

    Element::Image m_imageFrame1;
    Element::Image m_imageFrame7;
    Element::Image m_imageLeaderIcon;
    Element::Image m_imageRankIcon;
    Element::Image m_imagePanel;
    Element::Image m_imageOneChance;

    ImageElement m_panel;
    ImageElement m_oneChanceBox;
    TextElement m_scoreLabel;
    TextElement m_winnersLabel;
    TextElement m_title;
    TextElement m_scoreText;
    TextElement m_timeText;
    Element m_scoreColumn;
    Element m_winnersColumn;

    char m_scoreBuffer[15];
    char m_leaderScoreBuffer[15];
    char m_rankBuffer[10];

private:
    DailyGrindGUI();
    ~DailyGrindGUI();
    DailyGrindGUI(const DailyGrindGUI&) = delete;
    DailyGrindGUI& operator=(const DailyGrindGUI&) = delete;

    void buildScoreColumn(int done, int namesAllowed, int leading, const char* leaderName);
    void buildWinnersColumn(int namesAllowed);
    void placeTime();

    static DailyGrindGUI* s_Instance;
};

}  // namespace MyPsVitaGame
