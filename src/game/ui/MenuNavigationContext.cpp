/*
 * Keeps a list of named records and the index of the highlighted one, and moves that index along
 * links that are looked up by name at the moment of the move. Direction calls either shift a
 * highlighted slider or follow a link through setCurrentElement, which also runs callback records
 * and tells the delegate. A press and release of the confirm key leaves a flag on the highlighted
 * record for the screen to collect. The per-frame update refreshes rectangles, reports fired
 * buttons and handles the mouse for the manager's active context.
 */
#include "MenuNavigationContext.h"

#include <cstdarg>

#include "Button.h"
#include "IMenuNavigationDelegate.h"
#include "MenuNavigationManager.h"
#include "PhysicsElement.h"
#include "zx/input_manager_impl.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

namespace {

// Static storage lets getHighlightedElementName return a reference even when nothing is
// highlighted.
const std::string& emptyName()
{
    static const std::string s_empty;
    return s_empty;
}

// Where an element lies on the canvas when it is registered or refreshed;
// its alignment is not applied.
ZxRect elementRect(Element* e)
{
    return ZxRect(e->m_x + e->m_originX, e->m_y + e->m_originY, e->getWidth(), e->getHeight());
}

std::vector<std::string> collectNames(const char* first, va_list args)
{
    std::vector<std::string> names;
    // Stops at the first null, so a call that leaves out the final null reads past its arguments.
    // A null first name gives an empty list.
    for (const char* name = first; name; name = va_arg(args, const char*))
        names.push_back(name);
    return names;
}

}  // namespace

MenuNavigationContext::MenuNavigationContext(IMenuNavigationDelegate* delegate)
    : m_pDelegate(delegate), m_highlighted(-1), m_elementUnderMouse(-1), m_isActive(0), m_enabled(1), m_keyHeld(0),
      m_lastMouseButtons(0)
{
}

MenuNavigationContext::~MenuNavigationContext() {}

MenuNavigationElement* MenuNavigationContext::addElement(const char* name, MenuNavigationElementType type,
                                                         void* object, ZxRect rect)
{
    MenuNavigationElement record;
    record.m_name = name ? name : "";
    record.m_type = type;
    record.m_pObject = object;
    record.m_callback = nullptr;
    record.m_rect = rect;
    record.m_activated = 0;
    record.m_moved = 0;
    record.m_notify = 0;
    m_elements.push_back(record);
    return &m_elements.back();
}

MenuNavigationElement* MenuNavigationContext::addButton(const char* name, Button* button, int notify)
{
    MenuNavigationElement* record = addElement(name, NAV_BUTTON, button, elementRect(button));
    record->m_notify = notify;
    return record;
}

MenuNavigationElement* MenuNavigationContext::addButton(const char* name, Button* button, const ZxRect& rect)
{
    return addElement(name, NAV_BUTTON, button, rect);
}

MenuNavigationElement* MenuNavigationContext::addSlider(const char* name, PhysicsElement* slider, int horizontal)
{
    return addElement(name, horizontal ? NAV_SLIDER_HORIZONTAL : NAV_SLIDER_VERTICAL, slider, elementRect(slider));
}

// The data pointer is kept in m_pObject and handed back to fn when the record is chosen. The
// record has a zero-sized rectangle because it has no place on the canvas.
MenuNavigationElement* MenuNavigationContext::addCallback(const char* name, void (*fn)(void*), void* data)
{
    MenuNavigationElement* record = addElement(name, NAV_CALLBACK, data, ZxRect(0.0f, 0.0f, 0.0f, 0.0f));
    record->m_callback = fn;
    return record;
}

// Linear search in registration order: of two records with the same name only the earlier one can
// be found. Returns -1 when there is none.
int MenuNavigationContext::findIndex(const std::string& name) const
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].m_name == name)
            return (int)i;
    return -1;
}

