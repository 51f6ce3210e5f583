// A stage page: built once from the progress when the stage select opens;
// the page polls its own two tab buttons.

#include "StagePage.h"

#include "MenuTools.h"
#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/TextElement.h"
#include "zx/common.h"

namespace MyPsVitaGame {

namespace {
// Builds one stage's page from the saved progress and switches between its two sets of ten
// buttons. The constructor decides once whether the stage is open and builds either the full page
// or the lock; later progress does not alter a page already built. On a locked page the tab
// buttons, containers and button arrays stay null, which is why setTab, getVisibleButtons and
// onUpdate test m_isUnlocked first. A fired tab button leads to setTab, which shows one set, hides
// the other and tells the delegate.
const float PAGE_W = 620.0f;
const float PAGE_H = 400.0f;
const unsigned FRAME_SHEET = 10;
const unsigned LEVEL_CLICK_VOICE = 214;

struct Rule {
    float x, y, w;
};
// Each pair leaves a gap centred on x = 310, where the section headings are placed: the upper
// rules end at 250 and resume at 370, the lower ones end at 279 and resume at 341.
const Rule kRules[] = {{20.0f, 85.0f, 230.0f}, {370.0f, 85.0f, 230.0f}, {20.0f, 245.0f, 259.0f}, {341.0f, 245.0f, 259.0f}};

ImageElement* padlock(float x, float y, int align)
{
    return new ImageElement(x, y, 48.0f, 54.0f, align, sheetImage(23, 0));
}

// Level numbers start at 1: stage 0 covers 1 to 10, and stage 2 with i = 3 gives 24. The result
// indexes the record's arrays directly.
int levelOf(int stage, int i) { return stage * 10 + i + 1; }
}  // namespace

StagePage::StagePage(float x, float y, int stageIndex, IStagePageDelegate* delegate)
    : Element(x, y, PAGE_W, PAGE_H), m_highlight(nullptr), m_levelsTabButton(nullptr), m_spotsTabButton(nullptr),
      m_lockButton(nullptr), m_levelsContainer(nullptr), m_spotsContainer(nullptr), m_tab(TAB_LEVELS),
      m_isUnlocked(false), m_delegate(delegate), m_stageIndex(stageIndex)
{
    // A locked page never fills these arrays, so getLevelButton and getSpotButton return null
    // there.
    for (int i = 0; i < BUTTONS; ++i)
        m_levelButtons[i] = m_spotButtons[i] = nullptr;
    const DataRecording* record = DataRecording::instance();
    const int first = levelOf(stageIndex, 0);
    // The first stage is open even without a record. Any other stage opens with its first level,
    // for example level 21 for stage 2, and the range test comes before the array is read.
    m_isUnlocked = stageIndex == 0 || ConfigManager::unlockAll() ||
                   (record && first < DataRecording::LEVELS && record->m_levelUnlocked[first]);

    m_highlight = new ImageElement(0.0f, 0.0f, PAGE_W, PAGE_H, sheetImage(FRAME_SHEET, 4));
    m_highlight->hide();
    addChild(m_highlight, 1, 1);
    addChild(new ImageElement(0.0f, 0.0f, PAGE_W, PAGE_H, sheetImage(FRAME_SHEET, 25)), 1, 1);
    if (m_isUnlocked)
        buildUnlocked();
    else
        buildLocked();
}

StagePage::~StagePage() {}

void StagePage::buildUnlocked()
{
    m_levelsTabButton = insertTabButton(this, 385.0f, 5.0f, menuText(11));
    m_spotsTabButton = insertTabButton(this, 485.0f, 5.0f, menuText(12));
    for (const Rule& r : kRules)
        addChild(new ImageElement(r.x, r.y, r.w, 1.0f, sheetImage(FRAME_SHEET, 1)), 1, 1);
    // The stage index doubles as the text id of the stage name.
    addChild(new TextElement(menuText(m_stageIndex), Zx::F::fs(50, (Zx::F::Aln)17, 0), 20.0f, 10.0f, 0, 0), 1, 1);
    addChild(new TextElement(menuText(13), Zx::F::fs(24, (Zx::F::Aln)68, 0), 310.0f, 85.0f, 0, 0), 1, 1);
    addChild(new TextElement(menuText(14), Zx::F::fs(24, (Zx::F::Aln)68, 0), 310.0f, 245.0f, 0, 0), 1, 1);
    m_levelsContainer = new Element(20.0f, 100.0f);
    addChild(m_levelsContainer, 1, 1);
    m_spotsContainer = new Element(20.0f, 100.0f);
    addChild(m_spotsContainer, 1, 1);

    // Two rows of five, relative to the container at (20, 100). Button 7 is in column 2 of row 1,
    // at (240, 160), which is (260, 260) on the page.
    for (int i = 0; i < BUTTONS; ++i) {
        const float x = (float)(i % 5) * 120.0f;
        const float y = i < 5 ? 0.0f : 160.0f;
        const int row = i > 4 ? 1 : 0;
        m_levelButtons[i] = insertLevelButton(m_levelsContainer, x, y, i % 5, row);
        // Only the very first level is forced open, so there is something to play even without a
        // record.
        decorateLevelButton(m_levelButtons[i], levelOf(m_stageIndex, i), m_stageIndex == 0 && i == 0);
    }
    for (int i = 0; i < BUTTONS; ++i) {
        const float x = (float)(i % 5) * 120.0f;
        const float y = i < 5 ? 0.0f : 160.0f;
        const int row = i > 4 ? 1 : 0;
        m_spotButtons[i] = insertLevelButton(m_spotsContainer, x, y, i % 5, row);
        decorateSpotButton(m_spotButtons[i], levelOf(m_stageIndex, i));
    }
    // Must stay last, because setTab touches both containers, both tab buttons and all twenty
    // buttons. It also calls the delegate while the page is still being constructed, before the
    // creator has its pointer.
    setTab(TAB_LEVELS, true);
}

void StagePage::buildLocked()
{
    addChild(new TextElement(menuText(m_stageIndex), Zx::F::fs(100, (Zx::F::Aln)68, 7), 310.0f, 160.0f, 0, 0), 1, 1);
    m_lockButton = new Button(230.0f, 220.0f, 200.0f, 54.0f, getSpritesheet(120), 0u);
    // Every state gets its own padlock and text, since the button takes ownership of each element.
    for (int state = 0; state <= Button::STATE_PRESSED; ++state) {
        const int colour = state == Button::STATE_FOCUSED || state == Button::STATE_PRESSED ? 1 : 0;
        applyOwnedElement(m_lockButton, state, padlock(0.0f, 0.0f, 17));
        applyOwnedElement(m_lockButton, state,
                          new TextElement(menuText(66), Zx::F::fs(26, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)colour),
                                          52.0f, 26.0f, 0, 0));
    }
    addChild(m_lockButton, 1, 1);
}

