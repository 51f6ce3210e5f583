// World props and effects drawn over the level: gates, pickups, birds,
// crowds, decals and the skater's effects.
#include <cmath>

#include "random.h"
#include "sheet_art.h"
#include "text.h"
#include "themes.h"

namespace ContentGen {

namespace {

void disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}

}  // namespace

// Col 0 grind gate (pink ring), col 1 gap gate (blue arch).
void paintGates(cairo_t* cr, int col, int, double w, double h) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (col == 0) {
        cairo_set_line_width(cr, 14);
        setColour(cr, Palette::ink);
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 9);
        setColour(cr, Palette::pink);
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else {
        // dark outline first, then the blue arch over it
        for (int pass = 0; pass < 2; ++pass) {
            cairo_set_line_width(cr, pass == 0 ? 16 : 10);
            setColour(cr, pass == 0 ? Palette::ink : Palette::accent2);
            cairo_new_path(cr);
            cairo_arc(cr, w / 2, h * 0.62, w * 0.38, M_PI, 2 * M_PI);
            cairo_line_to(cr, w * 0.88, h * 0.98);
            cairo_move_to(cr, w * 0.12, h * 0.62);
            cairo_line_to(cr, w * 0.12, h * 0.98);
            cairo_stroke(cr);
        }
    }
}

// A board tumbling end over end, one eighth of a turn per frame.
void paintLooseBoard(cairo_t* cr, int col, int, double w, double h) {
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, col * M_PI / 4);
    roundedRect(cr, -w * 0.42, -h * 0.07, w * 0.84, h * 0.14, h * 0.07);
    fillAndOutline(cr, Palette::accent, 1.5);
    setColour(cr, Palette::ink);
    disc(cr, -w * 0.26, h * 0.1, h * 0.06);
    disc(cr, w * 0.26, h * 0.1, h * 0.06);
    cairo_fill(cr);
}

// Row = stage: spray can, wrench, fish, uranium rod, kitten head; 5 frames bobbing.
void paintCollectable(cairo_t* cr, int col, int row, double w, double h) {
    double bob = std::sin(col * 2 * M_PI / 4) * 2.5;
    double glow = 0.25 + 0.1 * std::cos(col * 2 * M_PI / 4);
    cairo_translate(cr, w / 2, h / 2 + bob);
    disc(cr, 0, 0, w * 0.46);
    setColour(cr, Rgba{1, 1, 0.6, glow});
    cairo_fill(cr);
    switch (row) {
    case 0:  // spray can
        roundedRect(cr, -w * 0.15, -h * 0.25, w * 0.3, h * 0.55, 3);
        fillAndOutline(cr, Palette::bad, 1.5);
        cairo_rectangle(cr, -w * 0.07, -h * 0.36, w * 0.14, h * 0.11);
        fillAndOutline(cr, Palette::grey, 1.5);
        break;
    case 1:  // wrench
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -w * 0.06, -h * 0.2, w * 0.12, h * 0.5);
        fillAndOutline(cr, Palette::grey, 1.5);
        disc(cr, 0, -h * 0.24, w * 0.14);
        fillAndOutline(cr, Palette::grey, 1.5);
        cairo_rectangle(cr, -w * 0.05, -h * 0.4, w * 0.1, h * 0.14);
        setColour(cr, Rgba{0, 0, 0, 0});
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
    case 2:  // fish
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.55);
        disc(cr, -w * 0.04, 0, w * 0.28);
        cairo_restore(cr);
        fillAndOutline(cr, Palette::accent2, 1.5);
        cairo_move_to(cr, w * 0.2, 0);
        cairo_line_to(cr, w * 0.38, -h * 0.14);
        cairo_line_to(cr, w * 0.38, h * 0.14);
        cairo_close_path(cr);
        fillAndOutline(cr, Palette::accent2, 1.5);
        setColour(cr, Palette::ink);
        disc(cr, -w * 0.18, -h * 0.03, 1.8);
        cairo_fill(cr);
        break;
    case 3:  // uranium rod
        roundedRect(cr, -w * 0.1, -h * 0.34, w * 0.2, h * 0.68, w * 0.1);
        fillAndOutline(cr, Rgba{0.55, 1.0, 0.3, 1}, 1.5);
        setColour(cr, Palette::ink);
        cairo_rectangle(cr, -w * 0.1, -h * 0.05, w * 0.2, h * 0.1);
        cairo_fill(cr);
        break;
    default:  // kitten head
        cairo_move_to(cr, -w * 0.28, -h * 0.05);
        cairo_line_to(cr, -w * 0.26, -h * 0.36);
        cairo_line_to(cr, -w * 0.08, -h * 0.2);
        cairo_line_to(cr, w * 0.08, -h * 0.2);
        cairo_line_to(cr, w * 0.26, -h * 0.36);
        cairo_line_to(cr, w * 0.28, -h * 0.05);
        cairo_close_path(cr);
        fillAndOutline(cr, Rgba{0.98, 0.65, 0.30, 1}, 1.5);
        disc(cr, 0, h * 0.04, w * 0.28);
        fillAndOutline(cr, Rgba{0.98, 0.65, 0.30, 1}, 1.5);
        setColour(cr, Palette::ink);
        disc(cr, -w * 0.1, 0, 2);
        disc(cr, w * 0.1, 0, 2);
        cairo_fill(cr);
        break;
    }
}

