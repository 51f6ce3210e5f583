#pragma once
// An element that draws one picture stretched over its rectangle.

#include "Element.h"

namespace MyPsVitaGame {

class ImageElement : public Element {
public:
    ImageElement();
    ImageElement(float x, float y, float w, float h, Element::Image image);
    ImageElement(float x, float y, float w, float h, int align, Element::Image image);
    ~ImageElement() override;

    void onRender() override;
    void drawImage();

    Element::Image m_image;
};

}  // namespace MyPsVitaGame
