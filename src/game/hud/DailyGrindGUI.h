#pragma once
// The daily-challenge panel, created and drawn by the in-game interface.

namespace MyPsVitaGame {

class DailyGrindGUI {
public:
    DailyGrindGUI();
    ~DailyGrindGUI();

    // Opens the panel; a new day clears the day-bound run-record words.
    void show();
    void hide();
    void onUpdate();
    void onRender();
    int isShown() const { return m_isShown; }

private:
    DailyGrindGUI(const DailyGrindGUI&) = delete;
    DailyGrindGUI& operator=(const DailyGrindGUI&) = delete;

    int m_isShown;
};

}  // namespace MyPsVitaGame
