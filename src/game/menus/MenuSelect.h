#pragma once
// The stage select screen: the five stages as pages of a carousel, each with
// a Levels and a Spots tab, above a footer of three buttons. It remembers per
// page the element focused when the page was left.

#include <string>
#include <vector>

#include "Carousel.h"
#include "Menu.h"
#include "StagePage.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"
#include "world/Background.h"

namespace MyPsVitaGame {

class Button;

class MenuSelect : public Menu, public IMenuNavigationDelegate, public ICarouselDelegate, public IStagePageDelegate {
public:
    static const int STAGES = 5;

    static MenuSelect* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void onButtonClicked(const std::string& name) override;
    void onMenuCallback(const std::string& name) override;
    void onItemSwitched(Carousel* carousel, int previousIndex) override;
    virtual void onLevelButtonClicked(StagePage* page, int index);
    void onTabSwitched(StagePage* page) override;

    void rebuildNavigation(StagePage* page);

    // The nearest set flag to from (from included): the upward one when strictly
    // nearer, or on a tie when preferHigher; -1 when none is set.
    static int findClosestElement(const bool* flags, int count, int from, bool preferHigher);

    Carousel* getCarousel() const { return m_carousel; }
    StagePage* getPage(int i) const { return i >= 0 && i < STAGES ? m_pages[i] : nullptr; }
    Element* getPagerHint(bool playStation) const { return playStation ? m_pagerHintPlayStation : m_pagerHintXbox; }
    const std::vector<std::string>& getFocusNames() const { return m_focusNames; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }

private:
    MenuSelect();
    static MenuSelect s_Instance;

    StagePage* currentPage() const;

    Background m_background;
    Element m_root;
    Button* m_backButton;
    Button* m_tricksButton;
    Button* m_nextTrackButton;
    Element* m_pagerHintPlayStation;
    Element* m_pagerHintXbox;
    Carousel* m_carousel;
    StagePage* m_pages[STAGES];
    MenuNavigationContext m_navigationContext;
    std::vector<std::string> m_focusNames;
};

}  // namespace MyPsVitaGame
