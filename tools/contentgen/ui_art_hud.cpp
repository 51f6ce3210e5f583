// The HUD's pills and label tabs, the shared colour swatches, landing
// badges, ticks, padlock, panels and highlights, and the small pictures of
// the options and results screens.
#include <algorithm>
#include <cmath>
#include <functional>

#include "icons.h"
#include "text.h"
#include "ui_art.h"
#include "ui_style.h"

namespace ContentGen {

namespace {

CellPainter single(std::function<void(cairo_t*, double, double)> f) {
    return [f](cairo_t* cr, int, int, double w, double h) { f(cr, w, h); };
}

// Sheet 10: rows of flat colour, whole row one colour; the game uses the
// middle cell of a row (cell 3 x row + 1), stretched.
void paintSwatches(cairo_t* cr, int, int row, double w, double h) {
    static const Rgba rows[11] = {
        {1, 1, 1, 0.6},           // 1: rule lines
        {1.0, 0.84, 0.10, 0.25},  // 4: stage-page highlight
        UiColour::orange,         // 7: score line, king badge, leader bar
        {1, 1, 1, 1},             // 10: spare
        UiColour::gold,           // 13: OK row, combo line
        UiColour::purple,         // 16: SICK row, banners
        UiColour::green,          // 19: PERFECT row (green), pass plate
        {0.07, 0.10, 0.24, 0.82}, // 22: strips, instruction panel
        {0.0, 0.0, 0.0, 0.65},    // 25: panels, backdrops, frames
        {0.95, 0.40, 0.15, 1},    // 28: SKETCHY row, fail plate
        UiColour::red,            // 31: RAD line
    };
    setColour(cr, rows[row]);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// The HUD lays copies of this picture side by side, each a step of half its
// width and hung half its height above the text, so only the lower-left
// quarter lands on the number: the band sits there, uniform from side to side
// so the joins vanish, and the rest stays clear.
void paintPills(cairo_t* cr, int col, int, double w, double h) {
    static const Rgba colours[5] = {UiColour::blue, UiColour::orange, UiColour::disabled, UiColour::gold,
                                    UiColour::green};
    const Rgba& c = colours[col];
    const double x0 = 0, y0 = h / 2, bw = w / 2, bh = h / 2;
    cairo_rectangle(cr, x0, y0, bw, bh);
    fillGradient(cr, y0, y0 + bh, mixColour(c, Rgba{1, 1, 1, 1}, 0.28), mixColour(c, Palette::ink, 0.22), false);
    cairo_rectangle(cr, x0, y0 + bh * 0.1, bw, bh * 0.28);
    setColour(cr, Rgba{1, 1, 1, 0.18});
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y0 + bh * 0.84, bw, bh * 0.16);
    setColour(cr, Rgba{0, 0, 0, 0.18});
    cairo_fill(cr);
}

// The label tab is repeated with 8 px overlaps into a band: opaque and
// uniform from side to side so the joins do not show. The band's last copy
// may reach up to 11 px past the label's right end, over the pill of the
// number the label names, so the right 8 px of the picture stay clear: the
// next copy covers them inside the band, and the band's end stays within
// 3 px of the label's end, off the number, whatever the text's width.
void paintLabelTab(cairo_t* cr, int, int, double w, double h) {
    const double clear = 8;
    // Light, for the dark label text (font colour 6) laid on it.
    cairo_rectangle(cr, 0, 2, w - clear, h - 4);
    fillGradient(cr, 2, h - 2, Rgba{0.99, 0.97, 0.90, 1}, Rgba{0.82, 0.80, 0.74, 1}, false);
    setColour(cr, Rgba{1, 1, 1, 0.55});
    cairo_rectangle(cr, 0, 2, w - clear, 2);
    cairo_fill(cr);
    setColour(cr, Palette::ink);
    cairo_rectangle(cr, 0, h - 4, w - clear, 2);
    cairo_fill(cr);
}

// A round sticker: dark outline, white rim, coloured middle.
void stickerDisc(cairo_t* cr, double cx, double cy, double r, const Rgba& fill, double line) {
    cairo_arc(cr, cx + line * 0.4, cy + line * 0.8, r, 0, 2 * M_PI);
    setColour(cr, Rgba{0, 0, 0, 0.3});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColour(cr, Palette::paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - line * 1.2, 0, 2 * M_PI);
    fillGradient(cr, cy - r, cy + r, mixColour(fill, Rgba{1, 1, 1, 1}, 0.3), fill, false);
}

// Ticks: 0 open (an empty ring), 1 done (a green disc with a tick).
void paintTicks(cairo_t* cr, int col, int, double w, double h) {
    double line = std::max(1.5, w * 0.06), r = w / 2 - line * 1.5;
    if (col == 0) {
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        setColour(cr, Rgba{0, 0, 0, 0.4});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line * 1.6);
        setColour(cr, Palette::ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, line * 0.8);
        setColour(cr, Rgba{1, 1, 1, 0.85});
        cairo_stroke(cr);
        return;
    }
    stickerDisc(cr, w / 2, h / 2, r, UiColour::green, line);
    stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Tick, w / 2, h / 2, r * 1.4, Palette::paper); },
                 line * 0.5, Palette::paper, Palette::ink);
}

