/*
 * Runs a tree of screen elements: an update advances tweens and blinking, hands an origin down to
 * the children and updates them in turn, and rendering walks the same lists. Positions are
 * relative to the parent, so a child follows a moved parent at the parent's next update. Ownership
 * is kept as indices into the child list, which is why inserting at the front renumbers them.
 * Cleanup must run before an element is destroyed, because the destructor deletes no children.
 */
#include "Element.h"

#include <set>
#include <tuple>

#include "zx/bitmap.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

int Element::s_liveCount = 0;

// ---------------------------------------------------------------- Tween

Element::Tween::Tween()
    : m_dt(0.0f), m_delta(0.0f), m_pTarget(nullptr), m_from(0.0f), m_to(1.0f), m_duration(1.0f),
      m_elapsed(0.0f), m_started(false)
{
}

// A delay is stored as negative elapsed time: with delay 0.5 and duration 1 the tween runs from
// -0.5 to 1, and the target is left alone while the time is below 0.
Element::Tween::Tween(float* target, float from, float to, float duration, float delay)
    : m_dt(0.0f), m_delta(0.0f), m_pTarget(target), m_from(from), m_to(to), m_duration(duration),
      m_elapsed(-delay), m_started(false)
{
}

int Element::Tween::step()
{
    if (m_elapsed >= m_duration)
        return 0;
    if (m_started) {
        m_dt = m_timer.querySecondsFloat();
    } else {
        // The first step counts one nominal frame whatever the real frame time.
        m_started = true;
        m_dt = 0.016f;
        m_delta = m_to - m_from;
        if (m_elapsed >= 0.0f && m_pTarget)
            *m_pTarget = m_from;
    }
    // The last step is cut to the time left, which must be read before m_elapsed is overwritten:
    // at 0.99 of 1 second, a 0.016 frame counts as 0.01.
    if (m_elapsed + m_dt > m_duration) {
        m_dt = m_duration - m_elapsed;
        m_elapsed = m_duration;
    } else {
        m_elapsed += m_dt;
    }
    // Adding an increment keeps whatever else moved the target meanwhile. The duration test keeps
    // a delayed tween of zero length from dividing by zero.
    if (m_elapsed >= 0.0f && m_pTarget && m_duration > 0.0f)
        *m_pTarget += m_dt / m_duration * m_delta;
    m_timer.start();
    return 1;
}

void Element::Tween::speedUp(float f)
{
    m_elapsed *= f;
    m_duration *= f;
}

// ---------------------------------------------------------------- Image

Element::Image::Image()
    : m_pBitmap(nullptr), m_pRect(nullptr), m_offsetX(0.0f), m_offsetY(0.0f), m_width(0.0f), m_height(0.0f)
{
}

Element::Image::Image(const Zx::Spritesheet* sheet, unsigned index) : Image()
{
    if (!sheet)
        return;
    m_pBitmap = const_cast<Zx::Bitmap*>(sheet->getBitmap());
    m_pRect = sheet->getSpriteAt(index);
    if (m_pRect && m_pBitmap) {
        m_width = m_pRect->w * m_pBitmap->getWidth();
        m_height = m_pRect->h * m_pBitmap->getHeight();
    }
}

Element::Image::Image(const Zx::Spritesheet* sheet, unsigned index, float w, float h) : Image()
{
    m_width = w;
    m_height = h;
    if (!sheet)
        return;
    m_pBitmap = const_cast<Zx::Bitmap*>(sheet->getBitmap());
    m_pRect = getTiledRect(w, h, sheet->getSpriteAt(index), m_pBitmap);
}

Element::Image::Image(Zx::Bitmap* bitmap) : Image()
{
    m_pBitmap = bitmap;
    m_pRect = internRect(ZxRect(0.0f, 0.0f, 1.0f, 1.0f));
    if (bitmap) {
        m_width = bitmap->getWidth();
        m_height = bitmap->getHeight();
    }
}

