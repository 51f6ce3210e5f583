#pragma once
// The base of every widget: a retained tree of elements placed in canvas
// pixels, with linear tweens on wall-clock time and blinking by frame count.
// Heap children added as owned are deleted by onCleanUp or clearChildren,
// never by the destructor.

#include <string>
#include <vector>

#include "zx/rect.h"
#include "zx/timer.h"

namespace Zx {
class Bitmap;
class Spritesheet;
}

namespace MyPsVitaGame {

class Element {
public:
    // A linear tween of one float, moving its target by increments.
    struct Tween {
        Zx::Timer m_timer;
        float m_dt;
        float m_delta;
        float* m_pTarget;
        float m_from;
        float m_to;
        float m_duration;
        float m_elapsed;
        // Kept apart from m_dt: a later step may measure 0 s and must not be
        // taken for the first one.
        bool m_started;

        Tween();
        Tween(float* target, float from, float to, float duration, float delay);

        // Advances once; 0 when already finished.
        int step();
        void speedUp(float f);
    };

    // A sprite handle: never owns its bitmap.
    struct Image {
        Zx::Bitmap* m_pBitmap;
        const ZxRect* m_pRect;
        float m_offsetX;
        float m_offsetY;
        float m_width;
        float m_height;

        Image();
        Image(const Zx::Spritesheet* sheet, unsigned index);
        Image(const Zx::Spritesheet* sheet, unsigned index, float w, float h);
        Image(Zx::Bitmap* bitmap);

        // Rectangles made here are interned: one per distinct value for the
        // life of the process, however many Images are built from them.
        static const ZxRect* getTiledRect(float w, float h, const ZxRect* cell, const Zx::Bitmap* bitmap);
        static const ZxRect* internRect(const ZxRect& rect);
    };

    Element();
    Element(float x, float y);
    Element(float x, float y, float w, float h);
    Element(float x, float y, float w, float h, int align);
    Element(const Element& other);
    Element& operator=(const Element& other) = default;
    virtual ~Element();

    virtual void onRender();
    virtual void onUpdate();
    virtual float getWidth();
    virtual float getHeight();
    virtual void addChild(Element* child, int owned, int append);
    virtual void onCleanUp();
    virtual void clearChildren();

    int getChildCount() const { return (int)m_children.size(); }
    Element* getChildAt(unsigned i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    Element* getLastChild() const { return m_children.empty() ? nullptr : m_children.back(); }

    void getAlignedPos(float& x, float& y) const;

    void setPosition(float x, float y)
    {
        m_x = x;
        m_y = y;
    }
    void setPosX(float x) { m_x = x; }
    float getPosX() const { return m_x; }
    float getPosY() const { return m_y; }
    void setWidth(float w) { m_width = w; }
    void setHeight(float h) { m_height = h; }
    void setDimensions(float w, float h)
    {
        m_width = w;
        m_height = h;
    }
    void setAlign(int align) { m_align = align; }

    void show(int v) { m_visible = v; }
    void hide() { m_visible = 0; }
    int getIsVisible() const { return m_visible; }
    void setDebugName(const std::string&) {}

    void onForceUpdate();

    void setTween(Tween t);
    void setTweenOn(Tween t, float* target);
    int isTweeningOn(float* target) const;
    void killTweens(float* target);
    void speedUpTweens(float f);
    void setFlicker(unsigned n);

    Element* getParent() const { return m_pParent; }

    // Elements alive now (constructed minus destroyed), to check that trees
    // built and cleaned up over and over do not leak.
    static int getLiveCount() { return s_liveCount; }

    int m_elementType;
    float m_x;
    float m_y;
    float m_originX;
    float m_originY;
    float m_width;
    float m_height;
    unsigned m_flickerCount;
    int m_align;
    std::vector<Tween> m_tweens;
    std::vector<Element*> m_children;
    std::vector<unsigned> m_ownedChildren;
    int m_flickerFrames;
    int m_visible;
    int m_forceUpdate;
    Element* m_pParent;

protected:
    // Origin handed to the children: this element's origin plus its aligned position.
    void getChildOrigin(float& x, float& y) const;
    // Width or height over the children; 0 without any.
    float measureChildren(bool horizontal) const;
    // Deletes the owned children after cleaning the whole subtree.
    void releaseChildren();

private:
    static int s_liveCount;
};

}  // namespace MyPsVitaGame
