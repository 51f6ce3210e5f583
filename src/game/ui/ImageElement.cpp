/*
 * Draws a bitmap stretched to the element's width and height. Each render goes through drawImage
 * first and then the base class, so whatever the base renders lands on top of the picture.
 */
#include "ImageElement.h"

#include "zx/renderer.h"

namespace MyPsVitaGame {

ImageElement::ImageElement() : Element()
{
    m_elementType = 1;
}

ImageElement::ImageElement(float x, float y, float w, float h, Element::Image image)
    : Element(x, y, w, h), m_image(image)
{
    m_elementType = 1;
}

ImageElement::ImageElement(float x, float y, float w, float h, int align, Element::Image image)
    : Element(x, y, w, h, align), m_image(image)
{
    m_elementType = 1;
}

ImageElement::~ImageElement() {}

void ImageElement::onRender()
{
    // Only the exact value 1 draws the picture, while the base render is called whatever the flag
    // holds.
    if (m_visible == 1)
        drawImage();
    Element::onRender();
}

void ImageElement::drawImage()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!renderer || !m_image.m_pBitmap)
        return;
    // Local copies, so aligning the drawing position leaves the element's own position alone.
    float x = m_x;
    float y = m_y;
    getAlignedPos(x, y);
    x += m_originX + m_image.m_offsetX + renderer->getCameraX();
    y += m_originY + m_image.m_offsetY + renderer->getCameraY();
    renderer->drawBitmap(m_image.m_pBitmap, m_image.m_pRect, x, y, m_width, m_height);
}

}  // namespace MyPsVitaGame
