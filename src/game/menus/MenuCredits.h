#pragma once
// The credits: a roll of sections that drifts up by itself, can be dragged
// and flicked, magnifies the lines passing the middle of the canvas and ends
// on a picture.

#include <vector>

#include "Menu.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/PhysicsElement.h"

namespace MyPsVitaGame {

class MenuCredits : public Menu {
public:
    struct Credit {
        unsigned m_startY;
        const char* m_pHeader;
        std::vector<const char*> m_entries;
        Credit(const char* header, unsigned startY) : m_startY(startY), m_pHeader(header) {}
    };

    static const int HEADER_SIZE = 66;
    static const int CONTENT_SIZE = 24;

    static MenuCredits* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    // The roll's resting place at the end, where the closing picture is centred at y 272.
    float getEndPosition() const { return m_endPosition; }
    PhysicsElement& getRoll() { return m_roll; }
    const std::vector<Credit>& getCredits() const { return m_credits; }
    // Text size of a line whose canvas y is sy: magnified up to 1.6 times
    // near y 280, normal outside 200..360.
    static float lineMagnification(float sy);

private:
    MenuCredits();
    MenuCredits(const MenuCredits&) = delete;
    MenuCredits& operator=(const MenuCredits&) = delete;
    void layoutRoll();

    static MenuCredits s_Instance;

    float m_canvasWidth;
    float m_canvasHeight;
    std::vector<Credit> m_credits;
    Element::Image m_backgroundImage;
    ImageElement m_background;
    Element m_footer;
    Button* m_pBackButton;
    PhysicsElement m_roll;
    MenuNavigationContext m_navigationContext;
    float m_endPosition;
};

}  // namespace MyPsVitaGame