// Keeps the cell's corner but takes the extent from w and h, as a fraction of the bitmap: 100
// pixels of a 400 pixel wide bitmap become 0.25, however wide the cell is.
const ZxRect* Element::Image::getTiledRect(float w, float h, const ZxRect* cell, const Zx::Bitmap* bitmap)
{
    if (!cell || !bitmap || bitmap->getWidth() <= 0.0f || bitmap->getHeight() <= 0.0f)
        return nullptr;
    return internRect(ZxRect(cell->x, cell->y, w / bitmap->getWidth(), h / bitmap->getHeight()));
}

const ZxRect* Element::Image::internRect(const ZxRect& rect)
{
    // Images are copied freely and never release their rectangle, so each
    // distinct one is kept once for the life of the process.
    struct Less {
        bool operator()(const ZxRect& a, const ZxRect& b) const
        {
            return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
        }
    };
    // Set nodes do not move on later inserts, so the returned pointers stay valid; the set is
    // never deleted, which keeps them valid during static destruction too.
    static std::set<ZxRect, Less>* s_rects = new std::set<ZxRect, Less>();
    return &*s_rects->insert(rect).first;
}

// ---------------------------------------------------------------- Element

Element::Element() : Element(0.0f, 0.0f, 0.0f, 0.0f, 17) {}

Element::Element(float x, float y) : Element(x, y, 0.0f, 0.0f, 17) {}

Element::Element(float x, float y, float w, float h) : Element(x, y, w, h, 17) {}

Element::Element(float x, float y, float w, float h, int align)
    : m_elementType(0), m_x(x), m_y(y), m_originX(0.0f), m_originY(0.0f), m_width(w), m_height(h),
      m_flickerCount(0), m_align(align), m_flickerFrames(0), m_visible(1), m_forceUpdate(0), m_pParent(nullptr)
{
    ++s_liveCount;
}

Element::Element(const Element& other)
    : m_elementType(other.m_elementType), m_x(other.m_x), m_y(other.m_y), m_originX(other.m_originX),
      m_originY(other.m_originY), m_width(other.m_width), m_height(other.m_height),
      m_flickerCount(other.m_flickerCount), m_align(other.m_align), m_tweens(other.m_tweens),
      m_children(other.m_children), m_ownedChildren(other.m_ownedChildren), m_flickerFrames(other.m_flickerFrames),
      m_visible(other.m_visible), m_forceUpdate(other.m_forceUpdate), m_pParent(other.m_pParent)
{
    ++s_liveCount;
}

Element::~Element()
{
    --s_liveCount;
}

// Turns the anchor point into the top left corner. Bits 1, 4 and 2 mean left, centre and right;
// 0x10, 0x40 and 0x20 mean top, middle and bottom, tested in that order. With align 68 (0x40 + 4),
// a 100 by 40 element at 200, 100 starts at 150, 80.
void Element::getAlignedPos(float& x, float& y) const
{
    if (m_align == 17)
        return;
    if ((m_align & 1) == 0) {
        if (m_align & 4)
            x -= m_width * 0.5f;
        else if (m_align & 2)
            x -= m_width;
    }
    if ((m_align & 0x10) == 0) {
        if (m_align & 0x40)
            y -= m_height * 0.5f;
        else if (m_align & 0x20)
            y -= m_height;
    }
}

void Element::getChildOrigin(float& x, float& y) const
{
    float ax = m_x;
    float ay = m_y;
    getAlignedPos(ax, ay);
    x = m_originX + ax;
    y = m_originY + ay;
}

void Element::onRender()
{
    if (!m_visible)
        return;
    for (Element* child : m_children)
        child->onRender();
}