// Row = stage; cols 0..2 perched, 3..6 wing frames.
void paintBird(cairo_t* cr, int col, int row, double w, double h) {
    const Theme& t = theme(row);
    Rgba body = row == 4 ? Rgba{0.6, 0.6, 0.8, 1} : Rgba{0.15, 0.15, 0.18, 1};
    (void)t;
    cairo_translate(cr, w / 2, h * 0.6);
    if (col < 3) {
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.75);
        disc(cr, 0, 0, w * 0.2);
        cairo_restore(cr);
        setColour(cr, body);
        cairo_fill(cr);
        disc(cr, (col - 1) * 2 + w * 0.14, -h * 0.16, w * 0.1);
        cairo_fill(cr);
        setColour(cr, Palette::accent);
        cairo_move_to(cr, w * 0.22 + (col - 1) * 2, -h * 0.16);
        cairo_line_to(cr, w * 0.32 + (col - 1) * 2, -h * 0.13);
        cairo_line_to(cr, w * 0.22 + (col - 1) * 2, -h * 0.1);
        cairo_fill(cr);
    } else {
        double flap = std::sin((col - 3) * M_PI / 2) * h * 0.28;
        setColour(cr, body);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -w * 0.35, -flap);
        cairo_curve_to(cr, -w * 0.2, -flap * 0.5, -w * 0.08, 0, 0, 0);
        cairo_curve_to(cr, w * 0.08, 0, w * 0.2, -flap * 0.5, w * 0.35, -flap);
        cairo_stroke(cr);
        disc(cr, 0, 0, 3.5);
        cairo_fill(cr);
    }
}

// Row = stage, 4 frames: a row of cheering silhouettes whose arms go up in turn.
void paintCrowd(cairo_t* cr, int col, int row, double w, double h) {
    Random rnd("crowd" + std::to_string(row));
    const Theme& t = theme(row);
    for (int i = 0; i < 7; ++i) {
        double x = 12 + i * (w - 24) / 6.0;
        double hh = rnd.range(0.48, 0.64) * h;  // leaves room for raised arms and jumps
        double jump = ((i + col) % 4 == 0) ? 5 : 0;
        Rgba c = i % 2 ? t.accent : Rgba{t.nearColour.r * 0.8, t.nearColour.g * 0.8, t.nearColour.b * 0.8, 1};
        roundedRect(cr, x - 8, h - hh - jump, 16, hh, 6);
        fillAndOutline(cr, c, 1.5);
        disc(cr, x, h - hh - 8 - jump, 7);
        fillAndOutline(cr, Rgba{0.95, 0.80, 0.65, 1}, 1.5);
        if ((i + col) % 2 == 0) {
            cairo_set_line_width(cr, 3);
            setColour(cr, Palette::ink);
            cairo_move_to(cr, x - 7, h - hh + 4 - jump);
            cairo_line_to(cr, x - 12, h - hh - 14 - jump);
            cairo_move_to(cr, x + 7, h - hh + 4 - jump);
            cairo_line_to(cr, x + 12, h - hh - 14 - jump);
            cairo_stroke(cr);
        }
    }
}

