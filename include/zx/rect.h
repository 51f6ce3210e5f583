#pragma once
// A rectangle of four floats: an area of the canvas in pixels, or, as a
// source rectangle of a bitmap, a part of it in texture units (0..1).

struct ZxRect {
    float x;
    float y;
    float w;
    float h;

    // Left unset on purpose: sheets fill large arrays of these.
    ZxRect() = default;
    ZxRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    ZxRect(const ZxRect& other) = default;
    ZxRect& operator=(const ZxRect& other) = default;

    // Left and top edges inside, right and bottom edges outside.
    bool containsPoint(float px, float py) const
    {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};
