// The stage select: its tree, the navigation map rebuilt for the page on show,
// stage changes by focus keys, triggers and clicks, and the choice of a level
// or a spot.

#include "MenuSelect.h"

#include <cstdio>

#include "MenuManager.h"
#include "MenuTools.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

// Shows the stages as pages of a carousel and turns a button press into a chosen level or spot.
// The navigation map covers the page on show, so it is rebuilt on activation, on a page change and
// on a tab change; each rebuild sets a default focus, and callers then set the one they want.
// Moving focus past a row's end calls onMenuCallback, which picks the focus for the next page and
// scrolls; onItemSwitched then rebuilds the map and applies it. The page and button pointers are
// valid only between onActivate and onDeactivate.
MenuSelect MenuSelect::s_Instance;

namespace {
// A page's buttons form two rows of five: indices 0 to 4 on top, 5 to 9 below. Row and column come
// from comparing with this width and taking the remainder.
const int COLUMNS = 5;
const int TOP_ROW = 0;
const int BOTTOM_ROW = 5;

std::string buttonName(int n)
{
    return "button-" + std::to_string(n);
}

// The button index of a "button-%d" name; -1 for any other name.
int buttonIndexOf(const std::string& name)
{
    // The extra %c catches trailing text: "button-7" converts one value and gives 7, "button-7x"
    // converts two and gives -1, and "career" converts none and gives -1.
    int n = 0;
    char end = 0;
    return sscanf(name.c_str(), "button-%d%c", &n, &end) == 1 ? n : -1;
}

// One row's enabled buttons: names in index order and flags by column.
struct Row {
    std::vector<std::string> names;
    bool enabled[COLUMNS] = {};
    bool empty() const { return names.empty(); }
};

// Sorts the usable buttons into rows; index 7 becomes column 2 of the bottom row. The array itself
// must not be null, so callers first make sure that the page has visible buttons.
void scanButtons(Button** buttons, Row& top, Row& bottom)
{
    for (int i = 0; i < StagePage::BUTTONS; ++i) {
        if (!buttons[i] || buttons[i]->m_state == Button::STATE_DISABLED)
            continue;
        Row& row = i < COLUMNS ? top : bottom;
        row.names.push_back(buttonName(i));
        row.enabled[i % COLUMNS] = true;
    }
}

// Ties go to the lower column. The result is -1 for a row without enabled buttons, and the link
// helpers add it to a row start unchecked, so they must be given a row with at least one.
int closest(const bool* flags, int from)
{
    return MenuSelect::findClosestElement(flags, COLUMNS, from, false);
}

// Shows a notice once per flag. The flag belongs to the caller's record and is set before
// queueing, so later calls do nothing.
void queueIntro(Lang::PopUpId id, int& shownFlag)
{
    if (shownFlag)
        return;
    shownFlag = 1;
    PopUpManager::queueNotice(id, 19);
}

// Builds a picture with two lines of text as one group, so the caller can show or hide it as a
// whole through the returned pointer. The group hangs in the parent's tree.
Element* insertPagerHint(Element* parent, float x, float y, unsigned sheet, int textA, int textB)
{
    Element* group = new Element(x, y);
    group->addChild(new ImageElement(0.0f, 0.0f, 77.5f, 57.0f, sheetImage(sheet, 0)), 1, 1);
    group->addChild(new TextElement(menuText(textA), Zx::F::fs(16, (Zx::F::Aln)17, 0), 82.0f, 10.0f, 0, 0), 1, 1);
    group->addChild(new TextElement(menuText(textB), Zx::F::fs(16, (Zx::F::Aln)17, 0), 82.0f, 27.0f, 0, 0), 1, 1);
    parent->addChild(group, 1, 1);
    return group;
}

// A missing source element is skipped silently, but the target name is stored without a check. The
// other three link helpers work the same way.
void linkDown(MenuNavigationContext& c, const std::string& from, const std::string& to)
{
    if (MenuNavigationElement* e = c.findElement(from))
        e->m_down = to;
}

void linkUp(MenuNavigationContext& c, const std::string& from, const std::string& to)
{
    if (MenuNavigationElement* e = c.findElement(from))
        e->m_up = to;
}

void linkLeft(MenuNavigationContext& c, const std::string& from, const std::string& to)
{
    if (MenuNavigationElement* e = c.findElement(from))
        e->m_left = to;
}

void linkRight(MenuNavigationContext& c, const std::string& from, const std::string& to)
{
    if (MenuNavigationElement* e = c.findElement(from))
        e->m_right = to;
}

// The tabs lead down to the enabled buttons nearest columns 3 and 4. With only columns 0 and 1
// enabled in the bottom row, both tabs lead to button-6. Going up, columns 0 to 3 reach career and
// column 4 reaches spots.
void linkTabButtonsToButtonRow(MenuNavigationContext& c, int first, const bool* flags)
{
    linkDown(c, "career", buttonName(first + closest(flags, 3)));
    linkDown(c, "spots", buttonName(first + closest(flags, 4)));
    for (int k = 0; k < COLUMNS; ++k)
        if (flags[k])
            linkUp(c, buttonName(first + k), k < 4 ? "career" : "spots");
}

// Column 0 leads down to tricks and the others to next; back is reached sideways through the
// footer group. For next, a tie goes to the higher column: with columns 0 and 2 enabled, the
// search from 1 picks 2.
void linkFooterToButtonRow(MenuNavigationContext& c, int first, const bool* flags)
{
    for (int k = 0; k < COLUMNS; ++k)
        if (flags[k])
            linkDown(c, buttonName(first + k), k == 0 ? "tricks" : "next");
    linkUp(c, "back", buttonName(first + closest(flags, 0)));
    linkUp(c, "tricks", buttonName(first + closest(flags, 0)));
    linkUp(c, "next", buttonName(first + MenuSelect::findClosestElement(flags, COLUMNS, 1, true)));
}

// Links each enabled button to the nearest enabled column in the other row, so both rows need at
// least one. If the bottom row has only columns 0 and 1, button-4 leads down to button-6.
void linkButtonRows(MenuNavigationContext& c, const bool* top, const bool* bottom)
{
    for (int k = 0; k < COLUMNS; ++k) {
        if (top[k])
            linkDown(c, buttonName(TOP_ROW + k), buttonName(BOTTOM_ROW + closest(bottom, k)));
        if (bottom[k])
            linkUp(c, buttonName(BOTTOM_ROW + k), buttonName(closest(top, k)));
    }
}
}  // namespace

