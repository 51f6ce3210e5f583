#pragma once
// The title screen: play, options, tutorial and quit in one column. On the
// very first start play and tutorial both lead to the tutorial list.

#include "Menu.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/TextElement.h"

namespace MyPsVitaGame {

class MenuStart : public Menu {
public:
    static MenuStart* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the four captions in the current language.
    void onSetLanguage();

    enum Choice { CHOICE_PLAY, CHOICE_OPTIONS, CHOICE_TUTORIAL, CHOICE_QUIT, CHOICE_COUNT };
    Button& getButton(Choice c) { return m_buttons[c]; }
    TextElement& getCaption(Choice c) { return m_captions[c]; }

private:
    MenuStart();
    static MenuStart s_Instance;

    // Clears the first-start flag and saves, the first time play or the tutorial is chosen.
    void leaveFirstStart();

    float m_canvasWidth;
    float m_canvasHeight;
    ImageElement m_background;
    TextElement m_captions[CHOICE_COUNT];
    Button m_buttons[CHOICE_COUNT];
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
