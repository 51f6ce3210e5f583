// Button state sheets, switches, the icons layered over them and the marks
// on level buttons. Every state sheet holds the pictures 0 up, 1 focused,
// 2 hover, 3 pressed, 4 disabled, 5 focused+disabled; switches 0..3 off and
// 4..7 on. Icon sheets repeat their pictogram per state so that it sits on
// the face as the face moves.
#include <algorithm>
#include <cmath>

#include "icons.h"
#include "text.h"
#include "ui_art.h"
#include "ui_style.h"

namespace ContentGen {

namespace {

// The face fills the whole cell. Path and colour are captured by value because the painter runs
// after this function has returned.
CellPainter states(PathFn path, Rgba colour) {
    return [path, colour](cairo_t* cr, int col, int, double w, double h) {
        paintFace(cr, path, 0, 0, w, h, colour, uiState(col));
    };
}

// Faces whose captions the interface places at fixed points per state: the
// face (faceW x faceH, lip below) is centred on that state's caption point.
struct PlacedFace {
    double faceW, faceH;
    // Caption point per state column, x then y, in pixels of the sheet's own cell. These don't
    // scale, so a change of cell size in the table below needs new points here.
    double centre[6][2];
};

// Paints a face of fixed size somewhere inside a larger cell, where states() would stretch it over
// the whole cell. The box handed to paintFace is the face plus its padding and lip, placed so that
// the face's middle lands on the caption point.
void paintPlaced(cairo_t* cr, const PathFn& path, const PlacedFace& f, const UiState& st, Rgba colour, double w,
                 double h) {
    double pad = facePad(w, h, st), depth = uiDepth(w, h);
    // The column is found again by comparing flags, since only the state is passed in. Index 0
    // stands if nothing matches, and the last match wins.
    int s = 0;
    for (int i = 0; i < 6; ++i)
        if (uiState(i).focused == st.focused && uiState(i).hover == st.hover && uiState(i).pressed == st.pressed &&
            uiState(i).disabled == st.disabled)
            s = i;
    double bw = f.faceW + 2 * pad, bh = f.faceH + 2 * pad + depth;
    double x = f.centre[s][0] - bw / 2;
    // A pressed face sits lower in its box by the lip's depth, so the box is raised by as much and
    // the face still centres on its point. For kWide in state 0 the face runs from x 2 to 162 and
    // from y 1.5 to 34.5, whatever the padding.
    double y = f.centre[s][1] - f.faceH / 2 - pad - (st.pressed ? depth : 0);
    paintFace(cr, path, x, y, bw, bh, colour, st, w, h);
}

// Wide buttons: captions centred at (82,18), (92,27) focused/hover, (93,29) pressed.
const PlacedFace kWide = {160, 33, {{82, 18}, {92, 27}, {92, 27}, {93, 29}, {82, 18}, {92, 27}}};
// Tab: the caption at (98,47) of the 228x140 picture plus 21,19 / 26,24 / 31,29.
const PlacedFace kTab = {192, 90, {{98, 47}, {119, 66}, {119, 66}, {124, 71}, {129, 76}, {129, 76}}};

CellPainter wide(Rgba colour) {
    return [colour](cairo_t* cr, int col, int, double w, double h) {
        paintPlaced(cr, roundedPath, kWide, uiState(col), colour, w, h);
    };
}

// Tabs 0..3 are light with dark captions; 4 and 5 are the selected tab
// (light captions), dark, 5 with the focus ring.
void paintTab(cairo_t* cr, int col, int, double w, double h) {
    UiState st = uiState(col);
    Rgba colour{0.93, 0.91, 0.84, 1};
    if (col >= 4) {
        // The disabled columns stand for the selected tab here, so the flag is dropped to keep the
        // face from being painted as disabled; column 5 keeps its focus.
        st.disabled = false;
        colour = UiColour::slate;
    }
    paintPlaced(cr, tabPath, kTab, st, colour, w, h);
}

// Switches: a track with a knob at the switched end; 0..3 off, 4..7 on in
// the order up, focused, hover, pressed.
CellPainter switchStates(bool vertical, const char* label) {
    // Only the pointer to the label is captured, so the text must outlive the painter, as a string
    // literal does. Horizontal switches ignore it and write ON or OFF.
    return [vertical, label](cairo_t* cr, int col, int, double w, double h) {
        bool on = col >= 4;
        // Columns 4 to 7 repeat the states of 0 to 3, so column 6 is hover while on. The disabled
        // states are never reached.
        int base = col % 4;
        UiState st = uiState(base);
        Rgba track = on ? (vertical ? UiColour::red : UiColour::green) : UiColour::slate;
        paintFace(cr, roundedPath, 0, 0, w, h, track, st);
        double pad = facePad(w, h, st), depth = uiDepth(w, h);
        // The track's face inside its cell, worked out again so that knob and label follow it:
        // padding all round, the lip's depth left free below, and the whole face moved down by
        // that depth when pressed.
        double fx = pad, fy = pad + (st.pressed ? depth : 0), fw = w - 2 * pad, fh = h - 2 * pad - depth;
        double knob = (vertical ? fw : fh) * 0.72;
        double kx, ky;
        if (vertical) {
            kx = fx + fw / 2;
            // On is at the top for a vertical switch and at the right for a horizontal one. The
            // knob stops 6% of the track's length short of the end.
            ky = on ? fy + fh * 0.06 + knob / 2 : fy + fh * 0.94 - knob / 2;
        } else {
            ky = fy + fh / 2;
            kx = on ? fx + fw * 0.94 - knob / 2 : fx + fw * 0.06 + knob / 2;
        }
        cairo_arc(cr, kx + knob * 0.05, ky + knob * 0.1, knob / 2, 0, 2 * M_PI);
        setColour(cr, Rgba{0, 0, 0, 0.3});
        cairo_fill(cr);
        cairo_arc(cr, kx, ky, knob / 2, 0, 2 * M_PI);
        // The last argument keeps the circle's path, which the ink outline below still needs.
        fillGradient(cr, ky - knob / 2, ky + knob / 2, Rgba{1, 1, 1, 1}, Rgba{0.78, 0.78, 0.82, 1}, true);
        cairo_set_line_width(cr, uiLine(w, h));
        setColour(cr, Palette::ink);
        cairo_stroke(cr);
        const char* text = vertical ? label : (on ? "ON" : "OFF");
        UiState rest = uiState(0);  // the label keeps one size in every state
        double size = vertical ? (w - 2 * facePad(w, h, rest)) * 0.30 : (h - 2 * facePad(w, h, rest) - depth) * 0.34;
        // the label sits in the free part of the track
        double tx = vertical ? kx : fx + (on ? fw - knob : fw + knob) / 2;
        double ty = vertical ? fy + (on ? fh + knob : fh - knob) / 2 : ky;
        stickerText(cr, text, tx, ty, size, on ? Palette::paper : Rgba{0.70, 0.72, 0.80, 1}, size * 0.12);
    };
}

// Where content sits on a face of a w x h state picture in this state.
void faceCentre(double w, double h, const UiState& st, double& cx, double& cy) {
    // The lip takes its depth from the bottom of the cell, so the face's middle lies half a depth
    // above the cell's: with a height of 100 and a depth of 8 it is at 46, before the state's
    // shift. Padding is equal on both sides and cancels out.
    double depth = uiDepth(w, h);
    cx = w / 2;
    cy = h / 2 - depth / 2 + faceContentShift(w, h, st);
}

Rgba contentColour(const UiState& st) { return st.disabled ? Rgba{0.80, 0.80, 0.84, 0.85} : Palette::paper; }

// A pictogram in every state; focused and hovered ones grow a little.
CellPainter icon(Glyph glyph, double scale = 0.5) {
    return [glyph, scale](cairo_t* cr, int col, int, double w, double h) {
        UiState st = uiState(col);
        double cx, cy;
        faceCentre(w, h, st, cx, cy);
        // In an 85 pixel cell at scale 0.5 the pictogram is 42.5, or 45.9 when focused or hovered.
        // A disabled one doesn't grow even with focus, so column 5 matches column 4 in size.
        double size = std::min(w, h) * scale * ((st.focused || st.hover) && !st.disabled ? 1.08 : 1.0);
        Rgba outline = st.disabled ? Rgba{0.25, 0.25, 0.30, 1} : Palette::ink;
        stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, glyph, cx, cy, size, Rgba{1, 1, 1, 1}); },
                     std::max(1.2, size * 0.06), contentColour(st), outline);
    };
}

