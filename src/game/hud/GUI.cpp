// The in-game interface's lifetime, its one-time build with every position,
// size, picture and text style, its drawing order and its re-texting after a
// language change. What a run does to the tree is in GUI_Run and GUI_Pause.

#include "GUI.h"

#include <cstdio>
#include <cstring>

#include "DailyGrindGUI.h"
#include "HudText.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "ui/GUITools.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"
#include "zx/singleton.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

using HudText::style;

// This stays null until initialize() succeeds and is null again after shutdown(), so callers of
// instance() have to be ready for a null result outside that span.
GUI* GUI::s_pInstance = nullptr;

const float GUI::TWEEN_CHALLENGES_DURATION = 0.4f;
const float GUI::TWEEN_TRICK_ON_DURATION = 0.2f;
const float GUI::TWEEN_TRICK_OFF_DURATION = 0.2f;
// This is the wait before a row leaves, not part of the slide: with TWEEN_TRICK_OFF_DURATION the
// exit ends 3.0 + 0.2 = 3.2 seconds after it is started.
const float GUI::TWEEN_TRICK_OFF_DELAY = 3.0f;
// The landing grade is the index, so it must stay within 0 to 5. Grades 3, 4 and 5 share colour 3.
const int GUI::m_landingColors[6] = {0, 5, 4, 3, 3, 3};

namespace {

const unsigned NO_HOTKEY = Zx::InputManager::BUTTON_NONE;

// The footer row in build order: member, caption, icon sheet, x, hotkey.
struct FooterEntry {
    // A pointer to member lets one loop fill nine different fields of GUI. It can name them from
    // outside the class only because the footer pointers are public.
    Button* GUI::*member;
    int caption;
    unsigned iconSheet;
    float x;
    unsigned hotkey;
};

// Start, practice, resume and main all sit at x 35, and the two back buttons both sit at 190. They
// are alternatives for one slot, so a phase should show one of each group. Resume, main and both
// back buttons also share the circle hotkey.
const FooterEntry FOOTER_ROW[] = {
    {&GUI::m_pFooterPractice, 30, 115, 35.0f, NO_HOTKEY},
    {&GUI::m_pFooterResume, 70, 115, 35.0f, Zx::InputManager::BUTTON_CIRCLE},
    {&GUI::m_pFooterStart, 57, 115, 35.0f, NO_HOTKEY},
    {&GUI::m_pFooterBack, 117, 52, 190.0f, Zx::InputManager::BUTTON_CIRCLE},
    {&GUI::m_pFooterBackLevel, 117, 52, 190.0f, Zx::InputManager::BUTTON_CIRCLE},
    {&GUI::m_pFooterLeaderboard, 120, 117, 315.0f, Zx::InputManager::BUTTON_SQUARE},
    {&GUI::m_pFooterTricks, 121, 113, 505.0f, Zx::InputManager::BUTTON_TRIANGLE},
    {&GUI::m_pFooterNextTrack, 118, 114, 690.0f, Zx::InputManager::BUTTON_NEXT_TRACK},
    {&GUI::m_pFooterMain, 122, 116, 35.0f, Zx::InputManager::BUTTON_CIRCLE},
};

const float FOOTER_Y = 465.0f;

Element::Image sprite(unsigned sheet, unsigned frame)
{
    return Element::Image(getSpritesheet(sheet), frame);
}

// A button on a base sheet with an icon sheet layered over its state pictures.
Button iconButton(float x, float y, float w, float h, unsigned base, unsigned icon, unsigned voice)
{
    // The button is returned by value and assigned to a member. Callers add captions after that
    // assignment, so that the children hang on the member that is drawn and not on this local
    // object.
    Button b(x, y, w, h, getSpritesheet(base), voice);
    b.applySprite(getSpritesheet(icon));
    return b;
}

void pillStyle(TextElement& text, Element::Image* image)
{
    text.setBackground(image, TextElement::BACKGROUND_PILL);
    text.setPadding(5, 0);
}

}  // namespace

