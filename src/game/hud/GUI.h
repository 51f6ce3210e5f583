#pragma once
// The in-game interface: heads-up display, trick ticker, challenge banner,
// pre-run panels, pause layer and end-of-run results, over every play state.
// One object, built while loading and only reset between runs.

#include <string>
#include <vector>

#include "skater/ScoreCalculator.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/PhysicsElement.h"
#include "ui/TextElement.h"

namespace Zx {
class Renderer;
class Spritesheet;
}

namespace MyPsVitaGame {

class DataRecording;
class GameData;
class Lang;
class LevelPlayed;

class GUI final : public IMenuNavigationDelegate {
public:
    static const float TWEEN_CHALLENGES_DURATION;
    static const float TWEEN_TRICK_ON_DURATION;
    static const float TWEEN_TRICK_OFF_DURATION;
    static const float TWEEN_TRICK_OFF_DELAY;
    // Font colour of the best combo's landing word by landing grade.
    static const int m_landingColors[6];

    static int initialize();
    static GUI* instance() { return s_pInstance; }
    static void shutdown();

    void onRender();
    void onSetLanguage();
    // Fired buttons are polled; the notification does nothing.
    void onButtonClicked(const std::string&) override {}

    // A run, in the order the play states drive it.
    void onReset();
    void setTargetChallenges();
    void onSpawn();
    void onStartRun();
    void onUpdate();
    void updateScore();
    void updateDistance();
    void updateChallenges();
    void notifyChallengeComplete(unsigned int challenge);
    void flagChallengesComplete(std::vector<unsigned int> completed);
    void flagChallengeComplete(unsigned int challenge);

    // Trick ticker.
    void updateTricks();
    void onTrickEnd();
    void onComboEnd();
    void addSpin();
    void lockGrind();

    // Pause layer, footer actions, rankings.
    void addPauseSliders();
    void onPause();
    void onResume();
    void updateInput();
    void onNetworkUpdate();
    void updateNavigationContext();

    void onEndScreen();

    // Footer, spot prompt and restart hint.
    void createFooterButtons();
    void sortAndRearrangeFooterButtons();
    void createSpotStart();
    void showRestartHint(int show);

    // State and mode words.
    int m_isPaused;
    int m_isEndScreenShown;
    int m_nextLevelWasUnlocked;
    int m_proLevelWasUnlocked;
    int m_isGrindLocked;
    int m_tickerRow;
    int m_gameMode;
    int m_isTutorial;
    int m_isEndless;
    int m_isCareer;
    int m_isSpots;
    int m_isDailyGrind;
    int m_allChallengesWereComplete;
    int m_isBannerFlickerStarted;
    int m_isNewBest;
    int m_rank;
    int m_bestScore;
    int m_bestBlinkCount;
    int m_bestBlinkDelay;
    float m_canvasWidth;
    float m_canvasHeight;
    int m_isSfxPreviewPending;
    int m_sliderOffsetX;

    // Buttons the play states poll (state 7 = fired, acknowledged with onFire).
    Button m_levelButton;
    Button m_nextButton;
    Button m_resetButton;
    Button m_spareResetButton;
    Button m_restartButton;
    Button m_finalButton;
    Button m_mainButton;

    // Footer buttons, owned by m_footer.
    Element m_footer;
    Button* m_pFooterBack;
    Button* m_pFooterBackLevel;
    Button* m_pFooterPractice;
    Button* m_pFooterTricks;
    Button* m_pFooterNextTrack;
    Button* m_pFooterLeaderboard;
    Button* m_pFooterMain;
    Button* m_pFooterStart;
    Button* m_pFooterResume;

    // Stance prefix of the skater, copied in by the play states every frame.
    char m_stanceText[8];

    ScoreCalculator m_scoreCalculator;
    std::vector<unsigned int> m_challengeQueue;

    // Text buffers shown by pointer: rewriting one changes its text at once.
    char m_scoreShownText[15];
    char m_scoreValueText[15];
    char m_bestScoreValueText[15];
    char m_comboScoreValueText[15];
    char m_distanceValueText[15];
    char m_multiplierValueText[5];
    char m_rankValueText[10];
    char m_leaderScoreValueText[15];
    char m_levelNumberValueText[8];
    char m_bestComboValueText[15];
    char m_bestComboGradeValueText[15];
    char m_bestComboLengthValueText[15];
    char m_tickerValueText[2][35];

    // HUD.
    TextElement m_scoreText;
    TextElement m_bestScoreText;
    TextElement m_distanceText;
    TextElement m_scoreLabel;
    TextElement m_bestScoreLabel;
    TextElement m_distanceLabel;

    // Multiplier and ticker.
    Element m_multiplierBox;
    PhysicsElement m_multiplierSpring;
    TextElement m_multiplierText;
    TextElement m_comboScoreText;
    ImageElement m_landingBadge;
    Element m_tickerRows[2];
    TextElement m_tickerTexts[2];
    ImageElement m_tickerBackgrounds[2];

