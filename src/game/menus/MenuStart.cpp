// The title screen: its four buttons, the first-start path, and quitting.

#include "MenuStart.h"

#include <cstdio>

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "ui/MenuNavigationManager.h"
#include "zx/renderer.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

// Runs the title screen from one table, kLayout, which gives each choice its button, caption and
// navigation name. onActivate() builds buttons and captions from it and registers them with the
// navigation context; onUpdate() then looks for a fired button and switches menu or quits. The
// first-start flag in DataRecording decides where play leads, and leaveFirstStart() clears it.
// Buttons, captions and table rows share one index, the Choice value.
MenuStart MenuStart::s_Instance;

namespace {
// Buttons are squares of the given size, and the caption position is relative to its button:
// captionY 85 is half of play's 170, and 42 about half of the others' 85.
struct Layout {
    const char* name;
    float x, y, size;
    unsigned sheet, iconSheet;
    int text;
    unsigned captionSize;
    float captionX, captionY;
    unsigned voice;
};
// In the order of the column, which is also the order of MenuStart::Choice.
const Layout kLayout[MenuStart::CHOICE_COUNT] = {
    {"play", 40.0f, 40.0f, 170.0f, 11, 25, 5, 100, 195.0f, 85.0f, 210},
    {"options", 40.0f, 230.0f, 85.0f, 137, 43, 6, 44, 110.0f, 42.0f, 214},
    {"tutorial", 40.0f, 330.0f, 85.0f, 137, 82, 7, 44, 110.0f, 42.0f, 214},
    {"quit", 40.0f, 430.0f, 85.0f, 137, 94, 10, 44, 110.0f, 42.0f, 244},
};
// Used when the captions are built and again in each update, which rewrites the alignment.
const int CAPTION_ALIGN = 65;
}  // namespace

MenuStart::MenuStart() : m_canvasWidth(0.0f), m_canvasHeight(0.0f), m_navigationContext(nullptr) {}

void MenuStart::onActivate()
{
    printf("start menu activated\n");
    const Zx::Renderer* renderer = Zx::Renderer::instance();
    // Without a renderer the screen falls back to 960 by 544.
    m_canvasWidth = renderer ? renderer->getCanvasWidth() : 960.0f;
    m_canvasHeight = renderer ? renderer->getCanvasHeight() : 544.0f;

    m_background = ImageElement(0.0f, 0.0f, m_canvasWidth, m_canvasHeight, sheetImage(88, 0));
    for (int i = 0; i < CHOICE_COUNT; ++i) {
        const Layout& l = kLayout[i];
        m_buttons[i] = Button(l.x, l.y, l.size, l.size, getSpritesheet(l.sheet), l.voice);
        m_buttons[i].applySprite(getSpritesheet(l.iconSheet));
        m_captions[i] = TextElement(menuText(l.text), Zx::F::fs(l.captionSize, (Zx::F::Aln)CAPTION_ALIGN, 0),
                                    l.captionX, l.captionY, 0, 0);
        // The caption is a member of this menu, not made for the button, hence the 0. It is
        // attached after the button has been assigned, as the assignment replaces the whole
        // button.
        m_buttons[i].addChild(&m_captions[i], 0, 1);
    }

    m_navigationContext.reset();
    for (int i = 0; i < CHOICE_COUNT; ++i)
        m_navigationContext.addButton(kLayout[i].name, &m_buttons[i], 0);
    // These names must match those in kLayout, under which the buttons were registered just above.
    m_navigationContext.setupVerticalGroup("play", "options", "tutorial", "quit", nullptr);
    m_navigationContext.setCurrentElement("play");
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);
    m_buttons[CHOICE_PLAY].onUpdate();
}

void MenuStart::onSetLanguage()
{
    // Only the text changes; position and style stay as onActivate() set them.
    for (int i = 0; i < CHOICE_COUNT; ++i)
        m_captions[i].setText(menuText(kLayout[i].text));
}

void MenuStart::leaveFirstStart()
{
    DataRecording* record = DataRecording::instance();
    // Once the flag is clear, later visits return here and write no further save.
    if (!record || !record->m_firstStart)
        return;
    // Cleared before the two saving calls, so that neither works from the old value.
    record->m_firstStart = 0;
    record->updateSaveData();
    // A failed write sets the save service's corrupt flag, which the menu state reports.
    if (Zx::SaveData* save = Zx::SaveData::instance())
        save->autoSaveGame();
}

void MenuStart::onUpdate()
{
    for (Button& b : m_buttons)
        b.onUpdate();

    if (m_buttons[CHOICE_PLAY].m_state == Button::STATE_FIRED) {
        m_buttons[CHOICE_PLAY].onFire();
        const DataRecording* record = DataRecording::instance();
        // Read before leaveFirstStart() clears it; read afterwards, it would send play to the
        // stage select even on the first start.
        const bool firstStart = record && record->m_firstStart;
        leaveFirstStart();
        MenuManager::setActiveMenuId(firstStart ? MenuManager::MENU_TUTORIAL : MenuManager::MENU_SELECT, 1);
        return;
    }
    if (m_buttons[CHOICE_TUTORIAL].m_state == Button::STATE_FIRED) {
        m_buttons[CHOICE_TUTORIAL].onFire();
        // Choosing the tutorial also ends the first start, so a later play opens the stage select.
        leaveFirstStart();
        MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 1);
        return;
    }
    if (m_buttons[CHOICE_OPTIONS].m_state == Button::STATE_FIRED) {
        m_buttons[CHOICE_OPTIONS].onFire();
        // Options leaves the first-start flag alone: play still leads to the tutorial afterwards.
        MenuManager::setActiveMenuId(MenuManager::MENU_OPTIONS, 1);
        return;
    }
    if (m_buttons[CHOICE_QUIT].m_state == Button::STATE_FIRED) {
        m_buttons[CHOICE_QUIT].onFire();
        // There is no return here, so the rest of this update still runs after quit().
        Application::instance()->quit();
    }

    // The highlighted choice's caption shows in the font's colour 1.
    const MenuNavigationElement* highlighted = m_navigationContext.getHighlightedElement();
    // The highlighted choice is found by comparing button addresses. With nothing highlighted, all
    // captions get colour 0.
    for (int i = 0; i < CHOICE_COUNT; ++i) {
        Zx::BitmapFont::FontStyle& style = m_captions[i].m_style;
        style.align = (Zx::BitmapFont::Align)CAPTION_ALIGN;
        style.color = (Zx::BitmapFont::FontColor)(highlighted && highlighted->m_pObject == &m_buttons[i] ? 1 : 0);
    }
    m_navigationContext.onUpdate();
}

void MenuStart::onRender()
{
    m_background.onRender();
    // The captions have no call of their own here, being children of the buttons.
    for (Button& b : m_buttons)
        b.onRender();
    m_navigationContext.onRender();
}

void MenuStart::onDeactivate()
{
    printf("start menu deactivated\n");
    // The context holds pointers to the buttons, so it is deactivated before they are cleaned up.
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
    m_background.onCleanUp();
    for (TextElement& caption : m_captions)
        caption.onCleanUp();
    for (Button& b : m_buttons)
        b.onCleanUp();
}

}  // namespace MyPsVitaGame
