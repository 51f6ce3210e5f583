/*
 * Wraps cairo so that callers deal in PNG bytes held in strings and in simple shapes. Encoding and
 * decoding go through two stream callbacks that find their state behind the closure pointer. A
 * surface that cannot be made or encoded ends the program, while bytes that do not decode give
 * nullptr, so decoding is the result a caller has to test. The path helpers only add to the
 * current path; the fill helpers then paint it.
 */
#include "draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ContentGen {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Read position in a string it borrows; the string must outlive the decoding.
struct PngReader {
    const std::string* bytes;
    size_t pos;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    PngReader* r = static_cast<PngReader*>(closure);
    // All or nothing: with 10 bytes left, a request for 12 fails and pos stays put, so truncated
    // data ends as a decoding error.
    if (r->pos + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy(r->bytes->begin() + r->pos, r->bytes->begin() + r->pos + length, data);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo reports failure through an error surface, not a null pointer, hence the status test.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contentgen: cannot make a %dx%d surface\n", width, height);
        std::abort();
    }
    return s;
}

std::string pngBytes(cairo_surface_t* surface) {
    std::string out;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contentgen: PNG encoding failed\n");
        std::abort();
    }
    return out;
}

cairo_surface_t* surfaceFromPng(const std::string& bytes) {
    PngReader reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // The error surface is an object too and is released here.
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// m_surface is declared before m_cr, so it is ready when cairo_create uses it.
Canvas::Canvas(int width, int height)
    : m_surface(newSurface(width, height)), m_cr(cairo_create(m_surface)), m_width(width), m_height(height) {}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::string Canvas::png() { return pngBytes(m_surface); }

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Keeps opposite corners from overlapping: a 100 x 20 box with radius 15 gets 10.
    double r = std::min(radius, std::min(w, h) / 2.0);
    // Without a new sub-path the first arc would be joined to the previous point. The straight
    // sides are the lines cairo adds between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and dips alternate: five points step by 36 degrees, from a tip at -90 to a dip at
        // -54.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<GradientStop> stops,
                bool preserve) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(g, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_set_source(cr, g);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference to the pattern, so only ours is dropped.
    cairo_pattern_destroy(g);
}

void fillAndOutline(cairo_t* cr, const Rgba& fill, double lineWidth, const Rgba& outline) {
    setColour(cr, fill);
    // The stroke needs the same path. It is centred on it, so half of lineWidth covers the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lineWidth);
    setColour(cr, outline);
    cairo_stroke(cr);
}

}  // namespace ContentGen
