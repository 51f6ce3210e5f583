/*
 * Shows pop-ups one at a time from a queue of requests. onUpdate drives it all: it looks for a
 * fired option button, closes the panel, runs that option's action and then lets setPopUp build
 * the next queued request. setPopUp also fills the navigation context and puts it on the manager's
 * stack, and killPopUp takes it off again. m_pPanel tells whether something is on screen, while
 * m_current holds the request and its id guards against duplicates.
 */
#include "PopUpManager.h"

#include <cstdio>

#include "GUITools.h"
#include "ImageElement.h"
#include "MenuNavigationManager.h"
#include "TextElement.h"
#include "data/DataRecording.h"
#include "sound/SoundManager.h"
#include "zx/common.h"
#include "zx/savedata.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

namespace {

const unsigned PANEL_SHEET = 10;
const unsigned FRAME_CELL = 25;

struct OptionKind {
    int textId;
    unsigned sheet;
};

// Pairs each option with its caption text and its button sheet. Options without a case of their
// own look like OK.
OptionKind optionKind(PopUpManager::UserOptions option)
{
    switch (option) {
    case PopUpManager::OPTION_CONNECT: return {92, 15};
    case PopUpManager::OPTION_OFFLINE: return {93, 16};
    case PopUpManager::OPTION_RETRY: return {68, 15};
    case PopUpManager::OPTION_CANCEL: return {69, 16};
    case PopUpManager::OPTION_RESET: return {67, 16};
    case PopUpManager::OPTION_SAVE:
    case PopUpManager::OPTION_OK:
    default: return {67, 15};
    }
}

// The fallbacks here and in the next two helpers let a pop-up be built with blank texts when there
// is no Lang instance.
const char* langText(int id)
{
    Lang* lang = Lang::instance();
    return lang ? lang->get(id) : "";
}

const char* popUpLine(Lang::PopUpId id, unsigned line)
{
    Lang* lang = Lang::instance();
    return lang ? lang->getPopUp(id, line) : "";
}

unsigned langSize(Lang::SizedText kind)
{
    Lang* lang = Lang::instance();
    return lang ? (unsigned)lang->getSize(kind) : 24u;
}

Zx::BitmapFont::FontStyle captionStyle()
{
    return Zx::F::fs(24, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)6);
}

}  // namespace

PopUpManager* PopUpManager::s_pInstance = nullptr;

PopUpManager::PopUp::PopUp() : m_id(Lang::POPUP_NONE), m_image(), m_showBackdrop(1) {}

PopUpManager::PopUp::PopUp(Lang::PopUpId id, Element::Image image, std::vector<UserOptions> options, int showBackdrop)
    : m_id(id), m_image(image), m_showBackdrop(showBackdrop), m_options(options)
{
}

// The navigation context gets no delegate, because onUpdate polls the option buttons itself.
PopUpManager::PopUpManager()
    : m_pPanel(nullptr), m_pTitle(nullptr), m_pLines{nullptr, nullptr, nullptr}, m_navigationContext(nullptr)
{
    for (Button*& b : m_pOptionButtons)
        b = nullptr;
}

// The context is a member, so it must leave the manager's stack before it is destroyed with this
// object.
PopUpManager::~PopUpManager()
{
    closePanel();
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
    m_backdrop.onCleanUp();
}

bool PopUpManager::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new PopUpManager(); }, &PopUpManager::initializeInternal, &PopUpManager::shutdown);
}

bool PopUpManager::initializeInternal()
{
    const Zx::Spritesheet* sheet = getSpritesheet(PANEL_SHEET);
    m_frameImage = Element::Image(sheet, FRAME_CELL);
    m_backdrop = Button(0.0f, 0.0f, 960.0f, 544.0f, 0u);
    m_backdrop.applyImage(Button::STATE_UP, m_frameImage);
    m_backdrop.hide();
    return true;
}

