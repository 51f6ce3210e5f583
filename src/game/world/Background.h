#pragma once
// The parallax backdrop of one stage theme: six layers fixed on screen that
// scroll through their texture rectangles, and the filler below the nearest.

#include <vector>

#include "zx/rect.h"

namespace Zx {
class Bitmap;
class Spritesheet;
}

namespace MyPsVitaGame {

class Background {
public:
    static const unsigned LAYER_COUNT = 6;
    static const unsigned FILLER_SHEET = 65;

    Background();
    ~Background() {}

    // theme: a stage index 0..4; may be called again without onCleanup.
    void onLoad(unsigned theme);
    void onReset();
    // speedY is not used: the layers only scroll sideways.
    void onUpdate(float speedX, float speedY);
    void onRender();
    void onCleanup();

    // The shown part of a layer's bitmap; null while no theme is loaded.
    const ZxRect* getScrollRect(unsigned layer) const
    {
        return layer < m_scrollRects.size() ? &m_scrollRects[layer] : nullptr;
    }

private:
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    Zx::Bitmap* m_pLayers[LAYER_COUNT];
    Zx::Spritesheet* m_pFiller;
    // Empty from construction and after onCleanup: nothing scrolls then.
    std::vector<ZxRect> m_scrollRects;
    unsigned m_layerOffsets[LAYER_COUNT];
};

}  // namespace MyPsVitaGame
