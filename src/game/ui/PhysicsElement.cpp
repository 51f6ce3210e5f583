/*
 * Moves an element once per frame from its velocity. updatePhysics first reads the touch queues
 * through checkDragged, then applies the snap spring and friction if no finger holds the element,
 * adds the velocity to the position, and finally works out the snap index and the limits. Dragging
 * only sets the velocity, so the same step that lets the content glide also makes it follow the
 * finger.
 */
#include "PhysicsElement.h"

#include <cmath>

namespace MyPsVitaGame {

PhysicsElement::PhysicsElement() : PhysicsElement(0.0f, 0.0f, 0.0f, 0.0f, AXIS_NONE, 0.0f, 0.0f) {}

PhysicsElement::PhysicsElement(Axis axes, float friction, float spring)
    : PhysicsElement(0.0f, 0.0f, 0.0f, 0.0f, axes, friction, spring)
{
}

PhysicsElement::PhysicsElement(float x, float y, float w, float h, Axis axes, float friction, float spring)
    : Element(x, y, w, h), m_dragAxes(axes), m_spring(spring), m_friction(friction), m_snapSpacing(0.0f),
      m_snapAxis(AXIS_HORIZONTAL), m_snapIndex(0), m_snapCount(0), m_hasRange(0), m_isBeingDragged(0),
      m_velocityX(0.0f), m_velocityY(0.0f), m_min(0.0f), m_max(0.0f)
{
}

PhysicsElement::~PhysicsElement() {}

// Snap positions run from 0 downwards, so count is the highest index and not the number of
// positions: spacing 100 and count 3 give 0, -100, -200 and -300. A count of 0 means no last
// position, and a spacing of 0 turns snapping off.
void PhysicsElement::setSnapTo(float spacing, int count, Axis axis)
{
    m_snapSpacing = spacing;
    m_snapCount = count;
    m_snapAxis = axis;
}

void PhysicsElement::setMinMaxDrag(int min, int max)
{
    m_min = (float)min;
    m_max = (float)max;
    m_hasRange = 1;
}

void PhysicsElement::nudge(float dx, float dy)
{
    m_velocityX += dx;
    m_velocityY += dy;
}

void PhysicsElement::springBy(float dx, float dy)
{
    m_velocityX += dx * m_spring;
    m_velocityY += dy * m_spring;
}

bool PhysicsElement::getIsMoving(float threshold) const
{
    return std::fabs(m_velocityX) > threshold || std::fabs(m_velocityY) > threshold;
}

float PhysicsElement::getClosestSnap() const
{
    if (m_snapSpacing == 0.0f)
        return 0.0f;
    float spacing = m_snapSpacing;
    float velocity = m_snapAxis == AXIS_VERTICAL ? m_velocityY : m_velocityX;
    // Looks seven frames ahead so that a flick reaches the next snap position, but by no more than
    // 0.7 of the spacing.
    float lookAhead = 7.0f * velocity;
    if (std::abs((int)lookAhead) > 0.7f * spacing)
        lookAhead = lookAhead < 0.0f ? -0.7f * spacing : 0.7f * spacing;
    float p = lookAhead + snapPosition();
    // Truncates to a multiple of the spacing, then steps one further if the rest is over half.
    // Spacing 100, position -130 and velocity -5 give p = -165, base = -100 and r = -65, so the
    // result is -200.
    float base = (float)(int)((float)(int)(p / spacing) * spacing);
    float r = (float)(int)(p - base);
    if (std::fabs(r) > 0.5f * spacing)
        base += r >= 0.0f ? spacing : -spacing;
    if (m_snapCount != 0) {
        if (base > 0.0f)
            base = 0.0f;
        float lowest = -(float)m_snapCount * spacing;
        if (base < lowest)
            base = (float)(int)lowest;
    }
    return base;
}

bool PhysicsElement::normalisable() const
{
    // The range is cut to whole pixels before the test, as in the two methods below, so neither
    // divides by zero or works with an empty range.
    return m_hasRange && m_dragAxes != 0 && !(m_min == 0.0f && m_max == 0.0f) && (int)(m_max - m_min) != 0;
}

float PhysicsElement::getPositionNormalised() const
{
    if (!normalisable())
        return 0.0f;
    float range = (float)(int)(m_max - m_min);
    // With both axes draggable the horizontal position counts. Limits of -200 and 0 with m_x at
    // -50 give 0.75.
    float p = (m_dragAxes & AXIS_HORIZONTAL) ? m_x : m_y;
    return (p - m_min) / range;
}

void PhysicsElement::setPositionNormalised(float v)
{
    if (!normalisable())
        return;
    float range = (float)(int)(m_max - m_min);
    if (m_dragAxes & AXIS_HORIZONTAL)
        m_x = v * range + m_min;
    if (m_dragAxes & AXIS_VERTICAL)
        m_y = v * range + m_min;
}

bool PhysicsElement::checkInRect(const Zx::TouchManager::TouchEventElem* touch) const
{
    float tx = touch->x * Zx::TouchManager::TOUCH_TO_DISPLAY;
    float ty = touch->y * Zx::TouchManager::TOUCH_TO_DISPLAY;
    float left = m_x + m_originX;
    float top = m_y + m_originY;
    // The edges themselves do not count as inside, and the element's alignment is not considered.
    return tx > left && tx < left + m_width && ty > top && ty < top + m_height;
}

void PhysicsElement::checkDragged()
{
    if (!m_visible || m_dragAxes == 0)
        return;
    const Zx::TouchManager::TouchEventInfo& touches = Zx::TouchManager::s_touchEventInfo;
    // Held touches are looked at before moved ones, so one resting finger wins over another that
    // is moving.
    for (const Zx::TouchManager::TouchEventElem* t = touches.heldQueue; t; t = t->next) {
        if (checkInRect(t)) {
            // A resting finger stops the content.
            m_isBeingDragged = 1;
            m_velocityX = 0.0f;
            m_velocityY = 0.0f;
            return;
        }
    }
    for (const Zx::TouchManager::TouchEventElem* t = touches.movedQueue; t; t = t->next) {
        if (checkInRect(t)) {
            m_isBeingDragged = 1;
            // The finger's movement becomes the velocity, and it remains after release as the
            // glide. An axis that cannot be dragged keeps its own velocity.
            if (m_dragAxes & AXIS_HORIZONTAL)
                m_velocityX = t->dx * Zx::TouchManager::TOUCH_TO_DISPLAY;
            if (m_dragAxes & AXIS_VERTICAL)
                m_velocityY = t->dy * Zx::TouchManager::TOUCH_TO_DISPLAY;
            return;
        }
    }
    m_isBeingDragged = 0;
}

void PhysicsElement::updatePhysics()
{
    checkDragged();
    bool snapping = m_snapSpacing != 0.0f;
    if (!m_isBeingDragged && snapping) {
        // Both positions are cut to whole pixels, so the spring rests once those agree: a target
        // of -200 and a position of -200.6 give 0.
        float d = (float)((int)getClosestSnap() - (int)snapPosition());
        if (d != 0.0f) {
            if (m_snapAxis == AXIS_VERTICAL)
                springBy(0.0f, d);
            else
                springBy(d, 0.0f);
        }
    }
    // Skipped during a drag so that the content keeps pace with the finger. A friction of 0.1
    // leaves 90 percent of the velocity each frame.
    if (!m_isBeingDragged && (m_velocityX != 0.0f || m_velocityY != 0.0f)) {
        m_velocityX *= 1.0f - m_friction;
        m_velocityY *= 1.0f - m_friction;
    }
    m_x += m_velocityX;
    m_y += m_velocityY;
    if (snapping) {
        // Rounds to the nearest position: spacing 100 at -160 gives 210 / 100, cut to 2.
        int index = (int)((0.5f * m_snapSpacing - snapPosition()) / m_snapSpacing);
        if (index < 0)
            index = 0;
        if (m_snapCount != 0 && index > m_snapCount)
            index = m_snapCount;
        m_snapIndex = index;
    }
    if (m_hasRange) {
        // With a snap count the limits are the first and last snap positions and m_min and m_max
        // are ignored, though setMinMaxDrag must still have been called for any clamping.
        if (m_snapCount != 0 && snapping) {
            float& p = m_snapAxis == AXIS_VERTICAL ? m_y : m_x;
            float lowest = -(float)m_snapCount * m_snapSpacing;
            if (p > 0.0f)
                p = 0.0f;
            if (p < lowest)
                p = lowest;
        } else {
            auto clamp = [this](float& p) {
                if (p > m_max)
                    p = m_max;
                if (p < m_min)
                    p = m_min;
            };
            if (m_dragAxes & AXIS_HORIZONTAL)
                clamp(m_x);
            if (m_dragAxes & AXIS_VERTICAL)
                clamp(m_y);
        }
    }
}

void PhysicsElement::onUpdate()
{
    updatePhysics();
    Element::onUpdate();
}

void PhysicsElement::onRender()
{
    Element::onRender();
}

}  // namespace MyPsVitaGame
