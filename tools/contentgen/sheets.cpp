// Sprite sheets 4..137: the interface's buttons, icons, panels and badges,
// the world's props and effects, and settings/gamedata.ini for all 138.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "icons.h"
#include "modules.h"
#include "package.h"
#include "sheet_art.h"
#include "text.h"
#include "themes.h"

namespace ContentGen {

std::string paintSheet(int cols, int rows, int cellW, int cellH, const CellPainter& paint) {
    Canvas canvas(cols * cellW, rows * cellH);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cairo_t* cr = canvas.cr();
            cairo_save(cr);
            cairo_translate(cr, c * cellW, r * cellH);
            cairo_rectangle(cr, 0, 0, cellW, cellH);
            cairo_clip(cr);
            paint(cr, c, r, cellW, cellH);
            cairo_restore(cr);
        }
    return canvas.png();
}

namespace {

// ---- state pictures ---------------------------------------------------------

enum class Shape { Round, Rounded, Tab };

struct ButtonLook {
    Shape shape;
    Rgba face;
    double faceW = 1.0, faceH = 1.0;  // face size as a fraction of the cell
    // Face offsets per state in pixels (faces drawn from the top-left corner);
    // all zero means a centred face that presses down by 2 px.
    double offsets[6][2] = {};
    bool shifted = false;
};

Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void facePath(cairo_t* cr, Shape shape, double x, double y, double w, double h) {
    switch (shape) {
    case Shape::Round:
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
        break;
    case Shape::Rounded: roundedRect(cr, x, y, w, h, std::min(w, h) * 0.22); break;
    case Shape::Tab:
        cairo_move_to(cr, x + w * 0.08, y + h);
        cairo_line_to(cr, x + w * 0.16, y + h * 0.12);
        cairo_curve_to(cr, x + w * 0.17, y, x + w * 0.2, y, x + w * 0.24, y);
        cairo_line_to(cr, x + w * 0.76, y);
        cairo_curve_to(cr, x + w * 0.8, y, x + w * 0.83, y, x + w * 0.84, y + h * 0.12);
        cairo_line_to(cr, x + w * 0.92, y + h);
        cairo_close_path(cr);
        break;
    }
}

// States: 0 up, 1 focused, 2 hover, 3 pressed, 4 disabled, 5 focused+disabled;
// with on = true the switched-on variants of a switch.
void paintState(cairo_t* cr, const ButtonLook& look, int state, double w, double h, bool on = false) {
    int s = state % 6;
    double fw = w * look.faceW, fh = h * look.faceH;
    double line = std::max(1.5, std::min(fw, fh) * 0.045);
    double x, y;
    if (look.shifted) {
        x = look.offsets[s][0];
        y = look.offsets[s][1];
    } else {
        double inset = line * 2 + 2;
        fw -= inset * 2;
        fh -= inset * 2;
        x = inset;
        y = inset + (s == 3 ? 2 : 0);
    }
    Rgba face = on ? Palette::good : look.face;
    bool disabled = (s == 4 || s == 5) && !on;
    if (disabled) face = Palette::grey;
    if (s == 2) face = mix(face, Palette::paper, 0.25);
    if (s == 3) face = mix(face, Palette::ink, 0.25);
    // drop shadow, not under a pressed face
    if (s != 3) {
        facePath(cr, look.shape, x + line, y + line * 1.5, fw, fh);
        setColour(cr, Palette::shadow);
        cairo_fill(cr);
    }
    facePath(cr, look.shape, x, y, fw, fh);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, y, 0, y + fh);
    Rgba top = mix(face, Palette::paper, 0.3), bottom = mix(face, Palette::ink, 0.15);
    cairo_pattern_add_color_stop_rgba(grad, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(grad, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    bool focused = (s == 1 || s == 5);
    cairo_set_line_width(cr, focused ? line * 2 : line);
    setColour(cr, focused ? Rgba{1.0, 0.92, 0.3, 1.0} : Palette::ink);
    cairo_stroke(cr);
}

ButtonLook look(Shape shape, Rgba face) {
    ButtonLook l;
    l.shape = shape;
    l.face = face;
    return l;
}

// A face drawn from the top-left corner and moved per state, for pictures
// whose captions the interface places at fixed points per state.
ButtonLook shiftedLook(Shape shape, Rgba face, double faceW, double faceH, const double (&offsets)[6][2]) {
    ButtonLook l = look(shape, face);
    l.shifted = true;
    l.faceW = faceW;
    l.faceH = faceH;
    std::copy(&offsets[0][0], &offsets[0][0] + 12, &l.offsets[0][0]);
    return l;
}

// Wide buttons carry captions centred at (82,18), (92,27) focused/hover and
// (93,29) pressed, so their face sits in the upper left and moves with them.
ButtonLook wideLook(Rgba face) {
    static const double off[6][2] = {{0, 0}, {10, 9}, {10, 9}, {11, 11}, {0, 0}, {10, 9}};
    return shiftedLook(Shape::Rounded, face, 164.0 / 190.0, 36.0 / 60.0, off);
}

// The tab's caption sits at (98,47) of a 228x140 picture plus a per-state offset.
ButtonLook tabLook() {
    static const double off[6][2] = {{0, 0}, {21, 19}, {21, 19}, {26, 24}, {31, 29}, {31, 29}};
    return shiftedLook(Shape::Tab, Palette::paper, 196.0 / 228.0, 94.0 / 140.0, off);
}

CellPainter states(ButtonLook l) {
    return [l](cairo_t* cr, int col, int, double w, double h) {
        if (l.shape == Shape::Tab && col >= 4) {
            // pictures 4 and 5 are the selected tab (white caption): a dark face, not a disabled one
            ButtonLook selected = l;
            selected.face = Rgba{0.20, 0.22, 0.30, 1};
            for (int k = 0; k < 2; ++k)
                for (int s = 0; s < 6; ++s) selected.offsets[s][k] = l.offsets[col][k];
            paintState(cr, selected, col == 4 ? 0 : 1, w, h);
            return;
        }
        paintState(cr, l, col, w, h);
    };
}

// Switches: pictures 0..3 off, 4..7 on, with a knob showing the position.
CellPainter switchStates(bool vertical) {
    return [vertical](cairo_t* cr, int col, int, double w, double h) {
        bool on = col >= 4;
        int state = on ? std::vector<int>{0, 1, 2, 3}[col - 4] : col;
        ButtonLook l = look(Shape::Rounded, Rgba{0.35, 0.35, 0.42, 1});
        paintState(cr, l, state, w, h, on);
        double kw = vertical ? w * 0.6 : h * 0.6;
        double kx = vertical ? (w - kw) / 2 : (on ? w - kw - h * 0.2 : h * 0.2);
        double ky = vertical ? (on ? h * 0.12 : h - kw - h * 0.12) : (h - kw) / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, kx + kw / 2, ky + kw / 2, kw / 2, 0, 2 * M_PI);
        fillAndOutline(cr, Palette::paper, 2);
        if (vertical)
            drawLabel(cr, "RAD", w / 2, on ? h * 0.8 : h * 0.22, w * 0.28, on ? Palette::paper : Palette::grey);
        else
            drawLabel(cr, on ? "ON" : "OFF", on ? h * 0.7 : w - h * 0.7, h / 2, h * 0.3, Palette::paper);
    };
}

// Icons layered over state pictures: pressed icons move with the face,
// disabled ones fade.
CellPainter icon(Glyph glyph, double scale = 0.5) {
    return [glyph, scale](cairo_t* cr, int col, int, double w, double h) {
        double dy = (col == 3) ? 2 : 0;
        Rgba colour = Palette::paper;
        if (col == 4 || col == 5) colour.a = 0.45;
        drawGlyph(cr, glyph, w / 2 + 1.5, h / 2 + dy + 2, std::min(w, h) * scale, Rgba{0, 0, 0, 0.35});
        drawGlyph(cr, glyph, w / 2, h / 2 + dy, std::min(w, h) * scale, colour);
    };
}

CellPainter textIcon(const std::string& text, double scale = 0.55) {
    return [text, scale](cairo_t* cr, int col, int, double w, double h) {
        double dy = (col == 3) ? 2 : 0;
        Rgba colour = Palette::paper;
        if (col == 4 || col == 5) colour.a = 0.45;
        drawLabel(cr, text, w / 2, h / 2 + dy, h * scale, colour, TextAlign::Centre, h * 0.03);
    };
}

// Badge marks layered over level buttons: drawn in a corner.
CellPainter cornerMark(Glyph glyph, Rgba colour, const std::string& text = "") {
    return [=](cairo_t* cr, int col, int, double w, double) {
        double dy = (col == 3) ? 2 : 0;
        double r = w * 0.17;
        double cx = w - r - 4, cy = r + 4 + dy;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        fillAndOutline(cr, colour, 2);
        if (text.empty())
            drawGlyph(cr, glyph, cx, cy, r * 1.6, Palette::paper);
        else
            drawLabel(cr, text, cx, cy, r * 0.8, Palette::paper);
    };
}

// ---- flat pictures ----------------------------------------------------------

CellPainter panel(Rgba fill, double radius = 10, double alphaOutline = 0.8) {
    return [=](cairo_t* cr, int, int, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, radius);
        fillAndOutline(cr, fill, 3, Rgba{1, 1, 1, alphaOutline});
    };
}