void paintPadlock(cairo_t* cr, double w, double h) {
    double line = 2.5;
    double bx = w * 0.12, by = h * 0.42, bw = w * 0.76, bh = h * 0.52;
    // shackle
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.28, by + 2);
        cairo_line_to(cr, w * 0.28, h * 0.28);
        cairo_arc(cr, w / 2, h * 0.28, w * 0.22, M_PI, 2 * M_PI);
        cairo_line_to(cr, w * 0.72, by + 2);
        cairo_set_line_width(cr, pass == 0 ? w * 0.15 + line * 2 : w * 0.15);
        setColour(cr, pass == 0 ? Palette::ink : Rgba{0.78, 0.80, 0.86, 1});
        cairo_stroke(cr);
    }
    // body
    roundedRect(cr, bx + 1.5, by + 2.5, bw, bh, 7);
    setColour(cr, Rgba{0, 0, 0, 0.3});
    cairo_fill(cr);
    roundedRect(cr, bx, by, bw, bh, 7);
    fillGradient(cr, by, by + bh, Rgba{1.0, 0.90, 0.45, 1}, Rgba{0.86, 0.58, 0.08, 1}, true);
    cairo_set_line_width(cr, line);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, bx + 4, by + 4, bw - 8, bh * 0.22);
    setColour(cr, Rgba{1, 1, 1, 0.3});
    cairo_fill(cr);
    // keyhole
    double kx = w / 2, ky = by + bh * 0.45;
    cairo_arc(cr, kx, ky, bw * 0.1, 0, 2 * M_PI);
    cairo_move_to(cr, kx - bw * 0.05, ky);
    cairo_line_to(cr, kx + bw * 0.05, ky);
    cairo_line_to(cr, kx + bw * 0.08, ky + bh * 0.32);
    cairo_line_to(cr, kx - bw * 0.08, ky + bh * 0.32);
    cairo_close_path(cr);
    setColour(cr, Palette::ink);
    cairo_fill(cr);
}

// Landing grades and the SLOPPY badge: a tilted sticker with a white border.
CellPainter badge(std::vector<std::pair<const char*, Rgba>> labels) {
    return [labels](cairo_t* cr, int col, int, double w, double h) {
        const auto& l = labels[std::min<size_t>(col, labels.size() - 1)];
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.07);
        double bw = w - 14, bh = h * 0.62;
        roundedRect(cr, -bw / 2 + 1.5, -bh / 2 + 3, bw, bh, bh * 0.3);
        setColour(cr, Rgba{0, 0, 0, 0.35});
        cairo_fill(cr);
        roundedRect(cr, -bw / 2, -bh / 2, bw, bh, bh * 0.3);
        setColour(cr, Palette::paper);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, Palette::ink);
        cairo_stroke(cr);
        roundedRect(cr, -bw / 2 + 4, -bh / 2 + 4, bw - 8, bh - 8, bh * 0.25);
        fillGradient(cr, -bh / 2, bh / 2, mixColour(l.second, Rgba{1, 1, 1, 1}, 0.3), l.second, false);
        double size = fitTextSize(cr, l.first, bw - 20, bh * 0.46);
        stickerText(cr, l.first, 0, 0, size, Palette::paper, std::max(1.5, size * 0.1), 0.12);
        cairo_restore(cr);
    };
}

// The SLOPPY / FACE-PLANT ticker row: filled edge to edge like the other
// grades' rows (flat swatches), red, with a hazard strip at the right end,
// clear of the grade word and score that start at the left.
void paintSloppyTicker(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, Rgba{0.93, 0.28, 0.24, 1}, Rgba{0.66, 0.10, 0.12, 1}, false);
    cairo_save(cr);
    cairo_rectangle(cr, w - 40, 0, 40, h);
    cairo_clip(cr);
    setColour(cr, UiColour::focus);
    cairo_paint(cr);
    setColour(cr, Palette::ink);
    diagonalStripes(cr, w, h, 20, 9);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 0, w, 3);
    setColour(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 3, w, 3);
    setColour(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
}

