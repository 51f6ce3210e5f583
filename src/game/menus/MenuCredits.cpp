// The credits roll: the sections, their layout each frame and the way back.

#include "MenuCredits.h"

#include <cmath>

#include "MenuManager.h"
#include "MenuTools.h"
#include "data/Lang.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "ui/TextElement.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

MenuCredits MenuCredits::s_Instance;

namespace {
const float FIRST_HEADER_Y = 250.0f;
const float HEADER_GAP = 198.0f;
const float DRIFT = -0.9f;

// Holds bare pointers; the table below fills them with string literals, which last for the whole
// run.
struct Section {
    const char* header;
    std::vector<const char*> lines;
};

// Shown as they stand in every language.
const std::vector<Section>& sections()
{
    static const std::vector<Section> table = {
        {"Credits",
         {"Game Design - Maren Holt", "Lead Programming - Ilya Brandt", "Engine Programming - Tomas Reyes",
          "Interface Programming - June Okafor", "Art Direction - Petra Lindqvist", "Skater Animation - Rafael Cruz",
          "Level Design - Noor Haddad", "Sound Design - Ewan McBride", "Production - Clara Voss",
          "Quality Assurance - Dmitri Sokol", "Localisation - Aiko Tanaka"}},
        {"Halfpipe Works", {"Studio Head - Oskar Berg", "Business - Lena Marsh", "Operations - Felix Adeyemi"}},
        {"Gravel Lane Studio", {"Porting - Sam Whitfield", "Tools - Ines Duarte"}},
        {"Testers",
         {"Alex Morgan", "Bea Santos", "Cory Lund", "Dana Frey", "Eli Novak", "Fay Quinn", "Gus Kowal", "Hana Ito",
          "Ivo Marek", "Jo Pratt", "Kai Lemaire", "Lou Barros", "Mia Ostrowski", "Nico Ferri", "Ola Strand",
          "Pia Keller"}},
        {"Translators", {"Claire Dubois", "Jonas Richter", "Giulia Romano", "Pablo Herrera"}},
        {"Music",
         {"The Kerb Cutters - Night Session", "Low Ollie - Concrete Sun", "Deckwise - Copers",
          "Nine Ply - Bearings", "Street Static - Rail Slide", "The Kickflips - Summer Spot",
          "Griptape - Loose Trucks", "Pavement Choir - Bowl Echo", "Vert Ramp - Late Drop",
          "Coping Stones - Ledge Line", "Bails & Slams - One More Try"}},
        {"Special Thanks",
         {"Our families", "Our friends", "The local skate park", "Everyone at the parking lot", "Ruth Ahlberg",
          "Marco Bellini", "Simone Carr", "Tariq Daud", "Wren Ellis", "Hugo Falk", "Yara Gomez", "Otto Hale",
          "Vera Ilic", "Bram Janssen", "Sofia Kral", "Liam Ortega", "Nadia Petrova", "Theo Quist", "Ulla Rask",
          "Victor Sousa", "Zoe Turner", "Every skater who tried it", "You, for playing"}},
    };
    return table;
}
}  // namespace

MenuCredits::MenuCredits()
    : m_canvasWidth(960.0f), m_canvasHeight(544.0f), m_pBackButton(nullptr), m_navigationContext(nullptr),
      m_endPosition(0.0f)
{
}

// Grows a line as it nears y 280: at 340 the result is 1 - 60/80 = 0.25, and within 32 of the
// middle the cap of 0.6 holds. Towards 200 and 360 it falls to 0, so the size does not jump at the
// edges.
float MenuCredits::lineMagnification(float sy)
{
    float b = 0.0f;
    if (sy > 200.0f && sy < 360.0f)
        b = std::fmin(1.0f - std::fabs(sy - 280.0f) / 80.0f, 0.6f);
    return b;
}

