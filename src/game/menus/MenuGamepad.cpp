// The controller advice screen: a panel with a picture of a controller, three
// lines of advice and a continue button.

#include "MenuGamepad.h"

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

// Shows the advice as a background tree plus a continue button kept beside it, and waits for one
// of two ways out. onActivate loads the pictures, has rebuildImgBackground make the content and
// then hands the button to the navigation context; a language change runs the rebuild alone. Each
// frame onUpdate looks first at the shared flag hideMenuGamepad and then at the button, and both
// lead to goBack, which returns to the previous menu.
MenuGamepad MenuGamepad::s_Instance;

namespace {
const unsigned CONTINUE_SHEET = 15;
const unsigned CLICK_VOICE = 214;

struct Line {
    int text;
    float y;
};
// Text number and y of the two lines below the title; the title itself, text 95, is added
// separately in rebuildImgBackground.
const Line kAdviceLines[] = {{96, 348.0f}, {97, 372.0f}};

struct Caption {
    Button::buttonState state;
    float x;
    float y;
};
// The caption moves with the button's state, from 82, 18 when up to 94, 30 when pressed. A state
// that is not listed here gets no caption.
const Caption kContinueCaptions[] = {
    {Button::STATE_UP, 82.0f, 18.0f}, {Button::STATE_FOCUSED, 94.0f, 28.0f}, {Button::STATE_PRESSED, 94.0f, 30.0f}};
}  // namespace

MenuGamepad::MenuGamepad()
    : m_canvasWidth(0.0f), m_canvasHeight(0.0f), m_navigationContext(nullptr)
{
}

void MenuGamepad::onActivate()
{
    const Zx::Renderer* renderer = Zx::Renderer::instance();
    m_canvasWidth = renderer ? renderer->getCanvasWidth() : 960.0f;
    m_canvasHeight = renderer ? renderer->getCanvasHeight() : 544.0f;
    m_panelImage = sheetImage(10, 25);
    m_controllerImage = sheetImage(95, 0);
    m_backgroundImage = sheetImage(88, 0);
    m_background = ImageElement(0.0f, 0.0f, m_canvasWidth, m_canvasHeight, m_backgroundImage);
    // The pictures and m_background must be set by now: the rebuild hangs its children on
    // m_background and uses the panel and controller images.
    rebuildImgBackground();

    m_navigationContext.reset();
    m_navigationContext.addButton("continue", &m_continueButton, 0);
    m_navigationContext.setCurrentElement("continue");
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);
}

void MenuGamepad::rebuildImgBackground()
{
    const unsigned titleSize = languageIs(Lang::LOCALE_ITALIAN) ? 25 : 32;
    // Without this, a language change would lay a second set of texts over the first.
    m_background.clearChildren();
    m_background.addChild(new ImageElement(200.0f, 87.0f, 560.0f, 362.0f, m_panelImage), 1, 1);
    m_background.addChild(new ImageElement(390.0f, 185.0f, 177.0f, 125.0f, m_controllerImage), 1, 1);
    m_background.addChild(new TextElement(menuText(95), Zx::F::fs(titleSize, (Zx::F::Aln)36, 0), 480.0f, 170.0f, 0, 0),
                          1, 1);
    for (const Line& line : kAdviceLines)
        m_background.addChild(
            new TextElement(menuText(line.text), Zx::F::fs(13, (Zx::F::Aln)36, 0), 480.0f, line.y, 0, 0), 1, 1);

    // Rebuilt on a language change too: the old pictures and captions go first.
    m_continueButton.onCleanUp();
    // Assigned in place: the member keeps its address, so the one given to the navigation context
    // in onActivate still holds after a rebuild.
    m_continueButton = Button(390.0f, 380.0f, 190.0f, 60.0f, getSpritesheet(CONTINUE_SHEET), CLICK_VOICE);
    for (const Caption& c : kContinueCaptions)
        applyOwnedElement(&m_continueButton, c.state,
                          new TextElement(menuText(58), Zx::F::fs(24, (Zx::F::Aln)68, 6), c.x, c.y, 0, 0));
}

void MenuGamepad::onSetLanguage()
{
    rebuildImgBackground();
}

void MenuGamepad::goBack()
{
    MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
}

void MenuGamepad::onUpdate()
{
    m_continueButton.onUpdate();
    m_background.onUpdate();

    // A controller was plugged in while the advice showed. The player did not
    // ask for this switch, so a pop-up it closes is shown again afterwards.
    DataRecording* record = DataRecording::instance();
    // While the offline notice is up the flag stays set, so the switch waits for a later frame.
    // With no record there is nothing to wait for.
    if (AppStateManager::hideMenuGamepad && !(record && record->m_offlineNotice)) {
        AppStateManager::hideMenuGamepad = 0;
        PopUpManager* popUps = PopUpManager::instance();
        const bool popUpShown = popUps && popUps->isShowing();
        const PopUpManager::PopUp shown = popUpShown ? popUps->getShownPopUp() : PopUpManager::PopUp();
        goBack();
        if (popUpShown)
            popUps->setPopUp(shown);
        return;
    }
    if (m_continueButton.m_state == Button::STATE_FIRED) {
        m_continueButton.onFire();
        goBack();
        return;
    }
    m_navigationContext.onUpdate();
}

void MenuGamepad::onRender()
{
    m_background.onRender();
    m_continueButton.onRender();
    m_navigationContext.onRender();
}

void MenuGamepad::onDeactivate()
{
    m_background.onCleanUp();
    // The button is no child of m_background, so cleaning up the tree does not reach its captions.
    m_continueButton.onCleanUp();
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
