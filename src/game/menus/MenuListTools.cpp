// Shared steps of the list screens.

#include "MenuListTools.h"

#include "ui/Element.h"
#include "ui/MenuNavigationContext.h"
#include "ui/Table.h"
#include "zx/input_manager_impl.h"

namespace MyPsVitaGame {

namespace {
const float LIST_SCROLL_SECONDS = 0.1f;
}

int listCursorStep(const std::string& name, int cursor, int count)
{
    int target = cursor;
    if (name == "scroll-up")
        target = cursor - 1;
    else if (name == "scroll-down")
        target = cursor + 1;
    if (target == cursor || target < 0 || target >= count)
        return -1;
    return target;
}

int scrollListToItem(Table& table, MenuNavigationContext& context, int item)
{
    table.setCursor(item);
    context.disable();
    int scrolled = table.scrollToCursor(LIST_SCROLL_SECONDS);
    context.enable();
    return scrolled;
}

void pointerOnCanvas(float& x, float& y)
{
    int wx = 0;
    int wy = 0;
    if (Zx::InputSource* source = Zx::InputManagerImpl::inputSource())
        source->getMouseState(&wx, &wy);
    x = 0.0f;
    y = 0.0f;
    Zx::InputManagerImpl::windowToCanvas(wx, wy, &x, &y);
}

bool elementContains(const Element& element, float x, float y)
{
    float ex = element.m_x;
    float ey = element.m_y;
    element.getAlignedPos(ex, ey);
    ex += element.m_originX;
    ey += element.m_originY;
    return x >= ex && x < ex + element.m_width && y >= ey && y < ey + element.m_height;
}

}  // namespace MyPsVitaGame
