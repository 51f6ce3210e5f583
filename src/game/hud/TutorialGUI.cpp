// The tutorial overlay's build, its three faces and its per-frame work; the
// captions laid over the instruction pictures come from one table.

#include "TutorialGUI.h"

#include "GUI.h"
#include "HudText.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "menus/MenuManager.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "zx/common.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

using HudText::style;

// Null means no overlay exists: initialize() fills it and shutdown() clears it again, so the pair
// can be run repeatedly.
TutorialGUI* TutorialGUI::s_pInstance = nullptr;

// Picture frame for each of the 29 instruction pages; setInstructionText() clamps the page before
// indexing. Pages may share a frame: page 2 gives frame 5, while pages 4, 5, 9, 13 and 19 give
// frame 4. The same frame number then selects the rows of CAPTIONS, so a changed entry here
// changes the captions too.
const int TutorialGUI::tutImagesIndexes[29] = {1,  1,  5,  3,  4,  4,  11, 13, 13, 4,  12, 23, 20, 4, 14,
                                               8,  8,  10, 9,  4,  21, 24, 22, 16, 17, 18, 19, 0,  0};

namespace {

// One caption over an instruction picture; a plate of 0 means none.
enum Plate { NO_PLATE = 0, PLATE_FAIL = 1, PLATE_PASS = 2 };

// One row holds two positions because the pictures differ with and without a controller. A
// negative text id makes addImageText() take the fixed string, so such a row must have one.
struct Caption {
    unsigned frame;
    int text;           // interface text id, or -1 for the fixed text
    const char* fixed;  // the same in every language
    unsigned colour;
    float padX, padY;   // with a game controller
    float keysX, keysY; // without one
    Plate plate;
};

// Several rows may carry the same frame, and each of them is drawn: frame 23 has three captions,
// frame 4 a fail and a pass plate side by side. A frame with no row, such as 1, gets no caption.
// Positions are relative to the picture and may be negative.
const Caption CAPTIONS[] = {
    {3, 85, nullptr, 1, 165, 30, 165, 10, NO_PLATE},
    {4, 64, nullptr, 0, 85, 65, 85, 65, PLATE_FAIL},
    {4, 60, nullptr, 0, 445, 65, 445, 65, PLATE_PASS},
    {5, 84, nullptr, 1, 265, 30, 265, 10, NO_PLATE},
    {8, 84, nullptr, 1, 165, 30, 165, 10, NO_PLATE},
    {13, 84, nullptr, 1, 185, 30, 170, 10, NO_PLATE},
    {17, 86, nullptr, 1, 215, 55, 215, 55, NO_PLATE},
    {17, 87, nullptr, 1, 215, 78, 215, 78, NO_PLATE},
    {18, 85, nullptr, 1, 200, 65, 200, 65, NO_PLATE},
    {19, -1, "BACKSIDE 180", 0, 260, 12, 260, 12, PLATE_PASS},
    {20, 85, nullptr, 1, 390, 10, 415, 10, NO_PLATE},
    {21, 62, nullptr, 0, 85, 70, 85, 70, PLATE_FAIL},
    {21, 60, nullptr, 0, 445, 70, 445, 70, PLATE_PASS},
    {21, 84, nullptr, 1, 265, 10, 265, 0, NO_PLATE},
    {22, -1, "NOSEGRIND", 0, 265, 12, 265, 12, PLATE_PASS},
    {23, 86, nullptr, 1, 55, 70, 55, 70, NO_PLATE},
    {23, 87, nullptr, 1, 55, 95, 55, 95, NO_PLATE},
    {23, 84, nullptr, 1, 380, 6, 365, -5, NO_PLATE},
    {24, 84, nullptr, 1, 185, 8, 185, -2, NO_PLATE},
};

// The sheet depends on the input device at the moment of the call. It is asked again for each
// page, so a controller connected between two pages shows up on the next one.
unsigned pictureSheet()
{
    if (Zx::InputManager::gamepadConnected())
        return Zx::InputManager::gamepadXbox() ? 93 : 42;
    return 108;
}

// The manager receives a pointer to the context, so the context has to be deactivated before its
// owner is destroyed.
void activate(MenuNavigationContext& context)
{
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->activateContext(&context);
}

// A page button: state pictures of its sheet with a label on each.
Button pageButton(float x, unsigned sheet, int caption)
{
    // The labels take their texts here, at construction, which is why a page button is built anew
    // instead of relabelled.
    Button button(x, 365.0f, 190.0f, 60.0f, getSpritesheet(sheet), GUI_CLICK_VOICE);
    struct Label {
        int state;
        float x, y;
    };
    // Each state has its own label position, so the text follows the button picture: 82, 18 in
    // state 0 but 93, 29 in state 3.
    const Label labels[] = {{0, 82, 18}, {3, 93, 29}, {1, 92, 27}, {2, 92, 27}};
    for (const Label& l : labels)
        applyOwnedElement(&button, l.state, new TextElement(HudText::text(caption), style(24, 68, 6), l.x, l.y, 0, 0));
    return button;
}

}  // namespace

