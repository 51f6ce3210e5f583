#pragma once
// An element moved by a simple per-frame physics (velocity, friction, a
// spring towards evenly spaced snap positions, limits) that the pointer can
// drag along one or both axes. Velocities are in pixels per frame.

#include "Element.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

class PhysicsElement : public Element {
public:
    enum Axis { AXIS_NONE = 0, AXIS_HORIZONTAL = 1, AXIS_VERTICAL = 0x10, AXIS_BOTH = 0x11 };

    PhysicsElement();
    PhysicsElement(Axis axes, float friction, float spring);
    PhysicsElement(float x, float y, float w, float h, Axis axes, float friction, float spring);
    ~PhysicsElement() override;

    void setSnapTo(float spacing, int count, Axis axis);
    void setMinMaxDrag(int min, int max);
    void nudge(float dx, float dy);
    void springBy(float dx, float dy);
    float getClosestSnap() const;
    float getPositionNormalised() const;
    void setPositionNormalised(float v);
    int getIsBeingDragged() const { return m_isBeingDragged; }
    bool getIsMoving(float threshold) const;
    int getSnapIndex() const { return m_snapIndex; }

    void onUpdate() override;
    void onRender() override;

    void updatePhysics();
    void checkDragged();
    bool checkInRect(const Zx::TouchManager::TouchEventElem* touch) const;

    int m_dragAxes;
    float m_spring;
    float m_friction;
    float m_snapSpacing;
    int m_snapAxis;
    int m_snapIndex;
    int m_snapCount;
    int m_hasRange;
    int m_isBeingDragged;
    float m_velocityX;
    float m_velocityY;
    float m_min;
    float m_max;

private:
    float snapPosition() const { return m_snapAxis == AXIS_VERTICAL ? m_y : m_x; }
    bool normalisable() const;
};

}  // namespace MyPsVitaGame