MenuSelect::MenuSelect()
    : m_backButton(nullptr), m_tricksButton(nullptr), m_nextTrackButton(nullptr), m_pagerHintPlayStation(nullptr),
      m_pagerHintXbox(nullptr), m_carousel(nullptr), m_navigationContext(this)
{
    for (StagePage*& page : m_pages)
        page = nullptr;
}

// Searches down and up from the start, which counts as distance 0 if set, and returns the nearer
// hit or -1 if no flag is set. With flags 1, 0, 0, 1, 0 and start 2 the hits are 0 and 3, at
// distances 2 and 1, so 3 wins. A start outside the range is moved to the nearest end and finds
// flags on one side only.
int MenuSelect::findClosestElement(const bool* flags, int count, int from, bool preferHigher)
{
    int down = -1;
    for (int n = from < count ? from : count - 1; n >= 0; --n)
        if (flags[n]) {
            down = n;
            break;
        }
    int up = -1;
    for (int n = from < 0 ? 0 : from; n < count; ++n)
        if (flags[n]) {
            up = n;
            break;
        }
    if (down < 0)
        return up;
    if (up < 0)
        return down;
    const int downDistance = from - down;
    const int upDistance = up - from;
    if (upDistance < downDistance || (upDistance == downDistance && preferHigher))
        return up;
    return down;
}

// Null while the screen is not built, or if the carousel's item is not a StagePage.
StagePage* MenuSelect::currentPage() const
{
    return m_carousel ? dynamic_cast<StagePage*>(m_carousel->getItem(m_carousel->getCurrentIndex())) : nullptr;
}

