#pragma once
// The options screen: music and effect volume sliders with a one-second
// effect preview, the hub of the settings screens, the trick book, the next
// music track and the reset of all progress.

#include "Menu.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/PhysicsElement.h"
#include "ui/TextElement.h"

namespace MyPsVitaGame {

class MenuOptions : public Menu, public IMenuNavigationDelegate {
public:
    static MenuOptions* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the four settings captions in the current language.
    void onSetLanguage();

    PhysicsElement& getMusicSlider() { return m_musicSlider; }
    PhysicsElement& getSfxSlider() { return m_sfxSlider; }
    ImageElement& getMusicTrack() { return m_musicTrack; }
    ImageElement& getControllerImage() { return m_controllerImage; }
    TextElement& getCaption(int i) { return *caption(i); }
    ImageElement& getKnob(int sfx) { return sfx ? m_sfxKnob : m_musicKnob; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }
    // A preview wait is running (frames nested in this screen's update).
    bool isPreviewRunning() const { return m_previewRunning; }

private:
    MenuOptions();
    MenuOptions(const MenuOptions&) = delete;
    MenuOptions& operator=(const MenuOptions&) = delete;

    TextElement* caption(int i);
    void buildSettingsButton(Button& button, TextElement& caption, float y, unsigned iconSheet, int textId);
    // Applies a slider's volume; returns whether a drag of it just ended.
    void followSlider(PhysicsElement& slider, bool sfx, int& wasDragged);
    void runPreviewWait();
    void stopPreview();
    // Fires a button: true when the screen was left.
    bool leaveTo(int menuId);

    static MenuOptions s_Instance;

    int m_sfxPreviewPending;
    Element::Image m_trackImage;
    Element::Image m_tickImage;
    Element::Image m_backgroundImage;
    Element::Image m_knobImages[3];
    Element::Image m_musicIconImage;
    Element::Image m_sfxIconImage;
    ImageElement m_background;
    ImageElement m_controllerImage;
    ImageElement m_musicTrack;
    ImageElement m_sfxTrack;
    PhysicsElement m_musicSlider;
    PhysicsElement m_sfxSlider;
    ImageElement m_musicKnob;
    ImageElement m_sfxKnob;
    Element m_footer;
    Button m_keysButton;
    Button m_videoButton;
    Button m_languageButton;
    Button m_creditsButton;
    TextElement m_keysLabel;
    TextElement m_videoLabel;
    TextElement m_languageLabel;
    TextElement m_creditsLabel;
    Button* m_backButton;
    Button* m_tricksButton;
    Button* m_nextTrackButton;
    Button* m_resetButton;
    MenuNavigationContext m_navigationContext;

    // The settings file is written when a drag ends, not in each of its frames.
    int m_musicDragged;
    int m_sfxDragged;
    bool m_previewRunning;
    // Counts activations, so a wait can tell that the screen it ran in is gone.
    unsigned m_activation;
};

}  // namespace MyPsVitaGame