void MenuCredits::onActivate()
{
    if (Zx::Renderer* renderer = Zx::Renderer::instance()) {
        m_canvasWidth = renderer->getCanvasWidth();
        m_canvasHeight = renderer->getCanvasHeight();
    }
    m_credits.clear();
    // These are starting places only; layoutRoll() moves all but the first header. Eleven lines
    // advance the start by 48 * 11 + 144 = 672, from 250 to 922, which is 120 below that section's
    // last line at 802.
    unsigned start = (unsigned)FIRST_HEADER_Y;
    for (const Section& section : sections()) {
        m_credits.push_back(Credit(section.header, start));
        m_credits.back().m_entries = section.lines;
        start += 48 * (unsigned)section.lines.size() + 144;
    }

    m_backgroundImage = Element::Image(getSpritesheet(88), 0, m_canvasWidth, m_canvasHeight);
    m_background = ImageElement(0.0f, 0.0f, m_canvasWidth, m_canvasHeight, m_backgroundImage);
    m_footer = Element(0.0f, 0.0f, m_canvasWidth, m_canvasHeight);
    m_pBackButton = insertBackButton(m_footer);

    m_roll = PhysicsElement(0.0f, 0.0f, m_canvasWidth, m_canvasHeight, PhysicsElement::AXIS_VERTICAL, 0.0f, 0.0f);
    m_roll.nudge(0.0f, DRIFT);
    float centre = m_canvasWidth * 0.5f;
    // Adds up where layoutRoll() puts the last line when nothing is magnified, so the two must
    // change together: the first section ends at 250 + 96 * 11 + 12 = 1318 and the next header
    // stands at 1516. The 96 and 12 match that method's 4 and 0.5 times CONTENT_SIZE when the size
    // is 24.
    float end = FIRST_HEADER_Y;
    for (size_t s = 0; s < m_credits.size(); ++s) {
        const Credit& credit = m_credits[s];
        m_roll.addChild(new TextElement(credit.m_pHeader,
                                        Zx::F::fs(HEADER_SIZE, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)0), centre,
                                        (float)credit.m_startY, 0, 0),
                        1, 1);
        for (size_t k = 0; k < credit.m_entries.size(); ++k)
            m_roll.addChild(new TextElement(credit.m_entries[k],
                                            Zx::F::fs(CONTENT_SIZE, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)1),
                                            centre, (float)(credit.m_startY + 72 + 48 * k), 0, 0),
                            1, 1);
        if (s > 0)
            end += HEADER_GAP;
        end += 96.0f * credit.m_entries.size() + (credit.m_entries.empty() ? 0.0f : 12.0f);
    }
    end += 300.0f;
    // The roll offset at which a child at y end shows at 272, half of the default height of 544.
    // The same value is passed as the lower drag limit below.
    m_endPosition = 272.0f - end;
    // Added after all the text, so the running child index in layoutRoll() does not reach it and
    // it keeps this place.
    m_roll.addChild(new ImageElement(centre, end, 270.0f, 270.0f, 68, Element::Image(getSpritesheet(90), 0)), 1, 1);
    m_roll.setHeight(end + 572.0f);
    m_roll.setMinMaxDrag((int)(272.0f - end), 0);

    // The same object serves every visit, so the entry from the last one is dropped before the new
    // button is added.
    m_navigationContext.reset();
    m_navigationContext.addButton("back", m_pBackButton, 0);
    m_navigationContext.setCurrentElement("back");
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&m_navigationContext);
}

// Places each child relative to the one before it, so a magnified line pushes down the text after
// it. The children have to stand in the order of m_credits, each header followed by its lines, as
// onActivate() adds them.
void MenuCredits::layoutRoll()
{
    int child = 0;
    Element* previous = nullptr;
    for (const Credit& credit : m_credits) {
        Element* header = m_roll.getChildAt(child++);
        if (!header)
            return;
        // The first header has nothing before it and keeps its y of 250, the anchor of the whole
        // chain.
        if (previous)
            header->m_y = previous->m_y + HEADER_GAP;
        previous = header;
        for (size_t k = 0; k < credit.m_entries.size(); ++k) {
            // The cast holds because onActivate() adds a TextElement for each entry.
            TextElement* line = static_cast<TextElement*>(m_roll.getChildAt(child++));
            if (!line)
                return;
            // Read before m_y is set again below, so the magnification follows the line's place
            // from the previous layout.
            float b = lineMagnification(line->m_y + line->m_originY);
            line->m_style.size = CONTENT_SIZE * (1.0f + b);
            line->m_y = previous->m_y + CONTENT_SIZE * (4.0f + b);
            if (k == 0)
                line->m_y += CONTENT_SIZE * (0.5f + b);
            previous = line;
        }
    }
}

void MenuCredits::onUpdate()
{
    m_footer.onUpdate();
    m_roll.onUpdate();
    layoutRoll();
    if (m_pBackButton->m_state == Button::STATE_FIRED) {
        m_pBackButton->onFire();
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        // Leaving runs onDeactivate(), which nulls the back button and takes the context off the
        // stack, so the frame ends here without touching either.
        return;
    }
    m_navigationContext.onUpdate();
}

void MenuCredits::onRender()
{
    // The roll is drawn after the footer, so credits that pass the back button appear over it.
    m_background.onRender();
    m_footer.onRender();
    m_roll.onRender();
    m_navigationContext.onRender();
}

void MenuCredits::onDeactivate()
{
    m_footer.onCleanUp();
    // The footer held the button, so the pointer must not outlive that cleanup.
    m_pBackButton = nullptr;
    m_roll.onCleanUp();
    m_credits.clear();
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&m_navigationContext);
}

}  // namespace MyPsVitaGame