void MenuSelect::onActivate()
{
    // The remembered focus names are not cleared on leaving, so they carry over to the next
    // activation.
    m_focusNames.resize(STAGES);
    const Zx::Renderer* renderer = Zx::Renderer::instance();
    m_root = Element(0.0f, 0.0f, renderer ? renderer->getResolutionWidth() : 960.0f,
                     renderer ? renderer->getResolutionHeight() : 544.0f);

    DataRecording* record = DataRecording::instance();
    if (record)
        queueIntro(Lang::POPUP_CAREER_INTRO, record->m_helpShown[1]);

    m_backButton = insertBackButton(m_root);
    m_tricksButton = insertFooterButton(&m_root, 113, 170.0f, 465.0f, menuText(31), Zx::InputManager::BUTTON_TRIANGLE);
    m_nextTrackButton =
        insertFooterButton(&m_root, 114, 345.0f, 465.0f, menuText(118), Zx::InputManager::BUTTON_NEXT_TRACK);
    sortFooterButtons(m_backButton, m_tricksButton, m_nextTrackButton, nullptr);

    // Both hints sit at the same position; onUpdate shows at most one of them, depending on the
    // gamepad.
    m_pagerHintPlayStation = insertPagerHint(&m_root, 630.0f, 461.0f, 123, 131, 132);
    m_pagerHintXbox = insertPagerHint(&m_root, 630.0f, 461.0f, 124, 133, 134);

    m_carousel = new Carousel(170.0f, 35.0f, 620.0f, 400.0f, 80.0f, this);
    m_root.addChild(m_carousel, 1, 1);
    for (int i = 0; i < STAGES; ++i) {
        m_pages[i] = new StagePage(0.0f, 0.0f, i, this);
        m_carousel->addItem(m_pages[i], 1);
    }
    m_root.onForceUpdate();

    LevelPlayed* played = LevelPlayed::instance();
    int level = played ? (int)played->getCurrentLevel() : 0;
    // Without a chosen level the screen opens on stage 0.
    if (level < 1)
        level = 0;
    const int stage = played && level > 0 ? played->getStageIndex(-1) : 0;
    const StagePage::Tab tab = record && !record->m_isCareerRun ? StagePage::TAB_SPOTS : StagePage::TAB_LEVELS;
    // Undoes the numbering of onLevelButtonClicked: level 23 gives index 2.
    const int focusIndex = (level - 1) % 10;

    m_background.onLoad((unsigned)stage);
    m_carousel->skipTo(stage);
    m_pages[0]->setTab(tab, true);
    // The map depends on both the page on show and its tab, so it is built after both are set. The
    // focus comes after it because the rebuild resets the context and picks a focus of its own.
    rebuildNavigation(currentPage());
    m_navigationContext.setCurrentElement(buttonName(focusIndex));
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->activateContext(&m_navigationContext);
}

// Drops the old map, adds a mouse area for each page and then the controls of the given page. A
// null page leaves just the areas.
void MenuSelect::rebuildNavigation(StagePage* page)
{
    MenuNavigationContext& c = m_navigationContext;
    c.reset();
    for (int i = 0; i < STAGES; ++i) {
        StagePage* p = m_pages[i];
        if (!p)
            continue;
        float x = p->m_x, y = p->m_y;
        p->getAlignedPos(x, y);
        const std::string name = "stage-" + std::to_string(i);
        c.addElement(name.c_str(), NAV_AREA, p, ZxRect(x + p->m_originX, y + p->m_originY, p->m_width, p->m_height));
    }
    if (!page)
        return;
    Button** buttons = page->getVisibleButtons();

    // These two names are the exits at the left and right ends of the rows, and onMenuCallback
    // compares against the same strings.
    c.addCallback("next-stage", nullptr, nullptr);
    c.addCallback("prev-stage", nullptr, nullptr);
    c.addButton("back", m_backButton, 1);
    c.addButton("tricks", m_tricksButton, 1);
    c.addButton("next", m_nextTrackButton, 1);
    c.setupHorizontalGroup("back", "tricks", "next", nullptr);

    // A page without visible buttons has its lock as the only target between the two exits, so the
    // player can still move on to the neighbouring stages or down to the footer.
    if (!buttons) {
        c.addButton("lock", page->getLockButton(), 1);
        c.setupHorizontalGroup("prev-stage", "lock", "next-stage", nullptr);
        linkDown(c, "lock", "next");
        for (const char* footer : {"back", "tricks", "next"})
            linkUp(c, footer, "lock");
        return;
    }

    Row top, bottom;
    scanButtons(buttons, top, bottom);
    c.addButton("career", page->getLevelsTabButton(), 0);
    c.addButton("spots", page->getSpotsTabButton(), 0);
    c.setupHorizontalGroup("career", "spots", nullptr);
    for (int k = 0; k < StagePage::BUTTONS; ++k)
        if (buttons[k]->m_state != Button::STATE_DISABLED)
            c.addButton(buttonName(k).c_str(), buttons[k], 1);
    for (Row* row : {&top, &bottom}) {
        if (row->empty())
            continue;
        // The ends are the first and last enabled buttons, not fixed columns. With 0, 1 and 3
        // enabled, 0 leads left to the previous stage, 3 leads right to the next one, and 1 and 3
        // become neighbours.
        linkLeft(c, row->names.front(), "prev-stage");
        linkRight(c, row->names.back(), "next-stage");
        c.setupHorizontalGroup(row->names);
    }

    // The link helpers need a row with an enabled button, so empty rows are sorted out first. With
    // none at all, tabs and footer link directly to each other; with one row, it connects to both;
    // with two, the tabs meet the top row and the footer meets the bottom one.
    if (top.empty() && bottom.empty()) {
        linkDown(c, "career", "next");
        linkDown(c, "spots", "next");
        for (const char* footer : {"back", "tricks", "next"})
            linkUp(c, footer, "career");
        c.setCurrentElement("career");
    } else if (top.empty()) {
        linkTabButtonsToButtonRow(c, BOTTOM_ROW, bottom.enabled);
        linkFooterToButtonRow(c, BOTTOM_ROW, bottom.enabled);
        c.setCurrentElement(bottom.names.front());
    } else if (bottom.empty()) {
        linkTabButtonsToButtonRow(c, TOP_ROW, top.enabled);
        linkFooterToButtonRow(c, TOP_ROW, top.enabled);
        c.setCurrentElement(top.names.front());
    } else {
        linkTabButtonsToButtonRow(c, TOP_ROW, top.enabled);
        linkButtonRows(c, top.enabled, bottom.enabled);
        linkFooterToButtonRow(c, BOTTOM_ROW, bottom.enabled);
        c.setCurrentElement(top.names.front());
    }
}