CellPainter badge(std::vector<std::pair<std::string, Rgba>> labels) {
    return [labels](cairo_t* cr, int col, int, double w, double h) {
        const auto& l = labels[std::min<size_t>(col, labels.size() - 1)];
        roundedRect(cr, 4, 8, w - 8, h - 16, (h - 16) / 2);
        fillAndOutline(cr, l.second, 3);
        drawLabel(cr, l.first, w / 2, h / 2, fitTextSize(cr, l.first, w - 24, h * 0.3), Palette::paper,
                  TextAlign::Centre, 1.5);
    };
}

// Sheet 10: rows of flat colour, whole row one colour; the game uses the
// middle cell of a row (cell 3 x row + 1).
void paintSwatches(cairo_t* cr, int, int row, double w, double h) {
    static const Rgba rows[11] = {
        {1, 1, 1, 0.6},           // 1: rule lines
        {1.0, 0.9, 0.2, 0.25},    // 4: stage-page highlight
        {0.98, 0.55, 0.12, 1},    // 7: score line, king badge, leader bar
        {1, 1, 1, 1},             // 10: spare
        {0.98, 0.75, 0.15, 1},    // 13: OK row, combo line
        {0.60, 0.30, 0.85, 1},    // 16: SICK row, banners
        {0.25, 0.75, 0.30, 1},    // 19: PERFECT row (green), pass plate
        {0.08, 0.14, 0.35, 0.8},  // 22: strips, instruction panel
        {0.0, 0.0, 0.0, 0.65},    // 25: panels, backdrops, frames
        {0.95, 0.40, 0.15, 1},    // 28: SKETCHY row, fail plate
        {0.90, 0.12, 0.12, 1},    // 31: RAD line
    };
    setColour(cr, rows[row]);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// Sheet 65: filler colours; whole row one colour, row = stage.
void paintFiller(cairo_t* cr, int, int row, double w, double h) {
    setColour(cr, theme(row).groundBody);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

void paintPills(cairo_t* cr, int col, int, double w, double h) {
    static const Rgba colours[5] = {{0.16, 0.62, 0.86, 1}, {0.98, 0.55, 0.12, 1}, {0.5, 0.5, 0.55, 1},
                                    {1.0, 0.85, 0.2, 1}, {0.3, 0.8, 0.3, 1}};
    // The HUD lays these discs side by side, overlapping, into a pill: no
    // outline, or the overlaps would show.
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    setColour(cr, colours[col]);
    cairo_fill(cr);
}

// The label tab is repeated with 8 px overlaps into a band: opaque and
// uniform from side to side so the joins do not show.
void paintLabelTab(cairo_t* cr, int, int, double w, double h) {
    setColour(cr, Rgba{0.08, 0.14, 0.35, 1});
    cairo_rectangle(cr, 0, 2, w, h - 4);
    cairo_fill(cr);
    setColour(cr, Rgba{1, 1, 1, 0.6});
    cairo_rectangle(cr, 0, 2, w, 2);
    cairo_fill(cr);
}

void paintTicks(cairo_t* cr, int col, int, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 3, 0, 2 * M_PI);
    if (col == 0) {
        fillAndOutline(cr, Rgba{0, 0, 0, 0.35}, 2.5, Palette::paper);
    } else {
        fillAndOutline(cr, Palette::good, 2.5);
        drawGlyph(cr, Glyph::Tick, w / 2, h / 2, w * 0.7, Palette::paper);
    }
}

// Diagonal stripes of the given width every period pixels; a period that
// divides the picture's width keeps it seamless when tiled.
void diagonalStripes(cairo_t* cr, double w, double h, double period, double width) {
    for (double x = -h; x < w + h; x += period) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + width, 0);
        cairo_line_to(cr, x + width, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void paintRibbon(cairo_t* cr, int, int, double w, double h) {
    setColour(cr, Rgba{1.0, 0.8, 0.1, 1});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    setColour(cr, Palette::ink);
    diagonalStripes(cr, w, h, 32, 14);  // the ribbon repeats horizontally
}

void paintMenuBackground(cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.16, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.30, 0.12, 0.36);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    diagonalStripes(cr, w, h, 96, 40);  // the credits tile this picture
}

void paintSlider(cairo_t* cr, int col, int, double w, double h) {
    roundedRect(cr, 6, 4, w - 12, h - 8, 10);
    Rgba face = col == 0 ? Palette::paper : (col == 1 ? Rgba{1.0, 0.92, 0.3, 1} : Palette::accent);
    fillAndOutline(cr, face, 3);
    setColour(cr, Palette::ink);
    for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, w * 0.3, h / 2 + i * 8 - 1.5, w * 0.4, 3);
    cairo_fill(cr);
}