TutorialGUI::TutorialGUI()
    : m_pBackButton(nullptr), m_navigation(nullptr), m_pDataRecording(DataRecording::instance()),
      m_pLevelPlayed(LevelPlayed::instance()), m_pLang(Lang::instance()), m_pGui(GUI::instance()), m_goalReached(0)
{
}

TutorialGUI::~TutorialGUI() {}

// Returns 1 when the overlay already exists, leaving it untouched. If the build fails, shutdown()
// runs so that no half-built instance stays reachable.
int TutorialGUI::initialize()
{
    if (s_pInstance)
        return 1;
    // The overlay drives the in-game interface, which must exist first.
    if (!ZX_ASSERT(GUI::instance()))
        return 0;
    s_pInstance = new TutorialGUI();
    if (!ZX_ASSERT(s_pInstance))
        return 0;
    if (!s_pInstance->initializeInternal()) {
        shutdown();
        return 0;
    }
    return 1;
}

// Does nothing without an instance. The clean-up has to come before the delete, because it works
// on the members of the object.
void TutorialGUI::shutdown()
{
    if (!s_pInstance)
        return;
    s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

void TutorialGUI::shutdownInternal()
{
    // The navigation context dies with the overlay: the manager must not keep it.
    if (MenuNavigationManager* nav = MenuNavigationManager::instance())
        nav->deactivateContext(&m_navigation);
    // The page buttons are listed on their own because they join the instruction frame only in
    // setInstructionText(); before the first page, cleaning the panel would miss them.
    Element* roots[] = {&m_instructionPanel, &m_feedbackPanel, &m_footer, &m_nextButton, &m_skipButton};
    for (Element* e : roots)
        e->onCleanUp();
}

// Maps the player's state before the crash to a row of crash feedback texts. The order is not
// arithmetic: 17 gives row 5 but 16 gives row 6. Unlisted states share row 4 with state 6.
unsigned TutorialGUI::crashRow(int state)
{
    switch (state) {
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 17: return 5;
    case 16: return 6;
    case 19: return 7;
    default: return 4;
    }
}

// Text size of the instruction lines by language id. Ids outside 0 to 4 get 22, the same as id 0;
// id 2 gets the smallest, 16.
unsigned TutorialGUI::lineSize(int locale)
{
    static const unsigned sizes[5] = {22, 20, 16, 20, 17};
    return locale >= 0 && locale < 5 ? sizes[locale] : 22;
}

// Runs one update as pressed and one as up, so the button has passed through both states before it
// is first shown and does not keep an earlier fired state.
void TutorialGUI::settle(Button& button)
{
    button.m_state = Button::STATE_PRESSED;
    button.onUpdate();
    button.m_state = Button::STATE_UP;
    button.onUpdate();
}

// Assigns into the same member objects, so the addresses that onSpawn() gave to the navigation
// context stay valid after a rebuild.
void TutorialGUI::buildPageButtons()
{
    // The old buttons' pictures are released first (the first page's were
    // never in the frame, so the frame's clean-up does not reach them).
    m_nextButton.onCleanUp();
    m_skipButton.onCleanUp();
    m_nextButton = pageButton(320.0f, 15, 89);
    m_skipButton = pageButton(20.0f, 16, 88);
}

// Replaces the footer's content, which makes the previous m_pBackButton stale. The navigation
// context has to be refilled afterwards, as onSpawn() does.
void TutorialGUI::insertBackButton()
{
    m_footer.clearChildren();
    m_pBackButton = insertFooterButton(&m_footer, 52, 35.0f, 465.0f, HudText::text(117), Zx::InputManager::BUTTON_CIRCLE);
}

int TutorialGUI::initializeInternal()
{
    // Has to come before the elements below, since the button labels and the footer read their
    // texts while being built.
    if (Lang* lang = Lang::instance())
        lang->updateStrings();
    m_goalReached = 0;

    m_imageFrame = Element::Image(getSpritesheet(10), 25);
    m_imagePanel = Element::Image(getSpritesheet(10), 22);
    m_imageFail = Element::Image(getSpritesheet(10), 28);
    m_imagePass = Element::Image(getSpritesheet(10), 19);
    m_imagePicture = Element::Image(getSpritesheet(pictureSheet()), 0);

    Zx::Renderer* renderer = Zx::Renderer::instance();
    // Without a renderer the layout falls back to 960 by 544. The backdrop uses the canvas size,
    // while the footer further down uses the resolution.
    const float W = renderer ? renderer->getCanvasWidth() : 960.0f;
    const float H = renderer ? renderer->getCanvasHeight() : 544.0f;

    m_instructionPanel = ImageElement(480.0f, 272.0f, 560.0f, 470.0f, 68, m_imagePanel);
    m_instructionFrame = ImageElement(280.0f, 235.0f, 530.0f, 440.0f, 68, m_imageFrame);
    // The first flag is 0 for elements that are members of the overlay and 1 for those created
    // with new. Members must keep the 0, because they are destroyed with the overlay itself.
    m_instructionPanel.addChild(&m_instructionFrame, 0, 1);
    m_title = TextElement(nullptr, style(44, 20, 0), 260.0f, 15.0f, 0, 0);
    m_instructionLines = Element(265.0f, 225.0f, 560.0f, 0.0f, 20);
    buildPageButtons();

    m_backdrop = ImageElement(0.0f, 0.0f, W, H, 17, m_imageFrame);
    m_backdrop.hide();

    // The pass picture is only a starting value; showOutcome() swaps the panel's image for each
    // result.
    m_feedbackPanel = ImageElement(480.0f, 272.0f, 450.0f, 300.0f, 68, m_imagePass);
    m_feedbackPanel.addChild(new ImageElement(225.0f, 151.0f, 420.0f, 270.0f, 68, m_imagePanel), 1, 1);
    m_feedbackFrame = ImageElement(225.0f, 151.0f, 420.0f, 270.0f, 68, m_imageFrame);
    m_feedbackPanel.addChild(&m_feedbackFrame, 0, 1);
    m_resultText = TextElement(nullptr, style(44, 20, 0), 210.0f, 15.0f, 0, 0);
    m_feedbackFrame.addChild(&m_resultText, 0, 1);
    // Three feedback lines, 30 apart: y is 70, 100 and 130.
    for (int i = 0; i < 3; ++i) {
        m_feedbackLines[i] = TextElement(nullptr, style(17, 20, 0), 210.0f, 70.0f + 30.0f * (float)i, 0, 0);
        m_feedbackFrame.addChild(&m_feedbackLines[i], 0, 1);
    }

    m_footer = Element(0.0f, 0.0f, renderer ? renderer->getResolutionWidth() : 960.0f,
                       renderer ? renderer->getResolutionHeight() : 544.0f);
    insertBackButton();

    m_resetButton = Button(15.0f, 170.0f, 85.0f, 85.0f, getSpritesheet(13), GUI_CLICK_VOICE);
    m_resetButton.applySprite(getSpritesheet(84));
    m_nextLessonButton = Button(320.0f, 170.0f, 85.0f, 85.0f, getSpritesheet(13), GUI_CLICK_VOICE);
    m_nextLessonButton.applySprite(getSpritesheet(26));
    m_feedbackFrame.addChild(&m_resetButton, 0, 1);
    m_feedbackFrame.addChild(&m_nextLessonButton, 0, 1);
    settle(m_resetButton);
    settle(m_nextLessonButton);

    // Comes last because it registers the back button and the page buttons, which must exist by
    // then.
    onSpawn();
    return 1;
}

// Brings up the instruction face and hides the feedback face. It can run repeatedly: the footer
// button is recreated and the navigation context emptied before it is filled again.
void TutorialGUI::onSpawn()
{
    m_instructionPanel.show(1);
    m_feedbackPanel.hide();
    m_nextLessonButton.hide();
    m_backdrop.hide();
    if (GUI* gui = GUI::instance()) {
        gui->showRestartHint(0);
        gui->onSpawn();
    }
    insertBackButton();

    // The reset drops the pointers registered earlier, among them the back button that
    // insertBackButton() has just replaced.
    m_navigation.reset();
    m_navigation.addButton("back", m_pBackButton, 0);
    m_navigation.addButton("skip", &m_skipButton, 0);
    m_navigation.addButton("next", &m_nextButton, 0);
    m_navigation.setupHorizontalGroup("back", "skip", "next", (const char*)nullptr);
    m_navigation.setDefaultElement("next");
    m_navigation.setCurrentElement("next");
    activate(m_navigation);
}

// Shows the footer again because onStartRun() hides it and onSpawn() does not bring it back. The
// in-game interface is reset first, then spawned through onSpawn().
void TutorialGUI::onReset()
{
    m_goalReached = 0;
    m_footer.show(1);
    if (GUI* gui = GUI::instance())
        gui->onReset();
    onSpawn();
}

// Rebuilds the whole instruction frame for one page: title, picture with captions, four lines and
// the page buttons. A page of 29 or more is treated as page 28, whose picture is frame 0.
void TutorialGUI::setInstructionText(unsigned page)
{
    if (page >= 29)
        page = 28;
    Lang* lang = Lang::instance();
    const unsigned size = lineSize(lang ? (int)lang->getLanguageID() : 0);
    LevelPlayed* level = LevelPlayed::instance();
    const unsigned lesson = level ? level->getCurrentLevel() : 0;

    // Empties the frame first; without this, the members added below would pile up with each page.
    m_instructionFrame.onCleanUp();
    m_instructionFrame.addChild(&m_title, 0, 1);
    m_instructionFrame.addChild(&m_instructionLines, 0, 1);
    // A lesson of 8 or more shows the title of lesson 0.
    m_title.setText(lang ? lang->getTutTitle(lesson < 8 ? lesson : 0) : "");

    m_imagePicture = Element::Image(getSpritesheet(pictureSheet()), (unsigned)tutImagesIndexes[page]);
    // The picture must be assigned before addImageText() runs, since the captions become its
    // children and a later assignment would replace the element holding them.
    m_picture = ImageElement(265.0f, 75.0f, 530.0f, 135.0f, 20, m_imagePicture);
    m_instructionFrame.addChild(&m_picture, 0, 1);
    addImageText((unsigned)tutImagesIndexes[page]);

    m_instructionLines.onCleanUp();
    // Four goal lines at y 0, 30, 60 and 90 inside the lines element, created new for each page.
    for (unsigned i = 0; i < 4; ++i)
        m_instructionLines.addChild(new TextElement(lang ? lang->getTutGoal(page, i) : "", style(size, 20, 0), 280.0f,
                                                    30.0f * (float)i, 0, 0),
                                    1, 1);

    buildPageButtons();
    m_instructionFrame.addChild(&m_nextButton, 0, 1);
    m_instructionFrame.addChild(&m_skipButton, 0, 1);
    // Takes both page buttons through pressed and up like settle(), but updates them through the
    // frame, so its other children are updated twice as well.
    m_nextButton.m_state = m_skipButton.m_state = Button::STATE_PRESSED;
    m_instructionFrame.onUpdate();
    m_nextButton.m_state = m_skipButton.m_state = Button::STATE_UP;
    m_instructionFrame.onUpdate();
}

// Adds the captions of one picture frame to m_picture. The loop goes through the whole table
// without stopping at a match, because a frame can have several rows.
void TutorialGUI::addImageText(unsigned frame)
{
    const bool pad = Zx::InputManager::gamepadConnected();
    for (const Caption& c : CAPTIONS) {
        if (c.frame != frame)
            continue;
        const char* text = c.text >= 0 ? HudText::text(c.text) : c.fixed;
        TextElement* caption =
            new TextElement(text, style(24, 68, c.colour), pad ? c.padX : c.keysX, pad ? c.padY : c.keysY, 0, 0);
        m_picture.addChild(caption, 1, 1);
        if (c.plate != NO_PLATE) {
            // Must directly follow addChild(), so that the last child is the caption just added.
            // The plate is 10 wider than the measured text, and its image is a member because the
            // caption is given a pointer to it.
            TextElement* last = static_cast<TextElement*>(m_picture.getLastChild());
            last->setWidth(last->getTextWidth() + 10.0f);
            last->setBackground(c.plate == PLATE_FAIL ? &m_imageFail : &m_imagePass, TextElement::BACKGROUND_STRETCHED);
        }
    }
}

// Clears the screen for the run. An emptied context is activated, so the hidden page buttons can
// no longer be reached through navigation.
void TutorialGUI::onStartRun()
{
    m_instructionPanel.hide();
    m_footer.hide();
    if (GUI* gui = GUI::instance())
        gui->showRestartHint(1);
    m_navigation.reset();
    activate(m_navigation);
}

// Common path of the three results: stores the outcome, fills the feedback panel and rebuilds the
// navigation. The meaning of row depends on the feedback type: the lesson for passed and failed
// runs, a crashRow() value for crashes. The name in current must belong to a button registered
// below.
void TutorialGUI::showOutcome(int reached, int resultText, int feedbackType, unsigned row,
                              const Element::Image& picture, bool nextLesson, const char* current)
{
    Lang* lang = Lang::instance();
    m_goalReached = reached;
    m_resultText.setText(HudText::text(resultText));
    for (unsigned i = 0; i < 3; ++i)
        m_feedbackLines[i].setText(lang ? lang->getTutFeedback((Lang::FeedbackType)feedbackType, row, i) : "");
    m_feedbackPanel.m_image = picture;
    // Set before the navigation is built, because the visibility decides whether "next" is
    // registered.
    m_nextLessonButton.show(nextLesson ? 1 : 0);
    // Clears a fired state left from the previous use of the button, so the panel opens with it
    // up.
    m_resetButton.m_state = Button::STATE_PRESSED;
    m_resetButton.onUpdate();
    m_resetButton.m_state = Button::STATE_UP;
    m_resetButton.onUpdate();
    m_backdrop.show(1);
    m_feedbackPanel.show(1);
    m_footer.show(1);
    if (GUI* gui = GUI::instance())
        gui->showRestartHint(0);

    m_navigation.reset();
    m_navigation.addButton("back", m_pBackButton, 0);
    m_navigation.addButton("reset", &m_resetButton, 0);
    if (m_nextLessonButton.getIsVisible())
        m_navigation.addButton("next", &m_nextLessonButton, 0);
    m_navigation.setupHorizontalGroup("back", "reset", "next", (const char*)nullptr);
    m_navigation.setDefaultElement(current);
    m_navigation.setCurrentElement(current);
    activate(m_navigation);
}

// Passing always offers the next lesson, which is what allows "next" as the selected button.
void TutorialGUI::onGoalAchieved()
{
    if (DataRecording* rec = DataRecording::instance())
        rec->isDead(1);
    LevelPlayed* level = LevelPlayed::instance();
    showOutcome(1, 90, Lang::FEEDBACK_PASSED, level ? level->getCurrentLevel() : 0, m_imagePass, true, "next");
}

// The next lesson is offered only when attempts is above 5: with 5 the player sees just back and
// reset, with 6 also next. Since it may be absent, "reset" is selected. A nonzero sloppy picks a
// different set of texts.
void TutorialGUI::onGoalFailed(int sloppy, unsigned attempts)
{
    LevelPlayed* level = LevelPlayed::instance();
    showOutcome(0, 91, sloppy ? Lang::FEEDBACK_FAILED_SLOPPY : Lang::FEEDBACK_FAILED, level ? level->getCurrentLevel() : 0,
                m_imageFail, attempts > 5, "reset");
}

// Uses the same limit on attempts as onGoalFailed(), but chooses the text by how the player
// crashed, not by lesson.
void TutorialGUI::onPlayerCrashed(int stateBeforeCrash, unsigned attempts)
{
    showOutcome(0, 91, Lang::FEEDBACK_CRASHED, crashRow(stateBeforeCrash), m_imageFail, attempts > 5, "reset");
}

// Updates the elements first and then looks for fired buttons, so a press is handled in the same
// frame. Both handlers end the frame's work after switching state.
void TutorialGUI::onUpdate()
{
    m_instructionPanel.onUpdate();
    // The reset button reacts only where it can be seen: on the feedback face.
    if (m_feedbackPanel.getIsVisible())
        m_feedbackFrame.onUpdate();
    m_footer.onUpdate();

    DataRecording* rec = DataRecording::instance();
    LevelPlayed* level = LevelPlayed::instance();
    if (m_nextLessonButton.m_state == Button::STATE_FIRED) {
        m_nextLessonButton.onFire();
        m_feedbackPanel.hide();
        // The lesson number is advanced before the state switch, so the state that starts next
        // finds the new one.
        const unsigned lesson = (level ? level->getCurrentLevel() : 0) + 1;
        if (level)
            level->setCurrentLevel(lesson);
        // After lesson 6 the number becomes 7; if level 1 is not yet completed, the player goes to
        // the selection menu instead of lesson 7. Otherwise numbers below 8 start the tutorial
        // state again, as 3 to 4 does, and 8 returns to the tutorial menu. Without a recording, 7
        // counts as an ordinary lesson.
        if (lesson == 7 && rec && rec->m_levelCompleted[1] == 0) {
            MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
            // The flag makes the notice appear once, however often this branch is taken.
            if (rec->m_helpShown[0] == 0) {
                PopUpManager::queueNotice(Lang::POPUP_TUTORIAL_DONE, 19);
                rec->m_helpShown[0] = 1;
            }
        } else if (lesson < 8) {
            AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
        } else {
            MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 1);
            AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        }
        // The switch has run: nothing more of this frame's overlay work.
        return;
    }

    if (m_pBackButton && m_pBackButton->m_state == Button::STATE_FIRED) {
        m_pBackButton->onFire();
        const unsigned lesson = level ? level->getCurrentLevel() : 0;
        // Leaving by the back button records the lesson only after a reached goal; the bound keeps
        // a lesson number of 8 or more from being used as an index.
        if (m_goalReached == 1 && rec && lesson < 8)
            rec->m_tutorialLessonPassed[lesson] = 1;
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
        return;
    }

    if (GUI* gui = GUI::instance())
        gui->onUpdate();
    // Runs last, and only when no button has switched the state.
    m_navigation.onUpdate();
}

// The call order is the layering: the in-game interface lies at the bottom, the backdrop covers
// it, and the panels, footer and navigation follow on top. Hidden faces are called too, so
// visibility is left to the elements.
void TutorialGUI::onRender()
{
    if (GUI* gui = GUI::instance())
        gui->onRender();
    m_backdrop.onRender();
    m_instructionPanel.onRender();
    m_feedbackPanel.onRender();
    m_footer.onRender();
    m_navigation.onRender();
}

// Does nothing by itself: texts are read from the current language whenever a page, an outcome or
// the footer is built.
void TutorialGUI::onSetLanguage() {}

}  // namespace MyPsVitaGame