// A spinning, glowing star.
void paintHiddenBonus(cairo_t* cr, int col, int, double w, double h) {
    cairo_translate(cr, w / 2, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_rotate(cr, col * M_PI / 10);
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2) ? w * 0.14 : w * 0.34;
        if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    fillAndOutline(cr, Rgba{1.0, 0.85, 0.15, 1}, 2.5);
}

// Scenery stickers: cans, signs, tyres, crates, lanterns, one look per stage.
CellPainter decalPainter(int stage, bool variantB) {
    return [stage, variantB](cairo_t* cr, int col, int row, double w, double h) {
        const Theme& t = theme(stage);
        Random rnd("decal" + std::to_string(stage) + (variantB ? "b" : "a") + std::to_string(variantB ? row : col));
        switch (stage) {
        case 0: {  // street litter and small signs
            int kind = col % 4;
            if (kind == 0) {
                roundedRect(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.7, 3);
                fillAndOutline(cr, Palette::grey, 1.5);
            } else if (kind == 1) {
                cairo_rectangle(cr, w * 0.45, h * 0.3, w * 0.1, h * 0.7);
                fillAndOutline(cr, Palette::grey, 1.5);
                disc(cr, w / 2, h * 0.28, w * 0.22);
                fillAndOutline(cr, col % 3 ? t.accent : Palette::accent2, 1.5);
            } else if (kind == 2) {
                cairo_move_to(cr, w * 0.1, h);
                cairo_line_to(cr, w * 0.5, h * 0.35);
                cairo_line_to(cr, w * 0.9, h);
                cairo_close_path(cr);
                fillAndOutline(cr, Palette::accent, 1.5);
            } else {
                disc(cr, w / 2, h * 0.7, w * 0.3);
                fillAndOutline(cr, Rgba{0.3, 0.6, 0.25, 1}, 1.5);
            }
            break;
        }
        case 1: {  // tall junk: pipes and poles (20 x 40)
            double top = rnd.range(0.1, 0.5) * h;
            cairo_rectangle(cr, w * 0.25, top, w * 0.5, h - top);
            fillAndOutline(cr, col % 2 ? t.accent : Rgba{0.55, 0.35, 0.2, 1}, 1.5);
            break;
        }
        case 2: {  // rope, chain and plank strips (160 x 20)
            roundedRect(cr, 4, h * 0.25, w - 8, h * 0.5, h * 0.25);
            fillAndOutline(cr, row % 2 ? Rgba{0.6, 0.45, 0.3, 1} : t.accent, 1.5);
            setColour(cr, Palette::ink);
            for (int i = 1; i < 8; ++i) cairo_rectangle(cr, i * w / 8, h * 0.3, 1.5, h * 0.4);
            cairo_fill(cr);
            break;
        }
        case 3: {  // crates, barrels and warning signs (60 x 60)
            int kind = col % 3;
            if (kind == 0) {
                cairo_rectangle(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.7);
                fillAndOutline(cr, Rgba{0.45, 0.50, 0.35, 1}, 2);
            } else if (kind == 1) {
                roundedRect(cr, w * 0.25, h * 0.2, w * 0.5, h * 0.8, 6);
                fillAndOutline(cr, t.accent, 2);
            } else {
                cairo_move_to(cr, w * 0.5, h * 0.15);
                cairo_line_to(cr, w * 0.9, h * 0.85);
                cairo_line_to(cr, w * 0.1, h * 0.85);
                cairo_close_path(cr);
                fillAndOutline(cr, Rgba{1.0, 0.8, 0.1, 1}, 2);
                drawLabel(cr, "!", w / 2, h * 0.62, h * 0.35, Palette::ink);
            }
            break;
        }
        default: {  // neon signs, animated by colour cycling along the columns
            double hue = (variantB ? row : row * 1.5) + col;
            Rgba c{0.5 + 0.5 * std::sin(hue), 0.5 + 0.5 * std::sin(hue + 2.1), 0.5 + 0.5 * std::sin(hue + 4.2), 1};
            roundedRect(cr, 6, 6, w - 12, h - 12, 10);
            setColour(cr, Rgba{0.05, 0.03, 0.1, 0.9});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 4);
            setColour(cr, c);
            cairo_stroke(cr);
            static const char* words[] = {"SK8", "RAD", "24H", "BAR", "ZEN", "NEO"};
            drawLabel(cr, words[(variantB ? row : row + 1) % 6], w / 2, h / 2, h * 0.38, c);
            break;
        }
        }
    };
}