// Level numbers over the level buttons.
CellPainter numberIcon(const char* text) {
    return [text](cairo_t* cr, int col, int, double w, double h) {
        UiState st = uiState(col);
        double cx, cy;
        faceCentre(w, h, st, cx, cy);
        // 46 pixels in a 100 pixel cell, 50 when focused or hovered. The size isn't fitted to the
        // width, so a longer text than the single digits used below could run over the face.
        double size = h * ((st.focused || st.hover) && !st.disabled ? 0.50 : 0.46);
        stickerText(cr, text, cx, cy, size, contentColour(st), size * 0.09, 0.08);
    };
}

// Marks on level buttons sit on the face's top-right corner, as a small
// sticker: completed (tick), king of the spot (crown), beaten in RAD mode.
enum class Mark { Completed, King, Rad };

void starburst(cairo_t* cr, double cx, double cy, double r, int points) {
    starPath(cr, cx, cy, r, r * 0.78, points, 0);
}

// Builds the sticker from the back: shadow, paper rim with ink outline, coloured middle, then the
// symbol. The starburst is drawn a tenth larger than the discs because its edge dips inwards
// between the points.
CellPainter mark(Mark kind) {
    return [kind](cairo_t* cr, int col, int, double w, double h) {
        UiState st = uiState(col);
        double r = w * 0.18;
        double pad = facePad(w, h, st);
        // The centre lies 0.6 of the radius inside the face's corner, so the sticker hangs over
        // both edges by 0.4 of it: 7.2 pixels for the radius of 18 in a 100 pixel cell. The shift
        // moves it with the face.
        double cx = w - pad - r * 0.6, cy = pad + r * 0.6 + faceContentShift(w, h, st);
        double alpha = st.disabled ? 0.6 : 1.0;
        Rgba fill = kind == Mark::Completed ? UiColour::green : kind == Mark::King ? UiColour::gold : UiColour::red;
        fill.a = alpha;
        double line = uiLine(w, h);
        cairo_save(cr);
        // From here to the restore, coordinates are relative to the sticker's centre and tilted by
        // about ten degrees, shadow offset included.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, 0.18);
        if (kind == Mark::Rad) starburst(cr, 1, 2, r * 1.1, 10);
        else cairo_arc(cr, 1, 2, r, 0, 2 * M_PI);
        setColour(cr, Rgba{0, 0, 0, 0.3 * alpha});
        cairo_fill(cr);
        if (kind == Mark::Rad) starburst(cr, 0, 0, r * 1.1, 10);
        else cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        setColour(cr, withAlpha(Palette::paper, alpha));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line);
        setColour(cr, withAlpha(Palette::ink, alpha));
        cairo_stroke(cr);
        if (kind == Mark::Rad) starburst(cr, 0, 0, r * 0.85, 10);
        else cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * M_PI);
        // The white carries the mark's alpha too, so on a disabled button the lighter top stays as
        // translucent as the rest.
        fillGradient(cr, -r, r, mixColour(fill, Rgba{1, 1, 1, alpha}, 0.3), fill, false);
        Rgba white = withAlpha(Palette::paper, alpha);
        switch (kind) {
        case Mark::Completed:
            stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Tick, 0, 0, r * 1.35, white); }, line * 0.6,
                         white, Palette::ink);
            break;
        case Mark::King:
            stickerGlyph(cr, [&](cairo_t* c) { drawGlyph(c, Glyph::Crown, 0, 0, r * 1.3, white); }, line * 0.6,
                         white, Palette::ink);
            break;
        case Mark::Rad: stickerText(cr, "RAD", 0, 0, r * 0.62, white, r * 0.07, 0.1); break;
        }
        cairo_restore(cr);
    };
}

}  // namespace