void paintFlags(cairo_t* cr, int col, int, double w, double h) {
    cairo_save(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    auto band = [&](int i, int n, Rgba c, bool vertical) {
        setColour(cr, c);
        if (vertical) cairo_rectangle(cr, w * i / n, 0, w / n + 1, h);
        else cairo_rectangle(cr, 0, h * i / n, w, h / n + 1);
        cairo_fill(cr);
    };
    switch (col) {
    case 0:  // en: white field, red cross
        band(0, 1, Palette::paper, false);
        setColour(cr, Rgba{0.80, 0.1, 0.15, 1});
        cairo_rectangle(cr, w * 0.43, 0, w * 0.14, h);
        cairo_rectangle(cr, 0, h * 0.36, w, h * 0.28);
        cairo_fill(cr);
        break;
    case 1:  // fr
        band(0, 3, Rgba{0.0, 0.2, 0.6, 1}, true);
        band(1, 3, Palette::paper, true);
        band(2, 3, Rgba{0.9, 0.15, 0.2, 1}, true);
        break;
    case 2:  // de
        band(0, 3, Rgba{0.05, 0.05, 0.05, 1}, false);
        band(1, 3, Rgba{0.85, 0.0, 0.0, 1}, false);
        band(2, 3, Rgba{1.0, 0.8, 0.0, 1}, false);
        break;
    case 3:  // it
        band(0, 3, Rgba{0.0, 0.57, 0.27, 1}, true);
        band(1, 3, Palette::paper, true);
        band(2, 3, Rgba{0.8, 0.17, 0.2, 1}, true);
        break;
    default:  // es
        band(0, 4, Rgba{0.78, 0.05, 0.1, 1}, false);
        setColour(cr, Rgba{1.0, 0.77, 0.0, 1});
        cairo_rectangle(cr, 0, h * 0.25, w, h * 0.5);
        cairo_fill(cr);
        band(3, 4, Rgba{0.78, 0.05, 0.1, 1}, false);
        break;
    }
    cairo_restore(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, 4);
    cairo_set_line_width(cr, 2);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);
}