void PopUpManager::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool PopUpManager::isPopUpShown()
{
    return s_pInstance && s_pInstance->isShowing();
}

void PopUpManager::queuePopUp(PopUp p)
{
    // One pop-up of an id may be shown or waiting at a time; repeats are dropped. While nothing
    // has been shown yet m_current holds POPUP_NONE, so a request with that id is dropped too.
    if (p.m_id == m_current.m_id)
        return;
    for (const PopUp& queued : m_queue)
        if (queued.m_id == p.m_id)
            return;
    // Requests enter at the front and onUpdate takes them from the back, so they appear in the
    // order they came: after A and then B the queue is B, A, and A is shown first.
    m_queue.insert(m_queue.begin(), p);
}

// Can be called from anywhere; without a manager the notice is lost.
void PopUpManager::queueNotice(Lang::PopUpId id, unsigned frame)
{
    if (PopUpManager* popUps = instance())
        popUps->queuePopUp(PopUp(id, Element::Image(getSpritesheet(10), frame), std::vector<UserOptions>{OPTION_OK}, 1));
}

void PopUpManager::closePanel()
{
    if (m_pPanel) {
        m_pPanel->clearChildren();
        delete m_pPanel;
        m_pPanel = nullptr;
    }
    // The title, lines and option buttons are children of the panel, so these pointers must not
    // outlive it.
    m_pTitle = nullptr;
    for (TextElement*& line : m_pLines)
        line = nullptr;
    for (Button*& b : m_pOptionButtons)
        b = nullptr;
}

// POPUP_NONE closes whatever is shown and leaves the queue alone. A real id closes the pop-up if
// it is the one shown and also removes it from the queue.
void PopUpManager::killPopUp(Lang::PopUpId id)
{
    printf("removing popup %d\n", (int)id);
    if (id == Lang::POPUP_NONE || (m_pPanel && m_current.m_id == id)) {
        closePanel();
        // Clearing the id lets the same pop-up be queued again.
        m_current.m_id = Lang::POPUP_NONE;
        m_backdrop.hide();
        if (MenuNavigationManager* manager = MenuNavigationManager::instance())
            manager->deactivateContext(&m_navigationContext);
    }
    if (id != Lang::POPUP_NONE) {
        // Goes backwards so that erasing an entry does not shift one that has yet to be checked.
        for (size_t i = m_queue.size(); i-- > 0;)
            if (m_queue[i].m_id == id)
                m_queue.erase(m_queue.begin() + i);
    }
}

// Runs after the pop-up has closed, so an action may queue another one, even with the same id.
// Each instance may be missing, in which case its part is skipped.
void PopUpManager::runAction(UserOptions option)
{
    DataRecording* record = DataRecording::instance();
    Zx::SaveData* save = Zx::SaveData::instance();
    switch (option) {
    case OPTION_CONNECT:
        // The platform shows no network dialog; the run record checks again.
        if (record) {
            record->m_connectRequested = 1;
            record->m_networkCheckRequested = 1;
        }
        break;
    case OPTION_OFFLINE:
        if (record) {
            record->m_isOnline = 0;
            record->m_connectRequested = 0;
        }
        break;
    case OPTION_SAVE:
        if (save)
            save->autoSaveGame();
        break;
    case OPTION_RETRY:
        if (save)
            save->autoLoadorCreateGame();
        break;
    case OPTION_RESET:
        // A volume preview still sounding would outlive the reset volumes.
        if (SoundManager::instance())
            SoundManager::instance()->stopVoice(SoundManager::VOICE_VOLUME_PREVIEW);
        if (save)
            save->resetGame();
        // Must follow resetGame, so that the record takes over the values as they are after the
        // reset.
        if (record)
            record->getDataFromSave();
        break;
    case OPTION_OK:
    case OPTION_CANCEL:
    default:
        break;
    }
}

