/*
 * Keeps a shown flag, 0 at construction, that show and hide switch; updating and drawing do
 * nothing.
 */
#include "DailyGrindGUI.h"

namespace MyPsVitaGame {

DailyGrindGUI::DailyGrindGUI() : m_isShown(0) {}

DailyGrindGUI::~DailyGrindGUI() {}

void DailyGrindGUI::show()
{
    m_isShown = 1;
}

void DailyGrindGUI::hide()
{
    m_isShown = 0;
}

void DailyGrindGUI::onUpdate() {}

void DailyGrindGUI::onRender() {}

}  // namespace MyPsVitaGame
