#pragma once
// The video settings screen: step through the display's modes, switch full
// screen, and apply; nothing changes before "Apply".

#include <set>
#include <utility>

#include "Menu.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/TextElement.h"

namespace MyPsVitaGame {

class MenuVideoSettings : public Menu {
public:
    typedef std::set<std::pair<int, int> > ModeList;

    static MenuVideoSettings* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    // The mode before or after the selection, wrapping; a selection that is
    // not listed goes to the last (left) or first (right) mode. False on an
    // empty list.
    static bool stepMode(const ModeList& modes, int& width, int& height, bool forward);

    int getSelectedWidth() const { return m_selectedWidth; }
    int getSelectedHeight() const { return m_selectedHeight; }
    int getSelectedFullscreen() const { return m_selectedFullscreen; }
    TextElement& getResolutionText() { return m_resolutionText; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }
    // Test seam: the modes the screen offers instead of the renderer's.
    void setModeListForTests(const ModeList* modes) { m_pTestModes = modes; }

private:
    MenuVideoSettings();
    MenuVideoSettings(const MenuVideoSettings&) = delete;
    MenuVideoSettings& operator=(const MenuVideoSettings&) = delete;
    void showSelection();
    void apply();

    static MenuVideoSettings s_Instance;

    ImageElement m_background;
    Element::Image m_panelImage;
    TextElement m_title;
    TextElement m_resolutionText;
    TextElement m_fullscreenLabel;
    Button m_applyButton;
    Button m_fullscreenButton;
    Button* m_leftButton;
    Button* m_rightButton;
    Button* m_backButton;
    int m_selectedWidth;
    int m_selectedHeight;
    int m_storedWidth;
    int m_storedHeight;
    int m_selectedFullscreen;
    int m_storedFullscreen;
    ModeList m_videoModes;
    MenuNavigationContext m_navigationContext;
    const ModeList* m_pTestModes;
};

}  // namespace MyPsVitaGame
