#pragma once
// A horizontal pager: a row of equal items, one current, sliding to another
// in a blocking eased animation of 0.3 s with its own sound. Neighbours that
// peek in at the sides take a click through an invisible hit button.

#include <vector>

#include "ui/Element.h"

namespace MyPsVitaGame {

class Button;
class Carousel;

class ICarouselDelegate {
public:
    virtual void onItemSwitched(Carousel*, int) {}

protected:
    ~ICarouselDelegate() = default;
};

class Carousel : public Element {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static const unsigned SLIDE_VOICE = 211;

    Carousel(float x, float y, float itemWidth, float itemHeight, float gap, ICarouselDelegate* delegate);
    ~Carousel() override;

    void addItem(Element* item, int owned);
    Element* getItem(int index) const;
    int getCurrentIndex() const { return m_currentIndex; }
    // Kept with the width; the slide itself uses the width and gap only.

    void skipTo(int index);
    void scrollTo(int index);
    void scrollRight() { scrollTo(m_currentIndex + 1); }
    void scrollLeft() { scrollTo(m_currentIndex - 1); }

    void onUpdate() override;

    // Quadratic ease in and out; t is held to the duration, so the slide never
    // overshoots its end.
    static float easingFunction(float t, float change, float start, float duration);

private:
    bool isIndex(int index) const { return index >= 0 && index < (int)m_items.size(); }
    void scroll(float delta);
    void notifyItemSwitched(int previousIndex);

    float m_itemWidth;
    float m_gap;
    int m_currentIndex;
    ICarouselDelegate* m_delegate;
    float m_startX;
    std::vector<Element*> m_items;
    std::vector<Button*> m_itemButtons;
};

}  // namespace MyPsVitaGame