void Element::onUpdate()
{
    // The parent clears its flag only after its child loop, so a forced update reaches hidden
    // descendants too.
    if (m_pParent && m_pParent->m_forceUpdate)
        m_forceUpdate = 1;

    bool advanced = false;
    for (Tween& t : m_tweens)
        if (t.step())
            advanced = true;
    // Finished tweens stay in the list until a pass in which none advances, then all go together.
    if (!advanced && !m_tweens.empty())
        m_tweens.clear();

    // Visibility flips every second update and the count drops each time the element reappears, so
    // a blink ends visible: a count of 2 gives off, on, off, on for an element that starts shown.
    if (m_flickerCount > 0) {
        if (m_flickerFrames > 1) {
            m_flickerFrames = 0;
            m_visible = !m_visible;
            if (m_visible)
                --m_flickerCount;
        }
        ++m_flickerFrames;
    }

    // Tweens and flicker have already run by now, so a hidden element can still blink back on.
    if (!m_visible && !m_forceUpdate)
        return;

    float ox, oy;
    getChildOrigin(ox, oy);
    // Index loop: a child's update may add children to this element.
    for (size_t i = 0; i < m_children.size(); ++i) {
        Element* child = m_children[i];
        if (!child)
            continue;
        child->m_originX = ox;
        child->m_originY = oy;
        child->onUpdate();
    }
    m_forceUpdate = 0;
}

void Element::onForceUpdate()
{
    m_forceUpdate = 1;
    onUpdate();
}

float Element::measureChildren(bool horizontal) const
{
    float extent = 0.0f;
    for (Element* child : m_children) {
        if (!child)
            continue;
        float x = child->m_x;
        float y = child->m_y;
        child->getAlignedPos(x, y);
        float e = horizontal ? x + child->getWidth() : y + child->getHeight();
        if (e > extent)
            extent = e;
    }
    return extent;
}

float Element::getWidth()
{
    return m_children.empty() ? m_width : measureChildren(true);
}

float Element::getHeight()
{
    return m_children.empty() ? m_height : measureChildren(false);
}

void Element::addChild(Element* child, int owned, int append)
{
    if (!child)
        return;
    for (Element* e = this; e; e = e->m_pParent)
        if (e == child)
            return;  // an ancestor (or this element itself) would make a cycle

    child->m_pParent = this;
    if (append) {
        if (owned)
            m_ownedChildren.push_back((unsigned)m_children.size());
        m_children.push_back(child);
        getChildOrigin(child->m_originX, child->m_originY);
    } else {
        // Everything behind the new front child moves one slot down.
        for (unsigned& pos : m_ownedChildren)
            ++pos;
        if (owned)
            m_ownedChildren.push_back(0);
        m_children.insert(m_children.begin(), child);
    }
}

// Cleaning comes first because a child must release its own owned children before it is deleted.
// Children that are not owned are cleaned but left alive.
void Element::releaseChildren()
{
    for (Element* child : m_children)
        if (child)
            child->onCleanUp();
    for (unsigned pos : m_ownedChildren) {
        if (pos < m_children.size() && m_children[pos]) {
            delete m_children[pos];
            m_children[pos] = nullptr;
        }
    }
    m_ownedChildren.clear();
    m_children.clear();
}

void Element::onCleanUp()
{
    releaseChildren();
    m_tweens.clear();
    m_pParent = nullptr;
}

void Element::clearChildren()
{
    releaseChildren();
}

void Element::setTween(Tween t)
{
    m_tweens.push_back(t);
}

void Element::setTweenOn(Tween t, float* target)
{
    t.m_pTarget = target;
    m_tweens.push_back(t);
}

int Element::isTweeningOn(float* target) const
{
    for (const Tween& t : m_tweens)
        if (t.m_pTarget == target && t.m_elapsed < t.m_duration)
            return 1;
    return 0;
}

// Null drops every tween. Otherwise matching tweens are marked finished in place, so the target
// keeps its current value and the entries wait for onUpdate to clear the list.
void Element::killTweens(float* target)
{
    if (!target) {
        m_tweens.clear();
        return;
    }
    for (Tween& t : m_tweens)
        if (t.m_pTarget == target)
            t.m_duration = t.m_elapsed;
}

void Element::speedUpTweens(float f)
{
    for (Tween& t : m_tweens)
        t.speedUp(f);
}

void Element::setFlicker(unsigned n)
{
    m_flickerCount = n;
    // Zero also cancels a running blink, which may have stopped in its hidden half.
    if (n == 0) {
        m_flickerFrames = 0;
        m_visible = 1;
    }
}

}  // namespace MyPsVitaGame