void paintRibbon(cairo_t* cr, int, int, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, Rgba{1.0, 0.90, 0.30, 1}, Rgba{0.95, 0.70, 0.05, 1}, false);
    setColour(cr, Palette::ink);
    diagonalStripes(cr, w, h, 32, 13);  // the ribbon repeats horizontally
    cairo_rectangle(cr, 0, 0, w, 2);
    cairo_rectangle(cr, 0, h - 2, w, 2);
    cairo_fill(cr);
}

void paintSlider(cairo_t* cr, int col, int, double w, double h) {
    UiState st{col == 1, false, col == 2, false};
    Rgba face = col == 2 ? UiColour::orange : Rgba{0.93, 0.91, 0.84, 1};
    paintFace(cr, roundedPath, 4, 2, w - 8, h - 4, face, st, w, h);
    double cy = h / 2 - uiDepth(w, h) / 2 + faceContentShift(w, h, st);
    for (int i = -1; i <= 1; ++i) {
        roundedRect(cr, w * 0.32, cy + i * 8 - 1.5, w * 0.36, 3, 1.5);
        setColour(cr, withAlpha(Palette::ink, 0.7));
        cairo_fill(cr);
    }
}

void paintFlags(cairo_t* cr, int col, int, double w, double h) {
    double line = 2;
    cairo_save(cr);
    roundedRect(cr, line, line, w - 2 * line, h - 2 * line, 5);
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
    // a soft sheen over the top half
    cairo_rectangle(cr, 0, 0, w, h / 2);
    fillGradient(cr, 0, h / 2, Rgba{1, 1, 1, 0.28}, Rgba{1, 1, 1, 0.0}, false);
    cairo_restore(cr);
    roundedRect(cr, line, line, w - 2 * line, h - 2 * line, 5);
    cairo_set_line_width(cr, line * 1.5);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);
}

void paintCredits(cairo_t* cr, double w, double h) {
    double r = w / 2 - 8;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    for (int i = 0; i < 16; ++i) {  // rays behind the sticker
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, i * M_PI / 8, i * M_PI / 8 + M_PI / 16);
        cairo_close_path(cr);
    }
    setColour(cr, Rgba{1.0, 0.84, 0.10, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
    stickerDisc(cr, w / 2, h / 2, r * 0.82, UiColour::orange, 6);
    // a board across the disc
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.40);
    cairo_rotate(cr, -0.25);
    double len = r * 1.2;
    roundedRect(cr, -len / 2, -len * 0.07, len, len * 0.14, len * 0.07);
    fillGradient(cr, -len * 0.07, len * 0.07, Rgba{0.35, 0.75, 1.0, 1}, UiColour::blue, true);
    cairo_set_line_width(cr, 4);
    setColour(cr, Palette::ink);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, s * len * 0.3, len * 0.13, len * 0.055, 0, 2 * M_PI);
        setColour(cr, Palette::paper);
        cairo_fill_preserve(cr);
        setColour(cr, Palette::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    stickerText(cr, "THANKS!", w / 2, h * 0.66, 38, Palette::paper, 3.5, 0.1);
    stickerText(cr, "FOR PLAYING", w / 2, h * 0.78, 17, Rgba{1.0, 0.90, 0.40, 1}, 2, 0.1);
}

void paintMusic(cairo_t* cr, double w, double h) {
    stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Note, w / 2, h / 2, h * 0.9, Palette::paper); }, 1.5,
                 Palette::paper, Palette::ink);
}

void paintSpeaker(cairo_t* cr, double w, double h) {
    stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Speaker, w / 2, h / 2, h * 0.9, Palette::paper); },
                 2, Palette::paper, Palette::ink);
}

CellPainter roundBadge(Glyph glyph, Rgba fill, double scale) {
    return [glyph, fill, scale](cairo_t* cr, int, int, double w, double h) {
        double line = std::max(1.5, w * 0.07);
        stickerDisc(cr, w / 2, h / 2, w / 2 - line, fill, line);
        drawGlyph(cr, glyph, w / 2, h / 2, w * scale, Palette::paper);
    };
}