MenuNavigationElement* MenuNavigationContext::findElement(const std::string& name)
{
    int i = findIndex(name);
    return i < 0 ? nullptr : &m_elements[i];
}

void MenuNavigationContext::setupElementNavigation(const char* name, const char* left, const char* right,
                                                   const char* up, const char* down)
{
    // The record itself must be registered already, but the neighbours it names may be added
    // later. A null argument keeps the link that was there.
    MenuNavigationElement* record = name ? findElement(name) : nullptr;
    if (!record)
        return;
    if (left)
        record->m_left = left;
    if (right)
        record->m_right = right;
    if (up)
        record->m_up = up;
    if (down)
        record->m_down = down;
}

void MenuNavigationContext::linkGroup(const std::vector<std::string>& names, bool vertical)
{
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned size. For a, b, c in a
    // vertical group, a gets down = b, b gets up = a and down = c, and c gets up = b. The outer
    // links of a and c stay as they were, so a group can be joined to others.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        MenuNavigationElement* a = findElement(names[i]);
        MenuNavigationElement* b = findElement(names[i + 1]);
        if (a)
            (vertical ? a->m_down : a->m_right) = names[i + 1];
        if (b)
            (vertical ? b->m_up : b->m_left) = names[i];
    }
}

void MenuNavigationContext::setupVerticalGroup(const char* first, ...)
{
    va_list args;
    va_start(args, first);
    linkGroup(collectNames(first, args), true);
    va_end(args);
}

void MenuNavigationContext::setupHorizontalGroup(const char* first, ...)
{
    va_list args;
    va_start(args, first);
    linkGroup(collectNames(first, args), false);
    va_end(args);
}

void MenuNavigationContext::setupVerticalGroup(const std::vector<std::string>& names)
{
    linkGroup(names, true);
}

void MenuNavigationContext::setupHorizontalGroup(const std::vector<std::string>& names)
{
    linkGroup(names, false);
}

void MenuNavigationContext::setCurrentElement(const std::string& name)
{
    int i = findIndex(name);
    if (i < 0)
        return;
    // A callback record acts like a command: choosing it runs the function and never moves the
    // highlight to it.
    if (m_elements[i].m_type == NAV_CALLBACK) {
        // Copies: the callback may reset this context.
        void (*fn)(void*) = m_elements[i].m_callback;
        void* data = m_elements[i].m_pObject;
        std::string callbackName = m_elements[i].m_name;
        if (fn)
            fn(data);
        if (m_pDelegate)
            m_pDelegate->onMenuCallback(callbackName);
        return;
    }
    // The delegate is told before m_highlighted changes, so a query made from inside it still sees
    // the old element. Choosing the element that is already highlighted notifies again, with both
    // names equal.
    if (m_pDelegate) {
        std::string previous = m_highlighted >= 0 ? m_elements[m_highlighted].m_name : std::string();
        std::string next = m_elements[i].m_name;
        m_pDelegate->onElementHighlighted(next, previous);
        // The delegate may have rebuilt the records.
        i = findIndex(next);
        // If the name is gone after the delegate returns, the highlight stays as the delegate left
        // it, for instance -1 after a reset.
        if (i < 0)
            return;
    }
    m_highlighted = i;
}

// The default element, the enabled and active flags and the last mouse buttons survive, so a
// screen can register its records again without being reactivated.
void MenuNavigationContext::reset()
{
    m_elements.clear();
    m_highlighted = -1;
    m_elementUnderMouse = -1;
    m_keyHeld = 0;
}