void PopUpManager::onUpdate()
{
    if (m_pPanel) {
        m_pPanel->onUpdate();
        m_backdrop.onUpdate();
        for (int i = 0; i < MAX_OPTIONS; ++i) {
            Button* b = m_pOptionButtons[i];
            if (!b || b->m_state != Button::STATE_FIRED)
                continue;
            b->onFire();
            // Read before the panel is closed. After killPopUp the buttons are gone, so b must not
            // be used again, and the break ends the loop for the same reason.
            UserOptions option =
                i < (int)m_current.m_options.size() ? m_current.m_options[i] : OPTION_OK;
            killPopUp(Lang::POPUP_NONE);
            runAction(option);
            break;
        }
        // Checked again, since a fired option has just closed the panel and the context's records
        // still point at its buttons.
        if (m_pPanel)
            m_navigationContext.onUpdate();
    }
    // Runs in the same update that closed the last pop-up, so the next one follows without an
    // empty frame.
    if (!m_pPanel && !m_queue.empty()) {
        PopUp next = m_queue.back();
        m_queue.pop_back();
        setPopUp(next);
    }
}

void PopUpManager::setPopUp(PopUp p)
{
    closePanel();
    m_current = p;

    // The width of 420 is provisional; it is replaced once the texts have been measured.
    m_pPanel = new ImageElement(490.0f, 272.0f, 420.0f, 270.0f, 68, p.m_image);
    ImageElement* frame = new ImageElement(210.0f, 135.0f, 390.0f, 240.0f, 68, m_frameImage);
    m_pPanel->addChild(frame, 1, 1);

    const float textY[4] = {30.0f, 94.0f, 114.0f, 134.0f};
    TextElement* texts[4];
    for (unsigned line = 0; line < 4; ++line) {
        unsigned size = langSize(line == 0 ? Lang::SIZE_POPUP_TITLE : Lang::SIZE_POPUP_TEXT);
        texts[line] = new TextElement(popUpLine(p.m_id, line), Zx::F::fs(size, (Zx::F::Aln)20, 0), 210.0f,
                                      textY[line], 0, 0);
        m_pPanel->addChild(texts[line], 1, 1);
    }
    m_pTitle = texts[0];
    for (int i = 0; i < 3; ++i)
        m_pLines[i] = texts[i + 1];

    // The widest of the four texts sets the layout. A width of 300 gives a panel of 360 and a
    // frame of 330, with the frame and the texts placed at x = 180.
    int W = 0;
    for (TextElement* t : texts) {
        int w = (int)t->getTextWidth();
        if (w > W)
            W = w;
    }
    float panelW = (float)W + 60.0f;
    m_pPanel->m_width = panelW;
    frame->m_x = panelW * 0.5f;
    frame->m_width = (float)W + 30.0f;
    for (TextElement* t : texts)
        t->m_x = panelW * 0.5f;

    if (p.m_showBackdrop)
        m_backdrop.show(1);
    else
        m_backdrop.hide();
    printf("showing popup: %d\n", (int)p.m_id);
    m_pPanel->onUpdate();

    int count = (int)p.m_options.size();
    // The button and width arrays hold MAX_OPTIONS entries; further options are left out.
    if (count > MAX_OPTIONS)
        count = MAX_OPTIONS;
    float captionWidths[MAX_OPTIONS] = {};
    for (int i = 0; i < count; ++i) {
        OptionKind kind = optionKind(p.m_options[i]);
        const char* caption = langText(kind.textId);
        // A temporary element that exists only to measure the caption, because the button's width
        // depends on it.
        TextElement measure(caption, captionStyle(), 0.0f, 0.0f, 0, 0);
        captionWidths[i] = measure.getTextWidth();
        // A caption 120 wide gives 150 * 1.2 = 180, while one of 80 gives 132 and is raised to
        // 150.
        float B = (float)(int)((captionWidths[i] + 30.0f) * 1.2f);
        if (B < 150.0f)
            B = 150.0f;
        Button* button = new Button(0.0f, 180.0f, B, 60.0f, getSpritesheet(kind.sheet), GUI_CLICK_VOICE);
        m_pPanel->addChild(button, 1, 1);
        m_pOptionButtons[i] = button;
        // The caption shifts with the button's state, which is why each state gets a text element
        // of its own. For B = 150 the x values are 65.25, 73.2, 73.2 and 78.15.
        const float captionX[4] = {B * 0.83f * 0.5f + B * 0.02f, B * 0.83f * 0.5f + B * 0.033f + B * 0.04f,
                                   B * 0.83f * 0.5f + B * 0.033f + B * 0.04f,
                                   B * 0.83f * 0.5f + B * 0.066f + B * 0.04f};
        const float captionY[4] = {18.0f, 28.0f, 28.0f, 30.0f};
        for (int state = 0; state < 4; ++state)
            applyOwnedElement(button, state,
                              new TextElement(caption, captionStyle(), captionX[state], captionY[state], 0, 0));
    }

    // Drops the records of the previous panel, whose buttons are already deleted, before the
    // context is put to use again.
    m_navigationContext.reset();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[24];
        snprintf(name, sizeof name, "button-%d", i);
        // Notify is 0 because onUpdate fires these buttons; otherwise the context would fire them
        // as well.
        m_navigationContext.addButton(name, m_pOptionButtons[i], 0);
        names.push_back(name);
    }
    m_navigationContext.setupHorizontalGroup(names);
    // Without options no record has this name, and nothing is highlighted.
    m_navigationContext.setCurrentElement("button-0");
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);

    // The x positions can be set only now that the panel's width and the button widths are known.
    // On a panel of 360 with a caption of 120, POPUP_NOT_CONNECTED puts its button at 180 - 90 =
    // 90, and other pop-ups put theirs at 180 - 85 = 95.
    if (count == 1) {
        Button* b = m_pOptionButtons[0];
        if (p.m_id == Lang::POPUP_NOT_CONNECTED)
            b->m_x = panelW * 0.5f - 0.5f * (float)(int)((captionWidths[0] + 30.0f) * 1.2f);
        else
            b->m_x = panelW * 0.5f - 85.0f;
    } else if (count >= 2) {
        // Two options sit at the panel's edges; any further ones follow the
        // first at even steps.
        m_pOptionButtons[0]->m_x = 30.0f;
        Button* last = m_pOptionButtons[count - 1];
        // The right edge ends 30 short of the panel's, matching the left margin. With W = 300 and
        // a width of 150 the last button starts at 180, and the middle one of three at 30 + 150 /
        // 2 = 105.
        last->m_x = ((float)W + 30.0f) - last->m_width;
        for (int i = 1; i < count - 1; ++i)
            m_pOptionButtons[i]->m_x = 30.0f + (last->m_x - 30.0f) * i / (count - 1);
    }
    for (int i = 0; i < count; ++i) {
        Button* b = m_pOptionButtons[i];
        b->m_state = Button::STATE_PRESSED;
        b->onUpdate();
        b->m_state = Button::STATE_UP;
        b->onUpdate();
    }
}

void PopUpManager::onRender()
{
    if (!m_pPanel)
        return;
    // The backdrop is drawn first so that the panel lies over it. Without a panel it is not drawn,
    // even if it is still marked visible.
    if (m_backdrop.getIsVisible())
        m_backdrop.onRender();
    m_pPanel->onRender();
    m_navigationContext.onRender();
}

void PopUpManager::onReset()
{
    // The panel's children and its context go with it; the shown id stays,
    // so a request for the same pop-up is still taken as a duplicate until
    // the next one is shown or closed.
    if (m_pPanel) {
        closePanel();
        if (MenuNavigationManager* manager = MenuNavigationManager::instance())
            manager->deactivateContext(&m_navigationContext);
    }
    // Waiting requests are discarded and none of their actions run.
    m_queue.clear();
}

}  // namespace MyPsVitaGame