void MenuSelect::onMenuCallback(const std::string& name)
{
    if (!m_carousel)
        return;
    const int current = m_carousel->getCurrentIndex();
    int target = -1;
    int column = 0;
    // Focus enters the new page on the side it comes from: column 0 when moving forward, column 4
    // when moving back. At the first or last stage the target stays -1 and nothing happens.
    if (name == "next-stage" && current < STAGES - 1) {
        target = current + 1;
        column = 0;
    } else if (name == "prev-stage" && current > 0) {
        target = current - 1;
        column = COLUMNS - 1;
    }
    if (target < 0)
        return;

    // A highlighted element that is not a level button, such as the lock, counts as button 0 and
    // so aims for the top row.
    int n = buttonIndexOf(m_navigationContext.getHighlightedElementName());
    if (n < 0)
        n = 0;
    StagePage* page = m_pages[target];
    if (page && page->getIsUnlocked()) {
        Row top, bottom;
        scanButtons(page->getVisibleButtons(), top, bottom);
        const int inTop = closest(top.enabled, column);
        const int inBottom = closest(bottom.enabled, column);
        int k = -1;
        // Stays in the same row if it has an enabled button, otherwise takes the other one. Moving
        // forward from button-9 to a page whose bottom row has only column 1 enabled gives 5 + 1,
        // so button-6.
        if (n < COLUMNS)
            k = inTop >= 0 ? inTop : (inBottom >= 0 ? BOTTOM_ROW + inBottom : -1);
        else
            k = inBottom >= 0 ? BOTTOM_ROW + inBottom : inTop;
        // Stored before scrolling, because onItemSwitched reads this name for the new page.
        // Without an enabled button the earlier name stays.
        if (k >= 0)
            m_focusNames[target] = buttonName(k);
    }
    if (name == "next-stage")
        m_carousel->scrollRight();
    else
        m_carousel->scrollLeft();
}

void MenuSelect::onItemSwitched(Carousel* carousel, int previousIndex)
{
    // The old page's focus has to be saved before rebuildNavigation resets the context. This is
    // what returns the player to the same button after paging back with the triggers.
    const std::string& focused = m_navigationContext.getHighlightedElementName();
    if (!focused.empty() && previousIndex >= 0 && previousIndex < STAGES)
        m_focusNames[previousIndex] = focused;
    const int current = carousel->getCurrentIndex();
    m_background.onLoad((unsigned)current);
    StagePage* page = currentPage();
    rebuildNavigation(page);
    if (page && page->getIsUnlocked())
        m_navigationContext.setCurrentElement(m_focusNames[current]);
    else
        m_navigationContext.setCurrentElement("lock");
}