GUI::GUI()
    : m_isPaused(0), m_isEndScreenShown(0), m_nextLevelWasUnlocked(0), m_proLevelWasUnlocked(0), m_isGrindLocked(0),
      m_tickerRow(0), m_gameMode(0), m_isTutorial(0), m_isEndless(0), m_isCareer(0), m_isSpots(0),
      m_isDailyGrind(0), m_allChallengesWereComplete(0), m_isBannerFlickerStarted(0), m_isNewBest(0), m_rank(0),
      m_bestScore(0), m_bestBlinkCount(0), m_bestBlinkDelay(0), m_canvasWidth(960.0f), m_canvasHeight(544.0f),
      m_isSfxPreviewPending(0), m_sliderOffsetX(0), m_pFooterBack(nullptr), m_pFooterBackLevel(nullptr),
      m_pFooterPractice(nullptr), m_pFooterTricks(nullptr), m_pFooterNextTrack(nullptr),
      m_pFooterLeaderboard(nullptr), m_pFooterMain(nullptr), m_pFooterStart(nullptr), m_pFooterResume(nullptr),
      m_navigation(nullptr), m_pDataRecording(DataRecording::instance()), m_pLevelPlayed(LevelPlayed::instance()),
      m_pGameData(GameData::instance()), m_pRenderer(Zx::Renderer::instance()), m_pLang(Lang::instance()),
      m_isSfxPreviewRunning(0)
{
    // The texts read these buffers by pointer, so each must hold a terminated string before
    // initializeInternal() binds and measures it. Zeroing makes them all empty strings.
    memset(m_stanceText, 0, sizeof(m_stanceText));
    memset(m_scoreShownText, 0, sizeof(m_scoreShownText));
    memset(m_scoreValueText, 0, sizeof(m_scoreValueText));
    memset(m_bestScoreValueText, 0, sizeof(m_bestScoreValueText));
    memset(m_comboScoreValueText, 0, sizeof(m_comboScoreValueText));
    memset(m_distanceValueText, 0, sizeof(m_distanceValueText));
    memset(m_multiplierValueText, 0, sizeof(m_multiplierValueText));
    memset(m_rankValueText, 0, sizeof(m_rankValueText));
    memset(m_leaderScoreValueText, 0, sizeof(m_leaderScoreValueText));
    memset(m_levelNumberValueText, 0, sizeof(m_levelNumberValueText));
    memset(m_bestComboValueText, 0, sizeof(m_bestComboValueText));
    memset(m_bestComboGradeValueText, 0, sizeof(m_bestComboGradeValueText));
    memset(m_bestComboLengthValueText, 0, sizeof(m_bestComboLengthValueText));
    // The size covers both rows of the two-dimensional array, 2 x 35 = 70 bytes.
    memset(m_tickerValueText, 0, sizeof(m_tickerValueText));
}

GUI::~GUI() {}

int GUI::initialize()
{
    // The constructor and initializeInternal() are private, so the lambda and the member pointer
    // are formed here, inside the class, and handed to the helper. The result is reduced to 1 for
    // success and 0 for failure.
    return Zx::createSingleton(s_pInstance, [] { return new GUI(); }, &GUI::initializeInternal, &GUI::shutdown) ? 1
                                                                                                                 : 0;
}