void MenuNavigationContext::navigate(Direction dir)
{
    if (!m_enabled)
        return;
    // The first direction press on a screen without a highlight only selects the default element;
    // it neither moves on nor shifts a slider.
    if (m_highlighted < 0) {
        setCurrentElement(m_defaultElement);
        return;
    }
    // A direction press cancels a held confirm key, so the release that follows activates nothing.
    m_keyHeld = 0;
    MenuNavigationElement& record = m_elements[m_highlighted];
    bool horizontal = dir == DIR_LEFT || dir == DIR_RIGHT;
    MenuNavigationElementType axis = horizontal ? NAV_SLIDER_HORIZONTAL : NAV_SLIDER_VERTICAL;
    // A slider takes only the directions along its own axis and follows its links for the other
    // two. Right and down add a tenth, left and up take one away, and the result is held within 0
    // to 1: 0.95 plus 0.1 becomes 1.
    if (record.m_type == axis && record.m_pObject) {
        PhysicsElement* slider = static_cast<PhysicsElement*>(record.m_pObject);
        float v = slider->getPositionNormalised();
        if (dir == DIR_RIGHT || dir == DIR_DOWN) {
            v += 0.1f;
            if (v > 1.0f)
                v = 1.0f;
        } else {
            v -= 0.1f;
            if (v < 0.0f)
                v = 0.0f;
        }
        slider->setPositionNormalised(v);
        // Set even when the slider was already at its end. hasBeenMoved clears it.
        record.m_moved = 1;
        return;
    }
    // A copy, because setCurrentElement takes a reference and its delegate may rebuild the records
    // that own the link strings.
    std::string link;
    switch (dir) {
    case DIR_LEFT: link = record.m_left; break;
    case DIR_RIGHT: link = record.m_right; break;
    case DIR_UP: link = record.m_up; break;
    case DIR_DOWN: link = record.m_down; break;
    }
    setCurrentElement(link);
}

void MenuNavigationContext::navigateLeft() { navigate(DIR_LEFT); }
void MenuNavigationContext::navigateRight() { navigate(DIR_RIGHT); }
void MenuNavigationContext::navigateUp() { navigate(DIR_UP); }
void MenuNavigationContext::navigateDown() { navigate(DIR_DOWN); }

void MenuNavigationContext::keyDown()
{
    if (!m_enabled)
        return;
    if (m_highlighted < 0) {
        setCurrentElement(m_defaultElement);
        return;
    }
    m_keyHeld = 1;
}

// Activation happens on release. The flag waits on the record until isButtonActivated collects it
// while that record is highlighted.
void MenuNavigationContext::keyUp()
{
    if (!m_keyHeld)
        return;
    m_keyHeld = 0;
    if (m_highlighted >= 0)
        m_elements[m_highlighted].m_activated = 1;
}

void MenuNavigationContext::onUpdate()
{
    if (m_enabled) {
        for (size_t i = 0; i < m_elements.size(); ++i) {
            MenuNavigationElement& record = m_elements[i];
            if (record.m_type != NAV_BUTTON || !record.m_pObject)
                continue;
            Button* button = static_cast<Button*>(record.m_pObject);
            // Follows buttons that move, so the mouse test in updateMouse works with this frame's
            // position.
            record.m_rect = elementRect(button);
            // Only records registered with notify are fired here. For the others the owner polls
            // the button itself, as PopUpManager does.
            if (record.m_notify && button->m_state == Button::STATE_FIRED) {
                button->onFire();
                if (m_pDelegate) {
                    // Copied because the delegate may clear or rebuild the records while it still
                    // holds the name. For the same reason record is not touched after the call.
                    std::string name = record.m_name;
                    m_pDelegate->onButtonClicked(name);
                    if (!m_isActive)
                        return;  // the delegate switched screens
                }
            }
        }
    }
    // Several contexts may be updated in one frame, but only the one the manager holds as active
    // reacts to the mouse.
    MenuNavigationManager* manager = MenuNavigationManager::instance();
    if (m_enabled && manager && manager->getActiveContext() == this)
        updateMouse();
}