CellPainter single(std::function<void(cairo_t*, double, double)> f) {
    return [f](cairo_t* cr, int, int, double w, double h) { f(cr, w, h); };
}

CellPainter transparent() {
    return [](cairo_t*, int, int, double, double) {};
}

// ---- the table --------------------------------------------------------------

struct SheetSpec {
    int id;
    std::string file;  // under spritesheets/, without extension
    int cols, rows, cellW, cellH;
    CellPainter paint;
    int xRepeat = 0;
};

const char* const kBlankFile = "blank";

std::vector<SheetSpec> sheetSpecs() {
    const Rgba orange = Palette::accent, blue = Palette::accent2;
    const Rgba purple{0.55, 0.30, 0.80, 1}, teal{0.15, 0.65, 0.60, 1}, red = Palette::bad;
    std::vector<SheetSpec> s = {
        {4, "gates", 2, 1, 160, 160, paintGates},
        {5, "looseboard", 9, 1, 40, 40, paintLooseBoard},
        {6, "collectables", 5, 5, 40, 40, paintCollectable},
        {8, "hudpills", 5, 1, 64, 64, paintPills},
        {9, "labeltab", 1, 1, 48, 24, paintLabelTab},
        {10, "swatches", 3, 11, 8, 8, paintSwatches},
        {11, "button_round_big", 6, 1, 190, 190, states(look(Shape::Round, orange))},
        {13, "button_square", 6, 1, 100, 100, states(look(Shape::Rounded, blue))},
        {14, "button_square_pro", 6, 1, 100, 100, states(look(Shape::Rounded, red))},
        {15, "button_wide_primary", 6, 1, 190, 60, states(wideLook(orange))},
        {16, "button_wide_secondary", 6, 1, 190, 60, states(wideLook(blue))},
        {17, "button_tab", 6, 1, 228, 140, states(tabLook())},
        {19, "mark_completed", 6, 1, 100, 100, cornerMark(Glyph::Tick, Palette::good)},
        {21, "challenge_marks", 2, 1, 32, 32, paintTicks},
        {22, "ticks", 2, 1, 40, 40, paintTicks},
        {23, "padlock", 1, 1, 48, 54, single([](cairo_t* cr, double w, double h) {
             drawGlyph(cr, Glyph::Lock, w / 2 + 2, h / 2 + 3, w, Palette::shadow);
             drawGlyph(cr, Glyph::Lock, w / 2, h / 2, w, Rgba{1.0, 0.85, 0.25, 1});
         })},
        {24, "icon_retry", 6, 1, 190, 190, icon(Glyph::Retry)},
        {25, "icon_play", 6, 1, 190, 190, icon(Glyph::Play)},
        {26, "icon_lesson", 6, 1, 100, 100, icon(Glyph::Lesson)},
        {27, "icon_levelselect", 6, 1, 85, 85, icon(Glyph::LevelSelect)},
        {28, "icon_number1", 6, 1, 100, 100, textIcon("1")},
        {29, "icon_number2", 6, 1, 100, 100, textIcon("2")},
        {30, "icon_number3", 6, 1, 100, 100, textIcon("3")},
        {31, "icon_number4", 6, 1, 100, 100, textIcon("4")},
        {32, "icon_number5", 6, 1, 100, 100, textIcon("5")},
        {33, "icon_mainmenu", 6, 1, 85, 85, icon(Glyph::Home)},
        {34, "birds", 7, 5, 40, 40, paintBird},
        {35, "crowds", 4, 5, 150, 75, paintCrowd},
        {36, "ticker_sloppy", 1, 1, 610, 80, panel(Rgba{0.75, 0.15, 0.12, 0.75}, 14, 0.6)},
        {37, "badge_sloppy", 1, 1, 108, 80, badge({{"SLOPPY", Rgba{0.75, 0.15, 0.12, 1}}})},
        {38, "decals_stage0", 13, 1, 40, 40, decalPainter(0, false)},
        {41, "badges", 4, 1, 108, 80,
         badge({{"SKETCHY", Rgba{0.95, 0.40, 0.15, 1}},
                {"OK", Rgba{0.90, 0.68, 0.10, 1}},
                {"SICK", purple},
                {"PERFECT", Palette::good}})},
        {42, "tutorial_pad_ps", 5, 5, 530, 135, tutorialPicturePainter(0)},
        {43, "icon_options", 6, 1, 85, 85, icon(Glyph::Gear)},
        {46, "mark_king", 6, 1, 100, 100, cornerMark(Glyph::Crown, Rgba{0.95, 0.70, 0.10, 1})},
        {52, "icon_back", 6, 1, 50, 50, icon(Glyph::Back, 0.6)},
        {55, "ribbon", 1, 1, 64, 20, paintRibbon, 1},
        {58, "icon_rank", 1, 1, 28, 28, single([](cairo_t* cr, double w, double h) {
             cairo_arc(cr, w / 2, h / 2, w / 2 - 1.5, 0, 2 * M_PI);
             fillAndOutline(cr, Palette::accent2, 2);
             drawGlyph(cr, Glyph::Star, w / 2, h / 2, w * 0.8, Palette::paper);
         })},
        {59, "icon_leader", 1, 1, 28, 28, single([](cairo_t* cr, double w, double h) {
             cairo_arc(cr, w / 2, h / 2, w / 2 - 1.5, 0, 2 * M_PI);
             fillAndOutline(cr, Rgba{0.95, 0.70, 0.10, 1}, 2);
             drawGlyph(cr, Glyph::Crown, w / 2, h / 2, w * 0.75, Palette::paper);
         })},
        {61, "switch_rad", 8, 1, 71, 132, switchStates(true)},
        {62, "hiddenbonus", 4, 1, 80, 80, paintHiddenBonus},
        {63, "decals_stage3", 10, 1, 60, 60, decalPainter(3, false)},
        {64, "decals_stage4a", 4, 4, 80, 80, decalPainter(4, false)},
        {65, "filler", 3, 5, 8, 8, paintFiller},
        {67, "slider_knob", 3, 1, 48, 68, paintSlider},
        {68, "icon_music", 1, 1, 32, 30, single([](cairo_t* cr, double w, double h) {
             drawGlyph(cr, Glyph::Note, w / 2, h / 2, h, Palette::paper);
         })},
        {69, "icon_sfx", 1, 1, 51, 46, single([](cairo_t* cr, double w, double h) {
             drawGlyph(cr, Glyph::Speaker, w / 2, h / 2, h, Palette::paper);
         })},
        {70, "decals_stage1", 12, 1, 20, 40, decalPainter(1, false)},
        {71, "decals_stage4b", 6, 6, 160, 80, decalPainter(4, true)},
        {72, "effectdecal", 7, 6, 40, 40, paintEffectDecal},
        {73, "trails", 6, 8, 80, 80, paintTrail},
        {74, "input_pad_ps", 3, 8, 100, 100, inputPicturePainter(0)},
        {75, "particles", 6, 6, 10, 10, paintParticle},
        {76, "flags", 5, 1, 96, 34, paintFlags},
        {77, "decals_stage2", 1, 7, 160, 20, decalPainter(2, false)},
        {78, "crown", 2, 1, 36, 36, [](cairo_t* cr, int col, int, double w, double h) {
             if (col == 1) drawGlyph(cr, Glyph::Crown, w / 2, h / 2, w, Rgba{0.98, 0.78, 0.15, 1});
         }},
        {79, "icon_credits", 6, 1, 85, 85, icon(Glyph::Credits)},
        {80, "icon_language", 6, 1, 85, 85, icon(Glyph::Flag)},
        {81, "icon_resetdata", 6, 1, 50, 50, icon(Glyph::Trash, 0.6)},
        {82, "icon_tutorial", 6, 1, 85, 85, icon(Glyph::Book)},
        {83, "icon_nextlevel", 6, 1, 85, 85, icon(Glyph::NextLevel)},
        {84, "icon_restart", 6, 1, 85, 85, icon(Glyph::Restart)},
        {88, "menubackground", 1, 1, 960, 544, single(paintMenuBackground)},
        {89, "mark_rad", 6, 1, 100, 100, cornerMark(Glyph::Star, Palette::bad, "RAD")},
        {90, "credits_picture", 1, 1, 270, 270, single([](cairo_t* cr, double w, double h) {
             cairo_arc(cr, w / 2, h / 2, w / 2 - 6, 0, 2 * M_PI);
             fillAndOutline(cr, Palette::accent, 6);
             drawGlyph(cr, Glyph::Star, w / 2, h * 0.42, w * 0.5, Palette::paper);
             drawLabel(cr, "THANKS!", w / 2, h * 0.75, 34, Palette::paper, TextAlign::Centre, 2);
         })},
        {92, "input_pad_xbox", 3, 8, 100, 100, inputPicturePainter(1)},
        {93, "tutorial_pad_xbox", 5, 5, 530, 135, tutorialPicturePainter(1)},
        {94, "icon_quit", 6, 1, 85, 85, icon(Glyph::Quit)},
        {95, "controller", 1, 1, 177, 125, single(paintController)},
        {101, "icon_keybindings", 6, 1, 85, 85, icon(Glyph::Key)},
        {102, "icon_video", 6, 1, 85, 85, icon(Glyph::Monitor)},
        {103, "panel_video", 1, 1, 271, 213, panel(Rgba{0.08, 0.14, 0.35, 0.8})},
        {104, "switch_fullscreen", 8, 1, 105, 55, switchStates(false)},
        {105, "button_language", 6, 1, 425, 60, states(look(Shape::Rounded, teal))},
        {108, "tutorial_keyboard", 5, 5, 530, 135, tutorialPicturePainter(2)},
        {109, "input_keyboard", 3, 8, 100, 100, inputPicturePainter(2)},
        {111, "button_footer", 6, 1, 50, 50, states(look(Shape::Round, Rgba{0.20, 0.22, 0.30, 1}))},
        {112, "pad_hotkeys", 8, 1, 45, 30, paintPadHotkeys},
        {113, "icon_tricktionary", 6, 1, 50, 50, icon(Glyph::Tricktionary, 0.6)},
        {114, "icon_skiptrack", 6, 1, 50, 50, icon(Glyph::MusicSkip, 0.6)},
        {115, "icon_forward", 6, 1, 50, 50, icon(Glyph::Play, 0.6)},
        {116, "icon_home", 6, 1, 50, 50, icon(Glyph::Home, 0.6)},
        {117, "icon_leaderboard", 6, 1, 50, 50, icon(Glyph::Trophy, 0.6)},
        {118, "icon_forreal", 6, 1, 85, 85, icon(Glyph::ForReal)},
        {119, "panel_daily", 1, 1, 498, 119, panel(Rgba{0.55, 0.30, 0.80, 0.85}, 16)},
        {120, "transparent", 6, 1, 16, 16, transparent()},
        {121, "shoulders_ps", 1, 1, 94, 159, single([](cairo_t* cr, double w, double h) { paintShoulders(cr, w, h, 0); })},
        {122, "shoulders_xbox", 1, 1, 94, 159, single([](cairo_t* cr, double w, double h) { paintShoulders(cr, w, h, 1); })},
        {123, "pager_ps", 1, 1, 78, 57, single([](cairo_t* cr, double w, double h) { paintPagerHint(cr, w, h, 0); })},
        {124, "pager_xbox", 1, 1, 78, 57, single([](cairo_t* cr, double w, double h) { paintPagerHint(cr, w, h, 1); })},
        {125, "keybox", 3, 1, 52, 50, [](cairo_t* cr, int col, int, double w, double h) {
             roundedRect(cr, 3, 3, w - 6, h - 6, 8);
             Rgba face = col == 0 ? Rgba{0, 0, 0, 0.4} : (col == 1 ? Rgba{1, 1, 1, 0.3} : Rgba{1.0, 0.85, 0.2, 0.6});
             fillAndOutline(cr, face, 2.5, Palette::paper);
         }},
        {126, "highlight_keyrow", 1, 1, 310, 50, panel(Rgba{1.0, 0.9, 0.2, 0.3}, 10, 0.6)},
        {127, "icon_arrowleft", 6, 1, 50, 50, icon(Glyph::ArrowLeft, 0.6)},
        {128, "icon_arrowright", 6, 1, 50, 50, icon(Glyph::ArrowRight, 0.6)},
        {129, "highlight_trickrow", 1, 1, 630, 100, panel(Rgba{1.0, 0.9, 0.2, 0.25}, 14, 0.6)},
        {130, "restart_ps", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 0); })},
        {131, "restart_xbox", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 1); })},
        {132, "restart_keyboard", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 2); })},
        {133, "button_skip", 6, 1, 60, 59, states(look(Shape::Rounded, Rgba{0.20, 0.22, 0.30, 1}))},
        {134, "icon_totop", 6, 1, 60, 59, icon(Glyph::ToTop)},
        {135, "icon_tome", 6, 1, 60, 59, icon(Glyph::Me)},
        {136, "icon_tobottom", 6, 1, 60, 59, icon(Glyph::ToBottom)},
        {137, "button_round", 6, 1, 85, 85, states(look(Shape::Round, orange))},
    };
    return s;
}