// The two tabs show different buttons, so the map is rebuilt, and focus then goes back to the tab
// just chosen instead of the rebuild's default.
void MenuSelect::onTabSwitched(StagePage* page)
{
    rebuildNavigation(page);
    const bool spots = page->getTab() == StagePage::TAB_SPOTS;
    m_navigationContext.setCurrentElement(spots ? "spots" : "career");
    if (spots)
        if (DataRecording* record = DataRecording::instance())
            queueIntro(Lang::POPUP_SPOTS_INTRO, record->m_helpShown[2]);
    // Keeps the pages on the same tab, so paging to another stage does not change between levels
    // and spots.
    for (StagePage* other : m_pages)
        if (other && other != page && other->getTab() != page->getTab())
            other->setTab(page->getTab(), false);
}

void MenuSelect::onButtonClicked(const std::string& name)
{
    if (name == "back") {
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
    if (name == "tricks") {
        MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
        return;
    }
    // This is the next music track; the next stage goes through onMenuCallback under the name
    // "next-stage".
    if (name == "next") {
        if (GA_SoundSystem* sound = GA_SoundSystem::instance())
            sound->nextTrack();
        return;
    }
    const int n = buttonIndexOf(name);
    // Names without a button index, such as "career" or "lock", give -1 and do nothing here.
    if (n >= 0)
        onLevelButtonClicked(currentPage(), n);
}

void MenuSelect::onLevelButtonClicked(StagePage* page, int index)
{
    if (!page)
        return;
    const bool levels = page->getTab() == StagePage::TAB_LEVELS;
    // The run kind and level are stored before the switch, since setActiveMenuId activates the new
    // screen at once. onActivate later reads the same values to reopen on the matching tab and
    // stage.
    if (DataRecording* record = DataRecording::instance()) {
        record->m_isCareerRun = levels ? 1 : 0;
        record->m_isSpotRun = levels ? 0 : 1;
    }
    const int stage = page->getStageIndex();
    if (LevelPlayed* played = LevelPlayed::instance()) {
        // Levels count from 1, ten to a stage: stage 2 with index 4 is level 25.
        played->setCurrentLevel((unsigned)(stage * 10 + index + 1));
        played->setLevelTheme((unsigned)stage);
    }
    MenuManager::setActiveMenuId(levels ? MenuManager::MENU_LEVEL : MenuManager::MENU_SPOT, 1);
}

void MenuSelect::onUpdate()
{
    m_root.onForceUpdate();

    const int pad = Zx::InputManager::instance() ? Zx::InputManager::instance()->getGamepadStatus() : 0;
    m_pagerHintPlayStation->show(pad == 1);
    m_pagerHintXbox->show(pad == 2);
    if (pad == 1 || pad == 2) {
        // Needs no null check, as pad can be 1 or 2 only if the input manager exists.
        const Zx::InputManager* input = Zx::InputManager::instance();
        if (input->isButtonPressed(Zx::InputManager::BUTTON_L_TRIGGER))
            m_carousel->scrollLeft();
        else if (input->isButtonPressed(Zx::InputManager::BUTTON_R_TRIGGER))
            m_carousel->scrollRight();
    }

    // Only a neighbour peeking in at a side lights up under the mouse.
    StagePage* current = currentPage();
    for (StagePage* page : m_pages)
        page->showHighlighting(false);
    // The areas were registered with the page as their object, so comparing addresses identifies
    // the page. The current page is left out.
    if (const MenuNavigationElement* under = m_navigationContext.getElementUnderMouse())
        for (StagePage* page : m_pages)
            if (under->m_pObject == page && page != current)
                page->showHighlighting(true);

    // Kept last: a click that leaves this screen sets the page and carousel pointers used above to
    // null.
    m_navigationContext.onUpdate();
}

void MenuSelect::onRender()
{
    m_background.onRender();
    m_root.onRender();
    m_navigationContext.onRender();
}

void MenuSelect::onDeactivate()
{
    m_background.onCleanup();
    m_root.onCleanUp();
    // These point to elements created with new for the tree just cleaned up. A null carousel also
    // makes currentPage and onMenuCallback do nothing until the next activation.
    m_backButton = m_tricksButton = m_nextTrackButton = nullptr;
    m_pagerHintPlayStation = m_pagerHintXbox = nullptr;
    m_carousel = nullptr;
    for (StagePage*& page : m_pages)
        page = nullptr;
    if (MenuNavigationManager* manager = MenuNavigationManager::instance())
        manager->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
