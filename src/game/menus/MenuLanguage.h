#pragma once
// The language screen: one button per language; a choice re-texts the game,
// is stored in the settings file and returns to the previous screen.

#include "Menu.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"

namespace MyPsVitaGame {

class MenuLanguage : public Menu {
public:
    static const int LANGUAGES = 5;

    static MenuLanguage* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    Button& getLanguageButton(int i) { return m_languageButtons[i]; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }

private:
    MenuLanguage();
    MenuLanguage(const MenuLanguage&) = delete;
    MenuLanguage& operator=(const MenuLanguage&) = delete;

    static MenuLanguage s_Instance;

    float m_canvasWidth;
    float m_canvasHeight;
    Element::Image m_flagImages[LANGUAGES];
    Element::Image m_backgroundImage;
    ImageElement m_background;
    Button* m_backButton;
    Button m_languageButtons[LANGUAGES];
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