void GUI::shutdown()
{
    // Without an instance there is nothing to undo, which also makes a second call do nothing.
    if (!s_pInstance)
        return;
    // The tree is taken apart while the whole object still exists, because the roots refer to
    // elements that are themselves members of this object. Clearing the pointer last makes
    // instance() report null from then on.
    s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

void GUI::shutdownInternal()
{
    // Owned children of every root of the tree.
    Element* roots[] = {&m_footer, &m_scoreText, &m_bestScoreText, &m_distanceText, &m_multiplierBox,
                        &m_tickerRows[0], &m_tickerRows[1], &m_challengeBanner, &m_levelPanel, &m_spotStartPanel,
                        &m_restartHintKeys, &m_endScreen, &m_pauseOverlay, &m_endScreenBackdrop,
                        &m_spareResetButton, &m_kingPanel, &m_completedChallengesList};
    // A new root that is given children made with new belongs in the array above, or its children
    // miss this step.
    for (Element* root : roots)
        root->onCleanUp();
}

unsigned GUI::currentLevel() const
{
    // The singleton is looked up on each call instead of using m_pLevelPlayed, so a level object
    // created after this one is still found. Level 0 is the answer when there is none.
    LevelPlayed* level = LevelPlayed::instance();
    return level ? level->getCurrentLevel() : 0;
}

void GUI::makeLabel(TextElement& label, int textId, int padX)
{
    // The whole element is replaced, not just its words, so text, style and position start afresh.
    // On a rebuild the parent's children are cleared first and the label is attached again
    // afterwards, as onSetLanguage() does. The padding is a parameter because the labels differ in
    // how much room they need.
    label = TextElement(HudText::text(textId), style(12, 2, 6), 0.0f, 0.0f, 0, 0);
    label.setBackground(&m_imgLabelTab, TextElement::BACKGROUND_TILES);
    label.setPadding(padX, 0);
}

// The order matters: sprite handles come first because later elements copy them or take their
// address, then the leaf texts, then the panels that collect them. Members are assigned before
// children are added to them. The value buffers are filled near the end, once the texts that show
// them exist.
int GUI::initializeInternal()
{
    const float W = m_pRenderer ? m_pRenderer->getCanvasWidth() : 960.0f;
    const float H = m_pRenderer ? m_pRenderer->getCanvasHeight() : 544.0f;
    m_canvasWidth = W;
    m_canvasHeight = H;
    // The constructor cached these singletons, but one may not have existed yet, so a null pointer
    // gets a second lookup here.
    if (!m_pDataRecording)
        m_pDataRecording = DataRecording::instance();
    if (!m_pLang)
        m_pLang = Lang::instance();

    m_imgPillDistance = sprite(8, 0);
    m_imgPillScore = sprite(8, 1);
    m_imgPillFlash = sprite(8, 3);
    m_imgPillBest = sprite(8, 4);
    m_imgLabelTab = sprite(9, 0);
    m_imgKingBadge = sprite(10, 7);
    m_imgRowOk = sprite(10, 13);
    m_imgRowSick = sprite(10, 16);
    m_imgRowPerfect = sprite(10, 19);
    m_imgBannerInner = sprite(10, 22);
    m_imgPanel = sprite(10, 25);
    m_imgRowSketchy = sprite(10, 28);
    m_imgTickOpen = sprite(22, 0);
    m_imgTickDone = sprite(22, 1);
    m_imgRowSloppy = sprite(36, 0);
    m_imgBadgeSloppy = sprite(37, 0);
    m_imgBadgeSketchy = sprite(41, 0);
    m_imgBadgeOk = sprite(41, 1);
    m_imgBadgeSick = sprite(41, 2);
    m_imgBadgePerfect = sprite(41, 3);
    m_imgLeaderIcon = sprite(59, 0);
    m_imgSliderKnob = sprite(67, 0);
    m_imgSliderKnobFocused = sprite(67, 1);
    m_imgSliderKnobDragged = sprite(67, 2);
    m_imgMusicIcon = sprite(68, 0);
    m_imgSfxIcon = sprite(69, 0);
    m_imgCrown = sprite(78, 1);

    // Both rows need their own background since the two can be on screen together. The 610 by 80
    // size matches the ticker rows built further down.
    for (ImageElement& background : m_tickerBackgrounds)
        background = ImageElement(0.0f, 0.0f, 610.0f, 80.0f, 17, m_imgRowPerfect);

    // Restart hints, top-left; the keyboard one shows the key bound to restart.
    m_restartHintKeys = ImageElement(0.0f, 0.0f, 150.0f, 70.0f, 17, sprite(132, 0));
    // The icon is looked up once, during the build, and is null when there is no game data. The
    // picture is therefore that of the key bound at this moment.
    Zx::Bitmap* restartKey = m_pGameData ? m_pGameData->getKeyIcon(Zx::InputManager::BUTTON_RESTART) : nullptr;
    // The second argument of addChild is 1 for elements made with new, which the parent then owns,
    // and 0 for members of GUI, which it must not delete. Mixing them up would leak the child or
    // free part of this object.
    m_restartHintKeys.addChild(new ImageElement(69.0f, 24.0f, 35.0f, 35.0f, 68, Element::Image(restartKey)), 1, 1);
    m_restartHintPad = ImageElement(0.0f, 0.0f, 150.0f, 70.0f, 17, sprite(130, 0));
    m_restartHintXbox = ImageElement(0.0f, 0.0f, 150.0f, 70.0f, 17, sprite(131, 0));

    // The arguments are target, start, end, duration and delay. The target is null because these
    // are templates. Here the distance text drops from y -50 to 10 in 0.4 seconds after a wait of
    // 1 second; -50 is also the height at which the text is built.
    m_tweenDistanceIn = Element::Tween(nullptr, -50.0f, 10.0f, 0.4f, 1.0f);
    // A row slides from the right edge to x 112, just past the 110 wide multiplier box, and the
    // next tween takes it back out. The 112 must agree with the x of m_tickerRows.
    m_tweenTrickIn = Element::Tween(nullptr, W, 112.0f, TWEEN_TRICK_ON_DURATION, 0.0f);
    m_tweenTrickOut = Element::Tween(nullptr, 112.0f, W, TWEEN_TRICK_OFF_DURATION, TWEEN_TRICK_OFF_DELAY);
    // The box is 110 wide, so x -110 puts it just beyond the left edge and 0 brings it fully into
    // view.
    m_tweenMultiplierIn = Element::Tween(nullptr, -110.0f, 0.0f, 0.1f, 0.1f);
    m_tweenMultiplierOut = Element::Tween(nullptr, 0.0f, -110.0f, 0.1f, 0.1f);

    // HUD: score and best score on the right, distance in the middle.
    m_bestScoreText = TextElement(m_bestScoreValueText, style(24, 2, 0), W - 10.0f, 10.0f, 0, 0);
    pillStyle(m_bestScoreText, &m_imgPillBest);
    // The score grows by digits during a run, so its pill follows the text. The distance text
    // below gets a set height and width instead.
    m_bestScoreText.setAutoSize(1);
    makeLabel(m_bestScoreLabel, 82, 6);
    m_bestScoreText.addChild(&m_bestScoreLabel, 0, 1);
    m_bestScoreText.hide();

    m_scoreText = TextElement(m_scoreValueText, style(24, 2, 0), W - 10.0f, 45.0f, 0, 0);
    pillStyle(m_scoreText, &m_imgPillScore);
    m_scoreText.setAutoSize(1);
    m_scoreText.setFont(getFont(0));
    makeLabel(m_scoreLabel, 78, 3);
    m_scoreText.addChild(&m_scoreLabel, 0, 1);
    m_scoreText.hide();

    m_distanceText = TextElement(m_distanceValueText, style(24, 2, 0), W / 2.0f + 20.0f, -50.0f, 0, 0);
    pillStyle(m_distanceText, &m_imgPillDistance);
    // The measured height is read back and set explicitly. The width has to wait until the buffer
    // holds "0m", at the end of the build.
    m_distanceText.setHeight(m_distanceText.getHeight());
    makeLabel(m_distanceLabel, 81, 6);
    m_distanceText.addChild(&m_distanceLabel, 0, 1);

    // Multiplier box and ticker rows along the bottom edge.
    m_multiplierText = TextElement(m_multiplierValueText, style(52, 68, 0), 55.0f, 40.0f, 0, 0);
    m_comboScoreText = TextElement(m_comboScoreValueText, style(52, 65, 0), 0.0f, 40.0f, 0, 0);
    m_landingBadge = ImageElement(1.0f, 0.0f, 108.0f, 80.0f, 1, m_imgBadgePerfect);
    m_landingBadge.hide();
    // Each row shows its own 35 byte buffer, so new trick text can be written for one row while
    // the other still displays the previous one.
    for (int i = 0; i < 2; ++i)
        m_tickerTexts[i] = TextElement(m_tickerValueText[i], style(52, 65, 0), 15.0f, 40.0f, 0, 0);

    // Challenge banner.
    m_bannerChallengeText = TextElement(nullptr, style(26, 65, 4), 45.0f, 22.0f, 0, 0);

    // Level panel texts.
    m_levelNumberText = TextElement(m_levelNumberValueText, style(32, 17, 1), 25.0f, 15.0f, 0, 0);
    m_stageNameText = TextElement(HudText::text(0), style(32, 17, 0), 25.0f, 15.0f, 0, 0);
    // The tips use the language's challenge size less seven, so a size of 24 gives 17.
    // onSetLanguage() repeats this formula and the two must stay the same.
    const unsigned tipSize = (unsigned)(HudText::size(Lang::SIZE_CHALLENGE) - 7);
    m_levelTipText1 = TextElement(nullptr, style(tipSize, 20, 0), 275.0f, 335.0f, 0, 0);
    m_levelTipText2 = TextElement(nullptr, style(tipSize, 20, 0), 275.0f, 357.0f, 0, 0);

    // Footer row over the whole screen, hidden until a phase shows it.
    m_footer = Element(0.0f, 0.0f, m_pRenderer ? m_pRenderer->getResolutionWidth() : 960.0f,
                       m_pRenderer ? m_pRenderer->getResolutionHeight() : 544.0f);
    // This has to precede the next line, since the footer pointers are null until the buttons have
    // been created.
    createFooterButtons();
    // The leaderboard button starts out usable only when the network status is 0; with any other
    // value it is built disabled.
    m_pFooterLeaderboard->m_state = NetworkManager::m_psnStatus == 0 ? Button::STATE_UP : Button::STATE_DISABLED;
    m_footer.onForceUpdate();
    m_footer.hide();

    m_endScreenBackdrop = Button(0.0f, 0.0f, W, H, getSpritesheet(10), 25, 0);

    m_multiplierBox = Element(-110.0f, H, 110.0f, 80.0f, 33);
    m_multiplierSpring = PhysicsElement(PhysicsElement::AXIS_NONE, 0.4f, 0.4f);
    m_multiplierSpring.setSnapTo(H, 0, PhysicsElement::AXIS_VERTICAL);
    // The number hangs below the spring, and the spring below the box. The tweens can move the box
    // sideways while the spring shifts only what it carries up and down.
    m_multiplierBox.addChild(&m_multiplierSpring, 0, 1);
    m_multiplierSpring.addChild(&m_multiplierText, 0, 1);
    for (Element& row : m_tickerRows)
        row = Element(112.0f, H, 610.0f, 80.0f, 33);

    // The banner starts at the right edge with no width, so it takes up no room until a challenge
    // gives it a size.
    m_challengeBanner = ImageElement(W, 412.0f, 0.0f, 50.0f, 1, m_imgRowSick);
    // The strip is inset by 3 on each side of the 50 high banner, which leaves 50 - 3 - 3 = 44 for
    // its height.
    m_challengeBannerStrip = ImageElement(3.0f, 3.0f, 0.0f, 44.0f, 1, m_imgBannerInner);
    m_challengeBannerTick = ImageElement(0.0f, 0.0f, 40.0f, 40.0f, 1, m_imgTickDone);
    m_bannerCompleteText = TextElement(HudText::text(65), style(26, 65, 0), 0.0f, 25.0f, 0, 0);
    m_bannerCompleteText.setBackground(&m_imgRowSick, TextElement::BACKGROUND_STRETCHED);
    m_bannerCompleteText.setPadding(10, 0);
    // The height is that of the banner. The width is measured from the current caption, which is
    // why a language change has to measure it again.
    m_bannerCompleteText.setDimensions(m_bannerCompleteText.getWidth(), 50.0f);
    m_challengeBanner.addChild(&m_challengeBannerStrip, 0, 1);
    m_challengeBannerStrip.addChild(&m_challengeBannerTick, 0, 1);
    m_challengeBannerStrip.addChild(&m_bannerChallengeText, 0, 1);
    m_challengeBanner.addChild(&m_bannerCompleteText, 0, 1);

    // Results-screen labels and panels.
    makeLabel(m_rankLabel, 77, 3);
    makeLabel(m_leaderLabel, 73, 3);
    makeLabel(m_timeLeftLabel, 74, 3);
    // This repeats the recipe of makeLabel() by hand because the label sits at 10, 10 and not at
    // the origin.
    m_completedChallengesLabel = TextElement(HudText::text(80), style(12, 2, 6), 10.0f, 10.0f, 0, 0);
    m_completedChallengesLabel.setBackground(&m_imgLabelTab, TextElement::BACKGROUND_TILES);
    m_completedChallengesLabel.setPadding(3, 0);

    m_levelPanel = ImageElement(40.0f, 40.0f, 550.0f, 400.0f, 17, m_imgPanel);

    m_bestComboPanel = Element(600.0f, 210.0f);
    // The grade text must exist before the next call, which attaches it but does not create it.
    // That is how the grade survives when the panel is rebuilt for a new language.
    m_bestComboGradeText = TextElement(m_bestComboGradeValueText, style(14, 65, 0), 10.0f, 10.0f, 0, 0);
    buildBestComboPanel(12);

    m_rankPanel = Element(550.0f, 210.0f);
    m_rankPanel.addChild(&m_rankLabel, 0, 1);
    m_rankPanel.addChild(new ImageElement(30.0f, 24.0f, 36.0f, 36.0f, 68, m_imgCrown), 1, 1);
    m_rankNumberText = TextElement(m_rankValueText, style(44, 1, 0), 60.0f, 0.0f, 0, 0);
    m_rankPanel.addChild(&m_rankNumberText, 0, 1);

    m_kingPanel = Element(0.0f, 0.0f, W, H);
    buildKingPanel();

    m_leaderPanel = Element(550.0f, 280.0f);
    m_leaderPanel.addChild(&m_leaderLabel, 0, 1);
    m_leaderScoreText = TextElement(m_leaderScoreValueText, style(44, 1, 0), 10.0f, -10.0f, 0, 0);
    m_leaderPanel.addChild(&m_leaderScoreText, 0, 1);
    m_leaderPanel.addChild(new ImageElement(17.0f, 47.0f, 14.0f, 14.0f, 68, m_imgLeaderIcon), 1, 1);
    m_leaderNameText = TextElement(nullptr, style(14, 1, 0), 30.0f, 40.0f, 0, 0);
    m_leaderPanel.addChild(&m_leaderNameText, 0, 1);

    m_timeLeftPanel = Element(550.0f, 350.0f);
    m_timeLeftPanel.addChild(&m_timeLeftLabel, 0, 1);
    m_timeLeftText = TextElement(nullptr, style(30, 1, 0), 10.0f, -4.0f, 0, 0);
    m_timeLeftPanel.addChild(&m_timeLeftText, 0, 1);

    // The list occupies the same position as the leader panel, so the two are meant for different
    // results screens.
    m_completedChallengesList = Element(550.0f, 280.0f);

    // Results and pause buttons; captions widen the buttons' hit areas.
    m_resetButton = iconButton(20.0f, 20.0f, 190.0f, 190.0f, 11, 24, GUI_CLICK_VOICE);
    m_nextButton = iconButton(20.0f, 230.0f, 85.0f, 85.0f, 137, 83, GUI_CLICK_VOICE);
    m_nextCaption1 = TextElement(HudText::text(39), style(24, 33, 0), 100.0f, 45.0f, 0, 0);
    m_nextCaption2 = TextElement(HudText::text(40), style(24, 33, 0), 100.0f, 80.0f, 0, 0);
    m_nextButton.addChild(&m_nextCaption1, 0, 1);
    m_nextButton.addChild(&m_nextCaption2, 0, 1);
    // The button is built disabled and has to be enabled before it can be used.
    m_nextButton.m_state = Button::STATE_DISABLED;
    m_levelButton = iconButton(20.0f, 330.0f, 85.0f, 85.0f, 137, 27, 215);
    m_levelCaption1 = TextElement(HudText::text(41), style(24, 33, 0), 100.0f, 45.0f, 0, 0);
    m_levelCaption2 = TextElement(HudText::text(42), style(24, 33, 0), 100.0f, 80.0f, 0, 0);
    m_levelButton.addChild(&m_levelCaption1, 0, 1);
    m_levelButton.addChild(&m_levelCaption2, 0, 1);
    m_finalButton = iconButton(20.0f, 224.0f, 85.0f, 85.0f, 137, 118, GUI_CLICK_VOICE);
    m_finalCaption1 = TextElement(HudText::text(123), style(27, 33, 0), 100.0f, 30.0f, 0, 0);
    m_finalCaption2 = TextElement(HudText::text(124), style(27, 33, 0), 100.0f, 60.0f, 0, 0);
    m_finalButton.addChild(&m_finalCaption1, 0, 1);
    m_finalButton.addChild(&m_finalCaption2, 0, 1);
    m_restartButton = iconButton(20.0f, 20.0f, 85.0f, 85.0f, 137, 84, GUI_CLICK_VOICE);
    m_mainButton = iconButton(20.0f, 224.0f, 85.0f, 85.0f, 137, 33, GUI_CLICK_VOICE);
    buildPauseCaptions();
    m_spareResetButton = iconButton(10.0f, 10.0f, 90.0f, 90.0f, 11, 24, GUI_CLICK_VOICE);
    m_spareResetButton.hide();

    m_endScreen = Element(0.0f, 0.0f);
    Element* endScreenChildren[] = {&m_bestComboPanel, &m_rankPanel,   &m_kingPanel,  &m_leaderPanel,
                                    &m_timeLeftPanel,  &m_completedChallengesList, &m_resetButton,
                                    &m_nextButton,     &m_levelButton, &m_finalButton};
    // All of these are members of GUI, hence the 0 for ownership.
    for (Element* child : endScreenChildren)
        m_endScreen.addChild(child, 0, 1);

    // Pause layer.
    m_pauseOverlay = ImageElement(0.0f, 0.0f, W, H, m_imgPanel);
    m_pauseSliders = Element(0.0f, 0.0f, W, H);
    m_pauseOverlay.addChild(&m_restartButton, 0, 1);
    // The level button is also a child of the results screen. Its state, position and captions are
    // shared, so a change made for one screen shows on the other.
    m_pauseOverlay.addChild(&m_levelButton, 0, 1);
    m_pauseOverlay.addChild(&m_mainButton, 0, 1);
    m_pauseOverlay.addChild(&m_pauseSliders, 0, 1);
    addPauseSliders();

    snprintf(m_distanceValueText, sizeof(m_distanceValueText), "0m");
    snprintf(m_bestScoreValueText, sizeof(m_bestScoreValueText), "0");
    snprintf(m_scoreValueText, sizeof(m_scoreValueText), "0");
    snprintf(m_scoreShownText, sizeof(m_scoreShownText), "0");
    snprintf(m_bestComboValueText, sizeof(m_bestComboValueText), "0");
    // The buffer holds 14 bytes and the terminator. A word of up to 11 bytes fits with " X0";
    // snprintf cuts off anything longer instead of writing past the end.
    snprintf(m_bestComboLengthValueText, sizeof(m_bestComboLengthValueText), "%s X0", HudText::text(59));
    // The width is taken only now because the buffer was empty when the text was built, and an
    // empty string would have given the wrong measure.
    m_distanceText.setWidth(m_distanceText.getWidth());

    m_isPaused = m_isEndScreenShown = m_nextLevelWasUnlocked = m_proLevelWasUnlocked = 0;
    m_isGrindLocked = m_tickerRow = m_gameMode = 0;
    m_isTutorial = m_isEndless = m_isCareer = m_isSpots = m_isDailyGrind = 0;
    m_allChallengesWereComplete = m_isBannerFlickerStarted = m_isNewBest = m_rank = m_bestScore = 0;
    m_bestBlinkCount = m_bestBlinkDelay = m_isSfxPreviewPending = 0;

    DailyGrindGUI::initialize();
    if (DailyGrindGUI* daily = DailyGrindGUI::instance())
        daily->init();
    return 1;
}

void GUI::buildBestComboPanel(int labelPad)
{
    // Clearing first makes the method repeatable. The two boxes made with new go with the old
    // children, while the member texts were added unowned and remain usable.
    m_bestComboPanel.clearChildren();
    makeLabel(m_bestComboLabel, 79, labelPad);
    m_bestComboPanel.addChild(&m_bestComboLabel, 0, 1);
    m_bestComboText = TextElement(m_bestComboValueText, style(44, 1, 0), 10.0f, -10.0f, 0, 0);
    m_bestComboPanel.addChild(&m_bestComboText, 0, 1);
    ImageElement* lengthBox = new ImageElement(230.0f, 0.0f, 120.0f, 20.0f, m_imgPanel);
    m_bestComboLengthText = TextElement(m_bestComboLengthValueText, style(14, 65, 3), 10.0f, 10.0f, 0, 0);
    lengthBox->addChild(&m_bestComboLengthText, 0, 1);
    m_bestComboPanel.addChild(lengthBox, 1, 1);
    // The grade box starts at y 22 below a box 20 high, leaving a gap of 2.
    ImageElement* gradeBox = new ImageElement(230.0f, 22.0f, 120.0f, 20.0f, m_imgPanel);
    gradeBox->addChild(&m_bestComboGradeText, 0, 1);
    m_bestComboPanel.addChild(gradeBox, 1, 1);
}

void GUI::buildKingPanel()
{
    // The rank text is the panel's one "#1"; the time text stays beneath it.
    m_kingPanel.clearChildren();
    // These captions are not kept in any member, so they cannot be given new text later; a
    // language change rebuilds the panel. The column is placed at 480, half of the default 960
    // width, and does not follow the actual canvas width.
    m_kingPanel.addChild(new TextElement(HudText::text(45), style(44, 68, 0), 480.0f, 230.0f, 0, 0), 1, 1);
    m_kingPanel.addChild(new TextElement(HudText::text(46), style(20, 68, 0), 480.0f, 285.0f, 0, 0), 1, 1);
    m_kingPanel.addChild(new TextElement(HudText::text(47), style(20, 68, 0), 480.0f, 305.0f, 0, 0), 1, 1);
    m_kingPanel.addChild(new ImageElement(480.0f, 370.0f, 85.0f, 60.0f, 68, m_imgKingBadge), 1, 1);
    m_kingPanel.addChild(new ImageElement(460.0f, 370.0f, 30.0f, 30.0f, 68, m_imgCrown), 1, 1);
    m_kingRankText = TextElement("#1", style(30, 68, 6), 495.0f, 370.0f, 0, 0);
    m_kingPanel.addChild(&m_kingRankText, 0, 1);
    m_kingPanel.addChild(new TextElement(NetworkManager::updateTime(), style(26, 68, 0), 480.0f, 430.0f, 0, 0), 1, 1);
}

void GUI::buildPauseCaptions()
{
    // The captions exist only as children of their buttons, so new words mean dropping them and
    // creating them again. Both buttons must already have been assigned.
    m_restartButton.clearChildren();
    m_restartButton.addChild(new TextElement(HudText::text(71), style(24, 33, 0), 100.0f, 60.0f, 0, 0), 1, 1);
    m_mainButton.clearChildren();
    m_mainButton.addChild(new TextElement(HudText::text(49), style(24, 33, 0), 100.0f, 45.0f, 0, 0), 1, 1);
    m_mainButton.addChild(new TextElement(HudText::text(50), style(24, 33, 0), 100.0f, 80.0f, 0, 0), 1, 1);
}

void GUI::createFooterButtons()
{
    // This destroys the previous buttons, so every pointer to them dangles until the loop has
    // replaced it. Anything else that keeps such a pointer must let go before this call.
    m_footer.clearChildren();
    for (const FooterEntry& entry : FOOTER_ROW)
        this->*entry.member = insertFooterButton(&m_footer, entry.iconSheet, entry.x, FOOTER_Y,
                                                 HudText::text(entry.caption), (Zx::InputManager::Button)entry.hotkey);
    m_pFooterMain->hide();
}

void GUI::sortAndRearrangeFooterButtons()
{
    // The buttons are passed in their intended order and the typed null ends the list. They must
    // have been created first.
    sortFooterButtons(m_pFooterStart, m_pFooterPractice, m_pFooterResume, m_pFooterBack, m_pFooterBackLevel,
                      m_pFooterMain, m_pFooterLeaderboard, m_pFooterTricks, m_pFooterNextTrack, (Button*)nullptr);
}

void GUI::createSpotStart()
{
    // The canvas size is read again because this prompt is built on demand, possibly long after
    // the first build.
    if (m_pRenderer) {
        m_canvasWidth = m_pRenderer->getCanvasWidth();
        m_canvasHeight = m_pRenderer->getCanvasHeight();
    }
    m_spotStartPanel.clearChildren();
    m_spotStartPanel.setPosition(m_canvasWidth / 2.0f, m_canvasHeight / 2.0f);
    // With no size of its own the panel is just a point at the centre of the canvas, and the
    // children are placed relative to it.
    m_spotStartPanel.setDimensions(0.0f, 0.0f);
    // The sheet follows the input device at the time of the call: 109 without a gamepad, 92 for an
    // Xbox one, 74 for any other. The prompt has to be created again to reflect a change of
    // device.
    unsigned sheet = 109;
    if (Zx::InputManager::gamepadConnected())
        sheet = Zx::InputManager::gamepadXbox() ? 92 : 74;
    TextElement* text = new TextElement(HudText::text(135), style(18, 68, 0), 20.0f, 0.0f, 0, 0);
    const float t = text->getWidth();
    ImageElement* box = new ImageElement(0.0f, 0.0f, t + 80.0f, 60.0f, 68, m_imgPanel);
    // The box is 80 wider than the caption and the picture lies 30 in from its left edge. For a
    // caption 200 wide the box is 280 wide, its left edge is at -140 and the picture is at -110.
    ImageElement* picture = new ImageElement(30.0f - (t + 80.0f) / 2.0f, 0.0f, 100.0f, 100.0f, 68, sprite(sheet, 19));
    m_spotStartPanel.addChild(box, 1, 1);
    m_spotStartPanel.addChild(picture, 1, 1);
    m_spotStartPanel.addChild(text, 1, 1);
    m_spotStartPanel.show(1);
}

void GUI::showRestartHint(int show)
{
    // Hiding all three first ensures that at most one shows, even if the input device changed
    // since the last call.
    m_restartHintKeys.hide();
    m_restartHintXbox.hide();
    m_restartHintPad.hide();
    if (!show)
        return;
    if (!Zx::InputManager::gamepadConnected())
        m_restartHintKeys.show(1);
    else if (Zx::InputManager::gamepadXbox())
        m_restartHintXbox.show(1);
    else
        m_restartHintPad.show(1);
}

void GUI::onRender()
{
    m_endScreenBackdrop.onRender();
    m_pauseOverlay.onRender();
    m_distanceText.onRender();
    // The text is bound to m_scoreValueText but is drawn with the separate shown string. During a
    // new best the best score is drawn with that same string, so both numbers advance together.
    m_scoreText.onRender(m_scoreShownText);
    m_bestScoreText.onRender(m_isNewBest ? m_scoreShownText : nullptr);

    // While paused only the pause controls are drawn and the rest of the frame is skipped. The
    // footer buttons are drawn one by one here, since m_footer itself is not reached.
    if (m_isPaused) {
        m_mainButton.onRender();
        m_pFooterResume->onRender();
        m_pFooterNextTrack->onRender();
        m_pFooterTricks->onRender();
        m_levelButton.onRender();
        m_navigation.onRender();
        return;
    }

    // The footer buttons are children of m_footer: while it shows they are
    // drawn through it, once.
    const bool footerDraws = m_footer.getIsVisible() != 0;
    m_endScreen.onRender();
    m_restartHintKeys.onRender();
    m_restartHintXbox.onRender();
    m_restartHintPad.onRender();
    if (!footerDraws) {
        m_pFooterBack->onRender();
        m_pFooterBackLevel->onRender();
        m_pFooterTricks->onRender();
        m_pFooterMain->onRender();
        m_pFooterNextTrack->onRender();
    }
    m_nextButton.onRender();
    if (!m_isTutorial)
        m_levelButton.onRender();
    if (!footerDraws) {
        m_pFooterLeaderboard->onRender();
        m_pFooterStart->onRender();
    }
    // The outgoing row is drawn first, then the multiplier box, then the current row on top. With
    // m_tickerRow at 0 the order is row 1, box, row 0. The index must be 0 or 1.
    m_tickerRows[1 - m_tickerRow].onRender();
    m_multiplierBox.onRender();
    m_tickerRows[m_tickerRow].onRender();
    m_challengeBanner.onRender();
    m_levelPanel.onRender();
    m_spotStartPanel.onRender();
    m_footer.onRender();
    if (DailyGrindGUI* daily = DailyGrindGUI::instance())
        daily->onRender();
    // Navigation comes last in both branches so that it lies above the controls.
    m_navigation.onRender();
}

void GUI::onSetLanguage()
{
    // Elements held in members just receive new text. Parts whose captions have no member, or
    // whose labels need other padding, are rebuilt further down.
    m_bannerCompleteText.setText(HudText::text(65));
    m_stageNameText.setText(HudText::text(0));
    m_bestScoreLabel.setText(HudText::text(82));
    m_distanceLabel.setText(HudText::text(81));
    m_completedChallengesLabel.setText(HudText::text(80));
    m_rankLabel.setText(HudText::text(77));
    m_leaderLabel.setText(HudText::text(73));
    m_timeLeftLabel.setText(HudText::text(74));
    m_bestComboLabel.setText(HudText::text(79));
    m_nextCaption1.setText(HudText::text(39));
    m_nextCaption2.setText(HudText::text(40));

    const float tipSize = (float)(HudText::size(Lang::SIZE_CHALLENGE) - 7);
    // The size is written straight into the style because these texts keep their current words,
    // which depend on the level.
    m_levelTipText1.m_style.size = tipSize;
    m_levelTipText2.m_style.size = tipSize;
    m_bannerCompleteText.setWidth(m_bannerCompleteText.getWidth());

    // The label is detached before makeLabel() replaces it and attached again afterwards, so it is
    // never listed twice.
    m_scoreText.clearChildren();
    makeLabel(m_scoreLabel, 78, 3);
    m_scoreText.addChild(&m_scoreLabel, 0, 1);

    const int locale = m_pLang ? (int)m_pLang->getLanguageID() : 0;
    m_bestScoreText.clearChildren();
    // English and French use a padding of 3 and other languages 6, which is also what the first
    // build uses.
    makeLabel(m_bestScoreLabel, 82, (locale == Lang::LOCALE_ENGLISH || locale == Lang::LOCALE_FRENCH) ? 3 : 6);
    m_bestScoreText.addChild(&m_bestScoreLabel, 0, 1);

    buildBestComboPanel(3);
    buildKingPanel();

    m_levelCaption1.setText(HudText::text(41));
    m_levelCaption2.setText(HudText::text(42));
    buildPauseCaptions();
    m_finalCaption1.setText(HudText::text(123));
    m_finalCaption2.setText(HudText::text(124));

    // The old footer buttons are gone: nothing may still point at them.
    m_navigation.reset();
    // All nine footer pointers are replaced here, so the sorting has to follow and must not come
    // before.
    createFooterButtons();
    sortAndRearrangeFooterButtons();
}

}  // namespace MyPsVitaGame