std::string sheetPath(const std::string& file) { return "media:/spritesheets/" + file + ".gxt"; }

}  // namespace

std::string menuBackgroundPng() {
    Canvas canvas(960, 544);
    paintMenuBackground(canvas.cr(), 960, 544);
    return canvas.png();
}

std::string interfaceSheetPath(int id) {
    for (const auto& e : interfaceSpriteSheets())
        if (e.id == id) return e.path;
    return "";
}

std::vector<SheetEntry> interfaceSpriteSheets() {
    std::vector<SheetEntry> out;
    std::map<int, const SheetSpec*> byId;
    std::vector<SheetSpec> specs = sheetSpecs();
    for (const auto& s : specs) byId[s.id] = &s;
    for (int id = 4; id < 138; ++id) {
        auto it = byId.find(id);
        if (it == byId.end())
            out.push_back({id, sheetPath(kBlankFile), 1, 1});  // never drawn, but must load
        else
            out.push_back({id, sheetPath(it->second->file), it->second->cols, it->second->rows,
                           it->second->xRepeat, 0});
    }
    return out;
}

void addInterfaceSheets(Package& pkg) {
    for (const auto& s : sheetSpecs())
        pkg.add("spritesheets/" + s.file + ".png", paintSheet(s.cols, s.rows, s.cellW, s.cellH, s.paint));
    Canvas blank(4, 4);
    pkg.add(std::string("spritesheets/") + kBlankFile + ".png", blank.png());
}

