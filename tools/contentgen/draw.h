#pragma once
// Drawing helpers shared by every module of the generator: cairo surfaces in,
// PNG bytes out, and the palette that keeps all art in one style.

#include <cairo.h>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace ContentGen {

struct Rgba {
    double r, g, b, a;
};

// Palette: flat colours with a dark outline, as used across the sheets.
namespace Palette {
constexpr Rgba ink{0.10, 0.09, 0.13, 1.0};      // outlines
constexpr Rgba paper{0.96, 0.94, 0.88, 1.0};    // light faces
constexpr Rgba shadow{0.0, 0.0, 0.0, 0.35};
constexpr Rgba accent{0.98, 0.55, 0.12, 1.0};   // orange
constexpr Rgba accent2{0.16, 0.62, 0.86, 1.0};  // blue
constexpr Rgba good{0.30, 0.80, 0.30, 1.0};     // green
constexpr Rgba bad{0.88, 0.22, 0.20, 1.0};      // red
constexpr Rgba pink{0.95, 0.35, 0.70, 1.0};
constexpr Rgba grey{0.55, 0.55, 0.60, 1.0};
}  // namespace Palette

// A transparent ARGB32 surface; the caller destroys it (or uses Canvas).
cairo_surface_t* newSurface(int width, int height);

// Encodes a surface as PNG bytes.
std::string pngBytes(cairo_surface_t* surface);

// Decodes PNG bytes into a new surface (nullptr on failure).
cairo_surface_t* surfaceFromPng(const std::string& bytes);

// Owns a surface and a context on it; png() finishes and encodes it.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::string png();

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    int m_width, m_height;
};

struct GradientStop {
    double at;  // 0 at the start point, 1 at the end point
    Rgba colour;
};

void setColour(cairo_t* cr, const Rgba& c);
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1);
// with preserve the path stays for an outline.
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<GradientStop> stops,
                bool preserve = false);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Adds a closed star round (cx, cy) as a new sub-path: points tips at outer
// with dips at inner between them, the first tip straight up before rotation.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// Fills the current path with fill and strokes it with the outline colour.
void fillAndOutline(cairo_t* cr, const Rgba& fill, double lineWidth, const Rgba& outline = Palette::ink);

}  // namespace ContentGen