// Rows 0 sloppy, 1 locked grind, 4 perfect, 5 bail (others spare); 7 frames,
// cell 0 of every row empty because it is drawn while idle.
void paintEffectDecal(cairo_t* cr, int col, int row, double w, double h) {
    if (col == 0) return;
    static const Rgba colours[6] = {{0.8, 0.5, 0.2, 1}, {1.0, 0.9, 0.3, 1}, {1, 1, 1, 1},
                                    {1, 1, 1, 1},       {0.3, 0.9, 0.3, 1}, {0.9, 0.2, 0.2, 1}};
    double t = col / 6.0;
    Rgba c = withAlpha(colours[row], 1.0 - t * 0.8);
    cairo_translate(cr, w / 2, h / 2);
    setColour(cr, c);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + row;
        double r0 = w * 0.1 + t * w * 0.2, r1 = r0 + w * 0.14;
        cairo_move_to(cr, r0 * std::cos(a), r0 * std::sin(a));
        cairo_line_to(cr, r1 * std::cos(a), r1 * std::sin(a));
    }
    cairo_stroke(cr);
}

// Row = trail type; a glow low in the cell where the board is.
void paintTrail(cairo_t* cr, int col, int row, double w, double h) {
    static const Rgba colours[8] = {{1.0, 0.4, 0.8, 1}, {0.3, 0.6, 1.0, 1}, {1.0, 0.9, 0.3, 1},
                                    {0.4, 1.0, 0.4, 1}, {0.2, 0.9, 0.6, 1}, {0.2, 0.9, 0.9, 1},
                                    {0.9, 0.3, 1.0, 1}, {1.0, 0.6, 0.2, 1}};
    Random rnd("trail" + std::to_string(row * 6 + col));
    for (int i = 0; i < 6; ++i) {
        double x = rnd.range(w * 0.2, w * 0.8), y = rnd.range(h * 0.75, h * 0.95), r = rnd.range(3, 8);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        const Rgba& c = colours[row];
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        disc(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Row = particle type, 6 frames fading out.
void paintParticle(cairo_t* cr, int col, int row, double w, double h) {
    static const Rgba colours[6] = {{1, 1, 1, 1},       {1.0, 0.9, 0.3, 1}, {0.7, 0.6, 0.5, 1},
                                    {0.3, 0.7, 1.0, 1}, {0.4, 1.0, 0.4, 1}, {1.0, 0.4, 0.8, 1}};
    setColour(cr, withAlpha(colours[row], 1.0 - col / 7.0));
    disc(cr, w / 2, h / 2, (w / 2 - 0.5) * (1.0 - col / 9.0));
    cairo_fill(cr);
}

}  // namespace ContentGen