void addGameData(Package& pkg, std::vector<SheetEntry> sheets, const std::vector<std::string>& tileSheetPaths) {
    std::sort(sheets.begin(), sheets.end(), [](const SheetEntry& a, const SheetEntry& b) { return a.id < b.id; });
    // The game fails to start on a missing sheet key: refuse an incomplete list here.
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].id != static_cast<int>(i) || sheets[i].cols < 1 || sheets[i].rows < 1) {
            std::fprintf(stderr, "contentgen: sprite sheet %zu missing, repeated or without cells\n", i);
            std::abort();
        }
    if (sheets.size() != 138 || tileSheetPaths.size() != 5) {
        std::fprintf(stderr, "contentgen: %zu sprite sheets and %zu tile sheets; the game loads 138 and 5\n",
                     sheets.size(), tileSheetPaths.size());
        std::abort();
    }
    std::ostringstream out;
    out << "# Sprite sheets: image path and grid of cells\n";
    char key[64];
    for (const auto& s : sheets) {
        std::snprintf(key, sizeof key, "spritesheets.%02u", static_cast<unsigned>(s.id));
        out << key << ".path=" << s.path << "\n";
        if (s.xRepeat) out << key << ".xRepeat=" << s.xRepeat << "\n";
        if (s.yRepeat) out << key << ".yRepeat=" << s.yRepeat << "\n";
        out << key << ".widthInSprites=" << s.cols << "\n";
        out << key << ".heightInSprites=" << s.rows << "\n";
    }
    out << "# Tile sheets, one per stage theme\n";
    for (size_t t = 0; t < tileSheetPaths.size(); ++t) {
        std::snprintf(key, sizeof key, "tilesheets.%02u.path", static_cast<unsigned>(t));
        out << key << "=" << tileSheetPaths[t] << "\n";
    }
    pkg.addText("settings/gamedata.ini", out.str());
}

}  // namespace ContentGen