// A translucent panel behind a group of controls or a notice.
CellPainter panel(Rgba fill, double radius, Rgba rim) {
    return [=](cairo_t* cr, int, int, double w, double h) { paintPanelBox(cr, 2, 2, w - 4, h - 4, radius, fill, rim); };
}

// A row highlight: translucent yellow with a bright edge and a stronger left end.
CellPainter highlight(double radius) {
    return [radius](cairo_t* cr, int, int, double w, double h) {
        roundedRect(cr, 2, 2, w - 4, h - 4, radius);
        fillLinear(cr, 0, 0, w, 0,
                   {{0, Rgba{1.0, 0.84, 0.10, 0.50}}, {0.35, Rgba{1.0, 0.84, 0.10, 0.25}}, {1, Rgba{1.0, 0.84, 0.10, 0.15}}},
                   true);
        cairo_set_line_width(cr, 3);
        setColour(cr, Rgba{1.0, 0.90, 0.35, 0.9});
        cairo_stroke(cr);
    };
}

// Key boxes: 0 idle, 1 hover, 2 focused / pressed / disabled.
void paintKeyBox(cairo_t* cr, int col, int, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 8);
    Rgba face = col == 0 ? Rgba{0, 0, 0, 0.45} : (col == 1 ? Rgba{1, 1, 1, 0.25} : Rgba{1.0, 0.84, 0.10, 0.55});
    setColour(cr, face);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, col == 2 ? 3.5 : 2.5);
    setColour(cr, col == 2 ? UiColour::focus : Rgba{1, 1, 1, 0.8});
    cairo_stroke(cr);
}

void paintCrown(cairo_t* cr, int col, int, double w, double h) {
    if (col != 1) return;  // the game draws cell 1
    stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Crown, w / 2, h / 2 + 1, w * 0.9, Palette::paper); },
                 2, UiColour::gold, Palette::ink);
}

}  // namespace

std::vector<PaintedSheet> hudArtSheets() {
    using namespace UiColour;
    return {
        {8, "hudpills", 5, 1, 64, 64, paintPills},
        {9, "labeltab", 1, 1, 48, 24, paintLabelTab},
        {10, "swatches", 3, 11, 8, 8, paintSwatches},
        {21, "challenge_marks", 2, 1, 32, 32, paintTicks},
        {22, "ticks", 2, 1, 40, 40, paintTicks},
        {23, "padlock", 1, 1, 48, 54, single(paintPadlock)},
        {36, "ticker_sloppy", 1, 1, 610, 80, single(paintSloppyTicker)},
        {37, "badge_sloppy", 1, 1, 108, 80, badge({{"SLOPPY", red}})},
        {41, "badges", 4, 1, 108, 80,
         badge({{"SKETCHY", Rgba{0.95, 0.40, 0.15, 1}}, {"OK", gold}, {"SICK", purple}, {"PERFECT", green}})},
        {55, "ribbon", 1, 1, 64, 20, paintRibbon, 1},
        {58, "icon_rank", 1, 1, 28, 28, roundBadge(Glyph::Star, blue, 0.62)},
        {59, "icon_leader", 1, 1, 28, 28, roundBadge(Glyph::Crown, gold, 0.58)},
        {67, "slider_knob", 3, 1, 48, 68, paintSlider},
        {68, "icon_music", 1, 1, 32, 30, single(paintMusic)},
        {69, "icon_sfx", 1, 1, 51, 46, single(paintSpeaker)},
        {76, "flags", 5, 1, 96, 34, paintFlags},
        {78, "crown", 2, 1, 36, 36, paintCrown},
        {88, "menubackground", 1, 1, 960, 544, single(paintMenuBackdrop)},
        {90, "credits_picture", 1, 1, 270, 270, single(paintCredits)},
        {103, "panel_video", 1, 1, 271, 213, panel(Rgba{0.07, 0.10, 0.24, 0.82}, 14, Rgba{1, 1, 1, 0.35})},
        {119, "panel_daily", 1, 1, 498, 119, panel(Rgba{0.40, 0.18, 0.62, 0.88}, 18, Rgba{1.0, 0.84, 0.10, 0.7})},
        {120, "transparent", 6, 1, 16, 16, [](cairo_t*, int, int, double, double) {}},
        {125, "keybox", 3, 1, 52, 50, paintKeyBox},
        {126, "highlight_keyrow", 1, 1, 310, 50, highlight(10)},
        {129, "highlight_trickrow", 1, 1, 630, 100, highlight(14)},
    };
}

}  // namespace ContentGen
