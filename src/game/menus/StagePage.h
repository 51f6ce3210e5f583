#pragma once
// One stage's page of the stage select: its name, a Levels and a Spots tab of
// ten buttons each decorated from the saved progress, or a lock while the
// stage is not yet open.

#include "ui/Element.h"

namespace MyPsVitaGame {

class Button;
class ImageElement;
class StagePage;

class IStagePageDelegate {
public:
    virtual void onTabSwitched(StagePage*) {}

protected:
    ~IStagePageDelegate() = default;
};

class StagePage : public Element {
public:
    enum Tab { TAB_LEVELS = 0, TAB_SPOTS = 1 };
    static const int BUTTONS = 10;

    StagePage(float x, float y, int stageIndex, IStagePageDelegate* delegate);
    ~StagePage() override;

    bool getIsUnlocked() const { return m_isUnlocked; }
    // The ten buttons of the tab on show; null while locked.
    Button** getVisibleButtons();
    Tab getTab() const { return m_tab; }
    int getStageIndex() const { return m_stageIndex; }
    Button* getLevelsTabButton() const { return m_levelsTabButton; }
    Button* getSpotsTabButton() const { return m_spotsTabButton; }
    Button* getLockButton() const { return m_lockButton; }
    Button* getLevelButton(int i) const { return i >= 0 && i < BUTTONS ? m_levelButtons[i] : nullptr; }
    Button* getSpotButton(int i) const { return i >= 0 && i < BUTTONS ? m_spotButtons[i] : nullptr; }

    void setTab(Tab tab, bool notify);
    void showHighlighting(bool on);
    void onUpdate() override;

private:
    void buildUnlocked();
    void buildLocked();
    void showButtons(Button** buttons, bool visible);
    void notifyTabSwitched();
    Button* insertLevelButton(Element* parent, float x, float y, int column, int row);
    void decorateLevelButton(Button* button, int level, bool stageOpen);
    void decorateSpotButton(Button* button, int level);

    ImageElement* m_highlight;
    Button* m_levelsTabButton;
    Button* m_spotsTabButton;
    Button* m_lockButton;
    Element* m_levelsContainer;
    Element* m_spotsContainer;
    Button* m_levelButtons[BUTTONS];
    Button* m_spotButtons[BUTTONS];
    Tab m_tab;
    bool m_isUnlocked;
    IStagePageDelegate* m_delegate;
    int m_stageIndex;
};

}  // namespace MyPsVitaGame
