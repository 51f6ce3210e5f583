/*
 * Draws the interface's buttons, glyphs, panels and lettering as layered cairo operations, painted
 * from back to front so that each layer covers part of the one before. A face starts from a state
 * and a path builder; paintFace calls that builder again for shadow, lip, face, gloss, rim,
 * outline and ring, changing just the rectangle. Line weight, lip depth and padding come from
 * uiLine, uiDepth and facePad, so code placing content on a face must use the same sizes. The text
 * functions share beginSlantedText, which leaves the context transformed for its caller to
 * restore.
 */
#include "ui_style.h"

#include <algorithm>
#include <cmath>

#include "text.h"

namespace ContentGen {

// Pictures repeat in groups of six, so picture 9 gives 9 % 6 = 3, the pressed state. Focused and
// disabled are both set for remainder 5; the other flags are exclusive.
UiState uiState(int picture) {
    int s = picture % 6;
    return {s == 1 || s == 5, s == 2, s == 3, s == 4 || s == 5};
}

void roundPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    // The unit circle is scaled into an ellipse, and the scale is undone before anything strokes
    // it. Stroking under the scale would make the outline thicker along the longer axis.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundedPath(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) * 0.24);
}

void tabPath(cairo_t* cr, double x, double y, double w, double h) {
    double r = h * 0.16;
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x + w * 0.07, y + r);
    cairo_curve_to(cr, x + w * 0.08, y, x + w * 0.10, y, x + w * 0.10 + r, y);
    cairo_line_to(cr, x + w * 0.90 - r, y);
    cairo_curve_to(cr, x + w * 0.90, y, x + w * 0.92, y, x + w * 0.93, y + r);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

// Both sizes follow the shorter side and have a floor for small faces. A 200 x 60 face gets a line
// of 2.7 and a depth of 4.2; at 20 pixels the floors of 1.6 and 2.0 apply.
double uiLine(double w, double h) { return std::max(1.6, std::min(w, h) * 0.045); }
double uiDepth(double w, double h) { return std::max(2.0, std::min(w, h) * 0.07); }

// This equals the sink in paintFace only for the same size, so pass refW and refH here when the
// face was painted with them.
double faceContentShift(double w, double h, const UiState& st) { return st.pressed ? uiDepth(w, h) : 0.0; }

void fillGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve) {
    fillLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}}, preserve);
}

// Room for the focus ring is kept in every state, so a face keeps its size
// when the focus comes and goes.
double facePad(double w, double h, const UiState&) {
    // Half the outline lies outside the face's edge and the ring adds 1.3 lines, 1.8 lines in all:
    // 4.86 for a line of 2.7.
    double line = uiLine(w, h);
    return line / 2 + line * 1.3;
}

void paintFace(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, Rgba colour,
               const UiState& st, double refW, double refH) {
    if (refW <= 0 || refH <= 0) {
        refW = w;
        refH = h;
    }
    double line = uiLine(refW, refH), depth = uiDepth(refW, refH);
    double ring = st.focused ? line * 1.3 : 0.0;
    // The face and its lip fit inside w x h with room for the outline and ring.
    double pad = facePad(refW, refH, st);
    double fx = x + pad, fw = w - 2 * pad;
    // For 200 x 60 the face is 60 - 9.72 - 4.2 = 46.08 high. Its height is the same in every
    // state; pressing moves only its top, from y + 4.86 to y + 9.06, exactly over the lip.
    double fh = h - 2 * pad - depth;
    double top = y + pad + (st.pressed ? depth : 0.0);
    // The grey is the base here and the button's own colour the tint, the reverse of the mixes
    // below. The lip is mixed last so that it follows these changes.
    if (st.disabled) colour = mixColour(UiColour::disabled, colour, 0.15);
    if (st.hover) colour = mixColour(colour, Rgba{1, 1, 1, 1}, 0.18);
    if (st.pressed) colour = mixColour(colour, Palette::ink, 0.12);
    Rgba lip = mixColour(colour, Palette::ink, 0.55);

    // soft shadow and the lip
    path(cr, fx + depth * 0.4, y + pad + depth * 1.5, fw, fh);
    setColour(cr, Rgba{0, 0, 0, st.disabled ? 0.18 : 0.30});
    cairo_fill(cr);
    path(cr, fx, y + pad + depth, fw, fh);
    setColour(cr, lip);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);

    // the face: light at the top, its own colour below
    path(cr, fx, top, fw, fh);
    fillGradient(cr, top, top + fh, mixColour(colour, Rgba{1, 1, 1, 1}, st.disabled ? 0.15 : 0.32),
                 mixColour(colour, Palette::ink, 0.08), true);
    cairo_save(cr);
    // Gloss and rim must stay inside the face whatever shape the builder makes. The path is
    // cleared afterwards because builders such as tabPath append to the current one.
    cairo_clip_preserve(cr);
    // gloss over the upper part
    cairo_new_path(cr);
    path(cr, fx + fw * 0.06, top + fh * 0.06, fw * 0.88, fh * 0.42);
    setColour(cr, Rgba{1, 1, 1, st.disabled ? 0.10 : 0.22});
    cairo_fill(cr);
    // a light inner rim
    path(cr, fx + line, top + line, fw - 2 * line, fh - 2 * line);
    cairo_set_line_width(cr, line * 0.7);
    setColour(cr, Rgba{1, 1, 1, st.disabled ? 0.15 : 0.35});
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline is stroked after the clip is lifted, otherwise its outer half would be cut away.
    path(cr, fx, top, fw, fh);
    cairo_set_line_width(cr, line);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);

    if (st.focused) {
        // The ring starts where the outline ends and its outer edge reaches the padding's limit.
        // An unpressed face adds depth to the height so that the ring also encloses the lip; a
        // pressed face already covers it.
        path(cr, fx - line * 0.5 - ring / 2, top - line * 0.5 - ring / 2, fw + line + ring,
             fh + line + ring + (st.pressed ? 0 : depth));
        cairo_set_line_width(cr, ring);
        setColour(cr, UiColour::focus);
        cairo_stroke(cr);
    }
}

void stickerGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double outline, const Rgba& fill,
                  const Rgba& outlineColour) {
    // The shape is painted once into a group, and cairo_mask then uses just its alpha, so one
    // drawing serves for shadow, outline and fill. The popped pattern belongs to this function and
    // is destroyed at the end.
    cairo_push_group(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    shape(cr);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    auto stamp = [&](double dx, double dy, const Rgba& c) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        setColour(cr, c);
        cairo_mask(cr, mask);
        cairo_restore(cr);
    };
    // shadow, then the outline as stamps around a circle, then the fill
    stamp(outline * 0.6, outline * 1.4, Rgba{0, 0, 0, 0.30 * fill.a});
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        double a = 2 * M_PI * i / steps;
        stamp(outline * std::cos(a), outline * std::sin(a), withAlpha(outlineColour, outlineColour.a * fill.a));
    }
    stamp(0, 0, fill);
    cairo_pattern_destroy(mask);
}

void paintPanelBox(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill,
                   const Rgba& rim) {
    roundedRect(cr, x, y, w, h, radius);
    // The white and black mixed in carry fill's own alpha, so shading the panel leaves its
    // translucency unchanged.
    fillGradient(cr, y, y + h, mixColour(fill, Rgba{1, 1, 1, fill.a}, 0.10), mixColour(fill, Rgba{0, 0, 0, fill.a}, 0.2),
                 true);
    cairo_set_line_width(cr, 3);
    setColour(cr, Palette::ink);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, std::max(1.0, radius - 3));
    cairo_set_line_width(cr, 2);
    setColour(cr, rim);
    cairo_stroke(cr);
    // The sheen covers 35% of the height up to 40 pixels: 35 on a panel 100 high, 40 on one 200
    // high.
    cairo_rectangle(cr, x, y, w, std::min(h * 0.35, 40.0));
    fillGradient(cr, y, y + std::min(h * 0.35, 40.0), Rgba{1, 1, 1, 0.10}, Rgba{1, 1, 1, 0}, false);
    cairo_restore(cr);
}

cairo_text_extents_t beginSlantedText(cairo_t* cr, const char* text, double cx, double cy, double size, double skew) {
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    // Measured before the shear, so the extents describe upright text. With y pointing down, -skew
    // moves points above the origin to the right: at 0.16, a point 50 up shifts by 8.
    cairo_text_extents(cr, text, &ext);
    cairo_translate(cr, cx, cy);
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, -skew, 1, 0, 0);
    cairo_transform(cr, &m);
    return ext;
}

void diagonalStripes(cairo_t* cr, double w, double h, double period, double width) {
    // Starting at -h lets the first stripe, which leans right by h on its way up, meet the
    // top-left corner.
    for (double x = -h; x < w + h; x += period) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + width, 0);
        cairo_line_to(cr, x + width, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void stickerText(cairo_t* cr, const char* text, double cx, double cy, double size, const Rgba& fill,
                 double outline, double skew) {
    cairo_save(cr);
    cairo_text_extents_t ext = beginSlantedText(cr, text, cx, cy, size, skew);
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        // Centres the text on the origin by advance and ink height. A bearing of -30 and a height
        // of 30 put the baseline at +15.
        cairo_move_to(cr, -ext.x_advance / 2.0 + dx, -(ext.y_bearing + ext.height / 2.0) + dy);
        cairo_text_path(cr, text);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // shadow below, outline, face
    path(outline * 0.5, outline * 0.9);
    cairo_set_line_width(cr, outline * 2);
    setColour(cr, Rgba{0, 0, 0, 0.35 * fill.a});
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    path(0, 0);
    // A stroke is centred on the path, so twice the width leaves outline pixels outside the
    // letters; the face then covers the inner half.
    cairo_set_line_width(cr, outline * 2);
    setColour(cr, withAlpha(Palette::ink, fill.a));
    cairo_stroke_preserve(cr);
    fillGradient(cr, ext.y_bearing / 2, -ext.y_bearing / 2, mixColour(fill, Rgba{1, 1, 1, fill.a}, 0.25), fill, false);
    cairo_restore(cr);
}

}  // namespace ContentGen
