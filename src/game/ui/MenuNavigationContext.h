/*
 * Holds the records of one screen and the calls that feed input into them. A screen adds its
 * records, links them and names a default element, then has MenuNavigationManager activate the
 * context. After that it passes on key and direction calls, runs onUpdate each frame and asks the
 * query methods what was activated or moved. Those two queries clear the flag they report, so
 * their callers share that state.
 */
#pragma once
// One screen's focus model: navigable things registered under literal names,
// each linked to its left, right, up and down neighbours by name. Only the
// context on top of the navigation stack receives input. A name that no
// record bears is a dead end.

#include <string>
#include <vector>

#include "zx/rect.h"

namespace MyPsVitaGame {

class Button;
class IMenuNavigationDelegate;
class PhysicsElement;

// The type decides what m_pObject is cast to: Button for NAV_BUTTON, PhysicsElement for both
// slider types. For NAV_CALLBACK the pointer is passed on uncast.
enum MenuNavigationElementType {
    NAV_AREA = 0,
    NAV_BUTTON = 1,
    NAV_SLIDER_VERTICAL = 2,
    NAV_SLIDER_HORIZONTAL = 3,
    NAV_CALLBACK = 4
};

struct MenuNavigationElement {
    std::string m_name;
    MenuNavigationElementType m_type;
    // Not owned: the object must outlive the record or the context must be reset first. It has to
    // be stored as exactly the pointer type that m_type implies, since the cast back goes through
    // void.
    void* m_pObject;
    void (*m_callback)(void*);
    // In canvas units. onUpdate and updateMouse overwrite it for buttons and sliders that have an
    // object.
    ZxRect m_rect;
    // Links are names, looked up only when followed, so the order of registration does not matter
    // for targets.
    std::string m_left;
    std::string m_right;
    std::string m_up;
    std::string m_down;
    int m_activated;
    int m_moved;
    // Nonzero makes onUpdate fire the button and report the click to the delegate.
    int m_notify;
};

class MenuNavigationContext {
public:
    explicit MenuNavigationContext(IMenuNavigationDelegate* delegate);
    virtual ~MenuNavigationContext();

    // The records returned stay valid until the next registration.
    MenuNavigationElement* addElement(const char* name, MenuNavigationElementType type, void* object, ZxRect rect);
    MenuNavigationElement* addButton(const char* name, Button* button, int notify);
    MenuNavigationElement* addButton(const char* name, Button* button, const ZxRect& rect);
    MenuNavigationElement* addSlider(const char* name, PhysicsElement* slider, int horizontal);
    MenuNavigationElement* addCallback(const char* name, void (*fn)(void*), void* data);

    void setupElementNavigation(const char* name, const char* left, const char* right, const char* up,
                                const char* down);
    // Names end with a null pointer.
    void setupVerticalGroup(const char* first, ...);
    void setupHorizontalGroup(const char* first, ...);
    void setupVerticalGroup(const std::vector<std::string>& names);
    void setupHorizontalGroup(const std::vector<std::string>& names);

    void setDefaultElement(const std::string& name) { m_defaultElement = name; }
    const std::string& getDefaultElement() const { return m_defaultElement; }
    void setCurrentElement(const std::string& name);
    void reset();

    void keyDown();
    void keyUp();
    void navigateLeft();
    void navigateRight();
    void navigateUp();
    void navigateDown();

    void enable() { m_enabled = 1; }
    // Stops directions, keyDown and the work of onUpdate. setCurrentElement still works, and so
    // does the release of a key already held.
    void disable() { m_enabled = 0; }
    int isEnabled() const { return m_enabled; }
    // Called by the manager on entering and leaving the stack; calling it directly sets the flag
    // without making the context receive input.
    void onActivate() { m_isActive = 1; }
    void onDeactivate() { m_isActive = 0; }
    int isActive() const { return m_isActive; }

    void onUpdate();
    void onRender() {}

    MenuNavigationElement* getHighlightedElement();
    const std::string& getHighlightedElementName() const;
    MenuNavigationElement* getElementUnderMouse();
    MenuNavigationElement* findElement(const std::string& name);
    int getElementCount() const { return (int)m_elements.size(); }
    bool isElementFocused(const void* e) const;
    bool isButtonDown(const Button* b) const;
    bool isButtonActivated(const Button* b);
    bool hasBeenMoved(const PhysicsElement* s);

private:
    MenuNavigationContext(const MenuNavigationContext&) = delete;
    MenuNavigationContext& operator=(const MenuNavigationContext&) = delete;

    enum Direction { DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };
    void navigate(Direction dir);
    int findIndex(const std::string& name) const;
    const MenuNavigationElement* highlighted() const;
    void linkGroup(const std::vector<std::string>& names, bool vertical);
    void updateMouse();

    // May be null, and is not owned.
    IMenuNavigationDelegate* m_pDelegate;
    // Records keep their positions: highlight and under-mouse are indices.
    std::vector<MenuNavigationElement> m_elements;
    // -1 while nothing is highlighted; the same holds for m_elementUnderMouse.
    int m_highlighted;
    int m_elementUnderMouse;
    std::string m_defaultElement;
    int m_isActive;
    int m_enabled;
    int m_keyHeld;
    int m_lastMouseButtons;
};

}  // namespace MyPsVitaGame