Button* StagePage::insertLevelButton(Element* parent, float x, float y, int column, int row)
{
    // The row picks the button sheet and the column picks the extra sprite, 28 to 32.
    Button* button = new Button(x, y, 100.0f, 100.0f, getSpritesheet(row == 0 ? 13 : 14), LEVEL_CLICK_VOICE);
    button->applySprite(getSpritesheet(28 + column));
    parent->addChild(button, 1, 1);
    return button;
}

void StagePage::decorateLevelButton(Button* button, int level, bool alwaysOpen)
{
    const DataRecording* record = DataRecording::instance();
    const bool unlocked = alwaysOpen || ConfigManager::unlockAll() || (record && record->m_levelUnlocked[level]);
    // A locked level is disabled and returns early, so it shows no completion sprite or challenge
    // marks.
    if (!unlocked) {
        button->m_state = Button::STATE_DISABLED;
        button->addChild(padlock(52.0f, 72.0f, 0x14), 1, 1);
        return;
    }
    // This result outranks plain completion, so only one of the two sprites is applied.
    if (record && record->m_levelBeatenRad[level])
        button->applySprite(getSpritesheet(89));
    else if (record && record->m_levelCompleted[level])
        button->applySprite(getSpritesheet(19));
    const int done = record ? record->m_challengesCompleted[level] : 0;
    // The first marks up to the completed count use image 1. With 2 completed, those at x = 6 and
    // 26 are filled and the rest use image 0.
    for (int k = 0; k < DataRecording::CHALLENGES; ++k)
        button->addChild(new ImageElement(20.0f * (float)k + 6.0f, 104.0f, 16.0f, 16.0f, sheetImage(21, k < done ? 1 : 0)),
                         1, 1);
}

void StagePage::decorateSpotButton(Button* button, int level)
{
    const DataRecording* record = DataRecording::instance();
    // Unlike levels, spots open only through the record: unlockAll has no effect here, and without
    // a record every spot is locked.
    if (!record || !record->m_spotUnlocked[level]) {
        button->m_state = Button::STATE_DISABLED;
        button->addChild(padlock(52.0f, 72.0f, 0x14), 1, 1);
        return;
    }
    // Spot ranks are read 50 places after the level number, so level 1 uses entry 51.
    if (record->m_ownRank[level + 50] == 1)
        button->applySprite(getSpritesheet(46));
    // A best score of 0 counts as no score, and no text is added.
    if (record->m_bestSpotScore[level] != 0) {
        TextElement* score = new TextElement(nullptr, Zx::F::fs(12, (Zx::F::Aln)0x14, 2), 52.0f, 104.0f, 0, 0);
        score->setPersistentText(formatWithCommas(record->m_bestSpotScore[level]).c_str());
        button->addChild(score, 1, 1);
    }
}

Button** StagePage::getVisibleButtons()
{
    if (!m_isUnlocked)
        return nullptr;
    // Returns the page's own array, not a copy, and null while locked, so callers must test it
    // before indexing.
    return m_tab == TAB_SPOTS ? m_spotButtons : m_levelButtons;
}

void StagePage::showButtons(Button** buttons, bool visible)
{
    for (int i = 0; i < BUTTONS; ++i)
        buttons[i]->show(visible);
}

void StagePage::setTab(Tab tab, bool notify)
{
    if (!m_isUnlocked)
        return;
    m_tab = tab;
    const bool spots = tab == TAB_SPOTS;
    // The tab on show is the disabled one.
    m_spotsContainer->show(spots);
    showButtons(m_spotButtons, spots);
    // Disabling the current tab's button marks it as selected, while the other returns to the up
    // state and can be pressed.
    m_spotsTabButton->m_state = spots ? Button::STATE_DISABLED : Button::STATE_UP;
    m_levelsContainer->show(!spots);
    showButtons(m_levelButtons, !spots);
    m_levelsTabButton->m_state = spots ? Button::STATE_UP : Button::STATE_DISABLED;
    if (notify)
        notifyTabSwitched();
}

void StagePage::notifyTabSwitched()
{
    if (m_delegate)
        m_delegate->onTabSwitched(this);
}

void StagePage::showHighlighting(bool on)
{
    m_highlight->show(on);
}

void StagePage::onUpdate()
{
    // The children update before their tab buttons are polled. If both had fired, the spots tab
    // would win because it is handled last.
    Element::onUpdate();
    if (!m_isUnlocked)
        return;
    if (takeFired(m_levelsTabButton))
        setTab(TAB_LEVELS, true);
    if (takeFired(m_spotsTabButton))
        setTab(TAB_SPOTS, true);
}

}  // namespace MyPsVitaGame
