// The stage pager: placing items, skipping and sliding between them with
// input muted, and taking clicks on the neighbours.

#include "Carousel.h"

#include <algorithm>

#include "MenuTools.h"

#include "app/application.h"
#include "sound/SoundManager.h"
#include "ui/Button.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "zx/input_manager.h"
#include "zx/timer.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

namespace {
void muteInput(bool on)
{
    if (Zx::InputManager* input = Zx::InputManager::instance())
        input->mute(on ? 1 : 0);
    if (Zx::TouchManager* touch = Zx::TouchManager::instance())
        touch->mute(on);
}
}  // namespace

Carousel::Carousel(float x, float y, float itemWidth, float /*itemHeight*/, float gap, ICarouselDelegate* delegate)
    : Element(x, y), m_itemWidth(itemWidth), m_gap(gap), m_currentIndex(0),
      m_delegate(delegate), m_startX(x)
{
}

Carousel::~Carousel() {}

void Carousel::addItem(Element* item, int owned)
{
    item->setPosition((float)m_items.size() * (m_itemWidth + m_gap), 0.0f);
    addChild(item, owned, 1);
    m_items.push_back(item);
    Button* hit = new Button(item->m_x, item->m_y, item->m_width, item->m_height, 0u);
    addChild(hit, 1, 1);
    m_itemButtons.push_back(hit);
}

Element* Carousel::getItem(int index) const
{
    return isIndex(index) ? m_items[index] : nullptr;
}

void Carousel::skipTo(int index)
{
    if (!isIndex(index))
        return;
    const int previous = m_currentIndex;
    m_currentIndex = index;
    m_x = m_startX - (float)index * (m_itemWidth + m_gap);
    notifyItemSwitched(previous);
}

void Carousel::scrollTo(int index)
{
    if (!isIndex(index))
        return;
    scroll((float)(m_currentIndex - index) * (m_itemWidth + m_gap));
    const int previous = m_currentIndex;
    m_currentIndex = index;
    notifyItemSwitched(previous);
}

float Carousel::easingFunction(float t, float change, float start, float duration)
{
    t = std::min(std::max(t, 0.0f), duration);
    const float u = t / (duration / 2.0f);
    if (u < 1.0f)
        return change / 2.0f * u * u + start;
    const float v = u - 1.0f;
    return -change / 2.0f * (v * (v - 2.0f) - 1.0f) + start;
}

void Carousel::scroll(float delta)
{
    Zx::Timer timer;
    timer.start();
    const float start = m_x;
    if (SoundManager* sound = SoundManager::instance()) {
        sound->stopVoice(SLIDE_VOICE);
        sound->startVoice(SLIDE_VOICE);
    }
    // The context switched off here is the one switched on again, even when
    // another became the top of the stack during the slide.
    MenuNavigationContext* context = MenuNavigationManager::activeContext();
    muteInput(true);
    if (context)
        context->disable();

    // Without the frame loop no time passes: the slide ends at once.
    Application* app = Application::instance();
    float t = 0.0f;
    while (app) {
        t = timer.querySecondsFloat();
        m_x = easingFunction(t, delta, start, SLIDE_SECONDS);
        app->runLoopIteration();
        if (t >= SLIDE_SECONDS)
            break;
    }
    m_x = start + delta;
    if (app)
        app->runLoopIteration();

    if (context)
        context->enable();
    muteInput(false);
}

void Carousel::notifyItemSwitched(int previousIndex)
{
    for (int i = 0; i < (int)m_itemButtons.size(); ++i)
        m_itemButtons[i]->show(i != m_currentIndex);
    if (m_delegate)
        m_delegate->onItemSwitched(this, previousIndex);
}

void Carousel::onUpdate()
{
    // The neighbours' hit buttons take a tap before the items' own buttons
    // can, and are hidden while the items update.
    const int count = (int)m_itemButtons.size();
    for (int i = 0; i < count; ++i) {
        if (i == m_currentIndex)
            continue;
        m_itemButtons[i]->onUpdate();
        m_itemButtons[i]->hide();
    }
    Element::onUpdate();
    for (int i = 0; i < count; ++i) {
        if (i == m_currentIndex)
            continue;
        Button* hit = m_itemButtons[i];
        hit->show(1);
        if (takeFired(hit)) {
            scrollTo(i);
            return;
        }
    }
}

}  // namespace MyPsVitaGame
