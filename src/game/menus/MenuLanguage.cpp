// The language screen: five flag buttons and Back.

#include "MenuLanguage.h"

#include <string>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "hud/GUI.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "ui/TextElement.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

// Offers one button per language and stores the choice. A single index serves as Lang::Locale,
// flag frame, button position and navigation name, so the languages must keep the same order
// everywhere. onActivate builds the buttons as children of m_background, which updates and draws
// them; onUpdate then only has to look for one that fired. A choice sets the language, records it
// and refreshes the GUI before the previous menu comes back, while Back leaves without changing
// anything.
MenuLanguage MenuLanguage::s_Instance;

MenuLanguage::MenuLanguage()
    : m_canvasWidth(960.0f), m_canvasHeight(544.0f), m_backButton(nullptr), m_navigationContext(nullptr)
{
}

void MenuLanguage::onActivate()
{
    if (Zx::Renderer* renderer = Zx::Renderer::instance()) {
        m_canvasWidth = renderer->getCanvasWidth();
        m_canvasHeight = renderer->getCanvasHeight();
    }
    for (int i = 0; i < LANGUAGES; ++i)
        m_flagImages[i] = Element::Image(getSpritesheet(76), i);
    m_backgroundImage = Element::Image(getSpritesheet(88), 0);
    m_background = ImageElement(0.0f, 0.0f, m_canvasWidth, m_canvasHeight, m_backgroundImage);
    Lang* lang = Lang::instance();
    m_backButton = insertBackButton(m_background);

    m_navigationContext.reset();
    m_navigationContext.addButton("back", m_backButton, 0);
    for (int i = 0; i < LANGUAGES; ++i) {
        Button& button = m_languageButtons[i];
        // The buttons stand 70 apart, so the five start at y 100, 170, 240, 310 and 380.
        button = Button(270.0f, 100.0f + 70.0f * i, 425.0f, 60.0f, getSpritesheet(105), GUI_CLICK_VOICE);
        for (int state = 0; state < 4; ++state) {
            // States 1 and 3 use the second font colour, the others the first.
            int colour = (state == 1 || state == 3) ? 1 : 0;
            applyOwnedElement(&button, state, new ImageElement(16.0f, 21.0f, 48.0f, 17.0f, m_flagImages[i]));
            // Without a Lang object the button keeps its flag and gets an empty caption.
            applyOwnedElement(&button, state,
                              new TextElement(lang ? lang->getLanguageName((Lang::Locale)i) : "",
                                              Zx::F::fs(26, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)colour), 80.0f,
                                              30.0f, 0, 0));
        }
        // The button is a member and not made with new, so the tree may use it but must not delete
        // it. Its address stays the same from visit to visit.
        m_background.addChild(&button, 0, 1);
        m_navigationContext.addButton(std::to_string(i).c_str(), &button, 0);
    }
    for (int i = 0; i < LANGUAGES; ++i) {
        std::string name = std::to_string(i);
        // Back is paired with every language in both orders, so a sideways move links it with each
        // of the five.
        m_navigationContext.setupHorizontalGroup("back", name.c_str(), nullptr);
        m_navigationContext.setupHorizontalGroup(name.c_str(), "back", nullptr);
    }
    // Vertically the focus cycles back, 0, 1, 2, 3, 4, back.
    m_navigationContext.setupVerticalGroup("back", "0", nullptr);
    m_navigationContext.setupVerticalGroup("4", "back", nullptr);
    // Links 0-1, 1-2, 2-3 and 3-4. The bound stops one short of the end, since the last language
    // continues at Back through the group above.
    for (int i = 0; i + 1 < LANGUAGES; ++i)
        m_navigationContext.setupVerticalGroup(std::to_string(i).c_str(), std::to_string(i + 1).c_str(), nullptr);

    unsigned stored = 0;
    int useSystem = 0;
    ConfigManager::getLanguageSettings(stored, useSystem);
    // Opens with the focus on the stored language, found by the number that addButton used as its
    // name. The 0 set above stands if no value is filled in.
    m_navigationContext.setCurrentElement(std::to_string(stored));
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&m_navigationContext);
}

void MenuLanguage::onUpdate()
{
    m_background.onUpdate();
    for (int i = 0; i < LANGUAGES; ++i) {
        if (m_languageButtons[i].m_state != Button::STATE_FIRED)
            continue;
        m_languageButtons[i].onFire();
        // Comes before the GUI refresh and the menu switch, so that texts made from here on are in
        // the new language.
        if (Lang::instance())
            Lang::instance()->setLanguage((Lang::Locale)i);
        if (DataRecording* record = DataRecording::instance()) {
            record->m_language = i;
            // A choice made by hand turns off following the system language; the branch without a
            // record stores the same 0.
            record->m_useSystemLanguage = 0;
            ConfigManager::setLanguageSettings(record->m_language, record->m_useSystemLanguage);
        } else {
            ConfigManager::setLanguageSettings(i, 0);
        }
        if (GUI::instance())
            GUI::instance()->onSetLanguage();
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        // Needed after the switch: onDeactivate sets m_backButton to null, and the check below the
        // loop would read it. It also means that the first fired button wins.
        return;
    }
    if (m_backButton->m_state == Button::STATE_FIRED) {
        m_backButton->onFire();
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
    m_navigationContext.onUpdate();
}

void MenuLanguage::onRender()
{
    m_background.onRender();
    m_navigationContext.onRender();
}

void MenuLanguage::onDeactivate()
{
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&m_navigationContext);
    m_background.onCleanUp();
    // The button was inserted into m_background, which has just been cleaned up; onActivate
    // fetches a new one.
    m_backButton = nullptr;
}

}  // namespace MyPsVitaGame