void MenuNavigationContext::updateMouse()
{
    int wx = 0;
    int wy = 0;
    int buttons = 0;
    if (Zx::InputSource* source = Zx::InputManagerImpl::inputSource())
        buttons = (int)source->getMouseState(&wx, &wy);
    Zx::TouchManager* touch = Zx::TouchManager::instance();
    // While the touch cursor is hidden the pointer is put far off the screen, so elements are not
    // hit by a stale position. Button changes are still tracked.
    if (touch && !touch->isCursorVisible()) {
        wx = 65536;
        wy = 65536;
    }
    float px = 0.0f;
    float py = 0.0f;
    Zx::InputManagerImpl::windowToCanvas(wx, wy, &px, &py);
    bool press = false;
    bool release = false;
    // Only bit 0 counts, and only its change: 0 to 1 is a press, 1 to 0 a release, and 1 to 3 is
    // neither because bit 0 stays set.
    if (buttons != m_lastMouseButtons) {
        press = (buttons & 1) && !(m_lastMouseButtons & 1);
        release = !(buttons & 1) && (m_lastMouseButtons & 1);
        m_lastMouseButtons = buttons;
    }
    int candidate = -1;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        MenuNavigationElement& record = m_elements[i];
        // Sliders are refreshed here and buttons in onUpdate, so a slider's rectangle follows it
        // only while its context is the active one.
        if ((record.m_type == NAV_SLIDER_VERTICAL || record.m_type == NAV_SLIDER_HORIZONTAL) && record.m_pObject)
            record.m_rect = elementRect(static_cast<PhysicsElement*>(record.m_pObject));
        if (!record.m_rect.containsPoint(px, py))
            continue;
        // Where rectangles overlap, the record registered last ends up under the mouse, yet the
        // delegate hears of a press or release for each one hit.
        candidate = (int)i;
        if ((press || release) && m_pDelegate) {
            std::string name = record.m_name;
            m_pDelegate->onElementClick(name, px, py, press ? 1 : 0);
            if (!m_isActive)
                return;
        }
    }
    m_elementUnderMouse = candidate;
}

MenuNavigationElement* MenuNavigationContext::getHighlightedElement()
{
    return m_highlighted >= 0 ? &m_elements[m_highlighted] : nullptr;
}

const MenuNavigationElement* MenuNavigationContext::highlighted() const
{
    return m_highlighted >= 0 ? &m_elements[m_highlighted] : nullptr;
}

const std::string& MenuNavigationContext::getHighlightedElementName() const
{
    const MenuNavigationElement* record = highlighted();
    return record ? record->m_name : emptyName();
}

MenuNavigationElement* MenuNavigationContext::getElementUnderMouse()
{
    return m_elementUnderMouse >= 0 ? &m_elements[m_elementUnderMouse] : nullptr;
}

// Compares addresses, so pass the same pointer that was registered.
bool MenuNavigationContext::isElementFocused(const void* e) const
{
    const MenuNavigationElement* record = highlighted();
    return record && record->m_pObject == e;
}

// True between keyDown and keyUp while b is highlighted; a direction press in between ends it.
bool MenuNavigationContext::isButtonDown(const Button* b) const
{
    const MenuNavigationElement* record = highlighted();
    return record && record->m_pObject == b && m_keyHeld;
}

// Reading consumes the flag: after one key release the first call returns true and the next
// returns false. Call it once per frame and keep the result if it is needed twice.
bool MenuNavigationContext::isButtonActivated(const Button* b)
{
    MenuNavigationElement* record = getHighlightedElement();
    if (!record || record->m_pObject != b || !record->m_activated)
        return false;
    record->m_activated = 0;
    return true;
}

// Works like isButtonActivated, for slider steps made by navigate. Changes to the slider from
// elsewhere do not set the flag.
bool MenuNavigationContext::hasBeenMoved(const PhysicsElement* s)
{
    MenuNavigationElement* record = getHighlightedElement();
    if (!record || record->m_pObject != s || !record->m_moved)
        return false;
    record->m_moved = 0;
    return true;
}

}  // namespace MyPsVitaGame