    // Challenge banner.
    ImageElement m_challengeBanner;
    ImageElement m_challengeBannerStrip;
    ImageElement m_challengeBannerTick;
    TextElement m_bannerCompleteText;
    TextElement m_bannerChallengeText;

    // Level panel.
    ImageElement m_levelPanel;
    TextElement m_levelNumberText;
    TextElement m_stageNameText;
    TextElement m_levelTipText1;
    TextElement m_levelTipText2;

    Element m_spotStartPanel;
    ImageElement m_restartHintPad;
    ImageElement m_restartHintXbox;
    ImageElement m_restartHintKeys;

    // Results screen.
    Button m_endScreenBackdrop;
    Element m_endScreen;
    Element m_bestComboPanel;
    Element m_rankPanel;
    Element m_kingPanel;
    Element m_leaderPanel;
    Element m_timeLeftPanel;
    Element m_completedChallengesList;
    TextElement m_bestComboText;
    TextElement m_bestComboLengthText;
    TextElement m_bestComboGradeText;
    TextElement m_rankNumberText;
    TextElement m_leaderScoreText;
    TextElement m_leaderNameText;
    TextElement m_timeLeftText;
    TextElement m_kingRankText;
    TextElement m_bestComboLabel;
    TextElement m_rankLabel;
    TextElement m_leaderLabel;
    TextElement m_timeLeftLabel;
    TextElement m_completedChallengesLabel;
    TextElement m_nextCaption1;
    TextElement m_nextCaption2;
    TextElement m_levelCaption1;
    TextElement m_levelCaption2;
    TextElement m_finalCaption1;
    TextElement m_finalCaption2;

    // Pause layer.
    ImageElement m_pauseOverlay;
    Element m_pauseSliders;
    PhysicsElement m_musicSlider;
    PhysicsElement m_sfxSlider;
    ImageElement m_musicKnob;
    ImageElement m_sfxKnob;
    ImageElement m_musicTrack;
    ImageElement m_sfxTrack;

    // Sprite handles.
    Element::Image m_imgPillDistance;
    Element::Image m_imgPillScore;
    Element::Image m_imgPillFlash;
    Element::Image m_imgPillBest;
    Element::Image m_imgLabelTab;
    Element::Image m_imgKingBadge;
    Element::Image m_imgRowOk;
    Element::Image m_imgRowSick;
    Element::Image m_imgRowPerfect;
    Element::Image m_imgBannerInner;
    Element::Image m_imgPanel;
    Element::Image m_imgRowSketchy;
    Element::Image m_imgTickOpen;
    Element::Image m_imgTickDone;
    Element::Image m_imgRowSloppy;
    Element::Image m_imgBadgeSloppy;
    Element::Image m_imgBadgeSketchy;
    Element::Image m_imgBadgeOk;
    Element::Image m_imgBadgeSick;
    Element::Image m_imgBadgePerfect;
    Element::Image m_imgLeaderIcon;
    Element::Image m_imgSliderKnob;
    Element::Image m_imgSliderKnobFocused;
    Element::Image m_imgSliderKnobDragged;
    Element::Image m_imgMusicIcon;
    Element::Image m_imgSfxIcon;
    Element::Image m_imgCrown;

    // Tween templates, copied onto the float they animate.
    Element::Tween m_tweenTrickIn;
    Element::Tween m_tweenTrickOut;
    Element::Tween m_tweenMultiplierIn;
    Element::Tween m_tweenMultiplierOut;
    Element::Tween m_tweenDistanceIn;

    MenuNavigationContext m_navigation;

    // The effect-volume preview's nested frames are running.
    int isSfxPreviewRunning() const { return m_isSfxPreviewRunning; }

private:
    GUI();
    ~GUI();
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;
    int initializeInternal();
    void shutdownInternal();

    // Parts of the build and of the language step that share one recipe.
    void makeLabel(TextElement& label, int textId, int padX);
    void buildBestComboPanel(int labelPad);
    void buildKingPanel();
    void buildPauseCaptions();
    void levelNumberText(unsigned level);
    void setMultiplierText();
    void setTickerColours(int colour);
    void updateCaptionColours();
    void updateSliders();
    void runSfxPreview();
    void registerVisible(const char* const* names, Button* const* buttons, int count,
                         std::vector<std::string>& list, bool leaderboardToo);
    Element& currentRow() { return m_tickerRows[m_tickerRow]; }
    unsigned currentLevel() const;

    static GUI* s_pInstance;

    DataRecording* m_pDataRecording;
    LevelPlayed* m_pLevelPlayed;
    GameData* m_pGameData;
    Zx::Renderer* m_pRenderer;
    Lang* m_pLang;
    int m_isSfxPreviewRunning;
};

}  // namespace MyPsVitaGame