std::vector<PaintedSheet> buttonArtSheets() {
    using namespace UiColour;
    // Each row gives the sheet number, name, columns, rows, cell width and height, and painter.
    // The columns must suit the painter: six for button states, eight for switches. Icons and
    // marks derive their place from their own cell size, so that size has to equal the cell of the
    // button they lie on, as 60 x 59 does for button_skip and its icons.
    return {
        {11, "button_round_big", 6, 1, 190, 190, states(roundPath, orange)},
        {13, "button_square", 6, 1, 100, 100, states(roundedPath, orange)},
        {14, "button_square_pro", 6, 1, 100, 100, states(roundedPath, purple)},
        {15, "button_wide_primary", 6, 1, 190, 60, wide(orange)},
        {16, "button_wide_secondary", 6, 1, 190, 60, wide(blue)},
        {17, "button_tab", 6, 1, 228, 140, paintTab},
        {19, "mark_completed", 6, 1, 100, 100, mark(Mark::Completed)},
        {24, "icon_retry", 6, 1, 190, 190, icon(Glyph::Retry)},
        {25, "icon_play", 6, 1, 190, 190, icon(Glyph::Play)},
        {26, "icon_lesson", 6, 1, 100, 100, icon(Glyph::Lesson)},
        {27, "icon_levelselect", 6, 1, 85, 85, icon(Glyph::LevelSelect)},
        {28, "icon_number1", 6, 1, 100, 100, numberIcon("1")},
        {29, "icon_number2", 6, 1, 100, 100, numberIcon("2")},
        {30, "icon_number3", 6, 1, 100, 100, numberIcon("3")},
        {31, "icon_number4", 6, 1, 100, 100, numberIcon("4")},
        {32, "icon_number5", 6, 1, 100, 100, numberIcon("5")},
        {33, "icon_mainmenu", 6, 1, 85, 85, icon(Glyph::Home)},
        {43, "icon_options", 6, 1, 85, 85, icon(Glyph::Gear)},
        {46, "mark_king", 6, 1, 100, 100, mark(Mark::King)},
        {52, "icon_back", 6, 1, 50, 50, icon(Glyph::Back, 0.56)},
        {61, "switch_rad", 8, 1, 71, 132, switchStates(true, "RAD")},
        {79, "icon_credits", 6, 1, 85, 85, icon(Glyph::Credits)},
        {80, "icon_language", 6, 1, 85, 85, icon(Glyph::Flag)},
        {81, "icon_resetdata", 6, 1, 50, 50, icon(Glyph::Trash, 0.56)},
        {82, "icon_tutorial", 6, 1, 85, 85, icon(Glyph::Book)},
        {83, "icon_nextlevel", 6, 1, 85, 85, icon(Glyph::NextLevel)},
        {84, "icon_restart", 6, 1, 85, 85, icon(Glyph::Restart)},
        {89, "mark_rad", 6, 1, 100, 100, mark(Mark::Rad)},
        {94, "icon_quit", 6, 1, 85, 85, icon(Glyph::Quit)},
        {101, "icon_keybindings", 6, 1, 85, 85, icon(Glyph::Key)},
        {102, "icon_video", 6, 1, 85, 85, icon(Glyph::Monitor)},
        {104, "switch_fullscreen", 8, 1, 105, 55, switchStates(false, "")},
        {105, "button_language", 6, 1, 425, 60, states(roundedPath, teal)},
        {111, "button_footer", 6, 1, 50, 50, states(roundPath, slate)},
        {113, "icon_tricktionary", 6, 1, 50, 50, icon(Glyph::Tricktionary, 0.56)},
        {114, "icon_skiptrack", 6, 1, 50, 50, icon(Glyph::MusicSkip, 0.56)},
        {115, "icon_forward", 6, 1, 50, 50, icon(Glyph::Play, 0.56)},
        {116, "icon_home", 6, 1, 50, 50, icon(Glyph::Home, 0.56)},
        {117, "icon_leaderboard", 6, 1, 50, 50, icon(Glyph::Trophy, 0.56)},
        {118, "icon_forreal", 6, 1, 85, 85, icon(Glyph::ForReal)},
        {127, "icon_arrowleft", 6, 1, 50, 50, icon(Glyph::ArrowLeft, 0.56)},
        {128, "icon_arrowright", 6, 1, 50, 50, icon(Glyph::ArrowRight, 0.56)},
        {133, "button_skip", 6, 1, 60, 59, states(roundedPath, slate)},
        {134, "icon_totop", 6, 1, 60, 59, icon(Glyph::ToTop)},
        {135, "icon_tome", 6, 1, 60, 59, icon(Glyph::Me)},
        {136, "icon_tobottom", 6, 1, 60, 59, icon(Glyph::ToBottom)},
        {137, "button_round", 6, 1, 85, 85, states(roundPath, blue)},
    };
}

std::vector<PaintedSheet> interfaceArtSheets() {
    std::vector<PaintedSheet> all = buttonArtSheets();
    // Button sheets come first, then the HUD's. Nothing here merges or checks numbers, so one used
    // in both tables would appear twice.
    for (auto& s : hudArtSheets()) all.push_back(s);
    return all;
}

}  // namespace ContentGen
