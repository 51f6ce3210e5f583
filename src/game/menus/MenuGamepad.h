#pragma once
// The controller advice screen, shown after loading when no game controller
// is connected; it leaves on continue or as soon as a controller arrives.

#include "Menu.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"

namespace MyPsVitaGame {

class MenuGamepad : public Menu {
public:
    static MenuGamepad* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the screen in the current language.
    void onSetLanguage();
    void rebuildImgBackground();

    Button& getContinueButton() { return m_continueButton; }
    ImageElement& getBackground() { return m_background; }

private:
    MenuGamepad();
    static MenuGamepad s_Instance;

    void goBack();

    float m_canvasWidth;
    float m_canvasHeight;
    Element::Image m_panelImage;
    Element::Image m_controllerImage;
    Element::Image m_backgroundImage;
    // Root of the tree; owns everything below it but the continue button.
    ImageElement m_background;
    // Kept out of the tree so that it is updated and drawn once per frame.
    Button m_continueButton;
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
