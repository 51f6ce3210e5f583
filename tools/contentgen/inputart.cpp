// Pictures of controls: stick sequences and buttons for the two pad styles
// and the keyboard, tutorial instruction pictures, controller art and the
// key caps that key icons are pasted onto.
#include <cmath>
#include <string>

#include "icons.h"
#include "sheet_art.h"
#include "text.h"

namespace ContentGen {

namespace {

// Stick sequences shown by the input-sheet cells ("" = not a sequence).
const char* const kSequences[24] = {"1",   "3",   "2",   "4",   "13",  "1324", "32", "324",
                                    "24",  "241", "132", "23",  "231", "42",   "423", "",
                                    "1423", "",   "",    "",    "",    "14",   "",   ""};

void direction(char d, double& dx, double& dy) {
    dx = dy = 0;
    switch (d) {
    case '1': dy = -1; break;
    case '2': dy = 1; break;
    case '3': dx = -1; break;
    case '4': dx = 1; break;
    default: break;
    }
}

// A stick: a ring with the sequence drawn as a path around or across it.
void drawStickSequence(cairo_t* cr, const std::string& seq, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillAndOutline(cr, Rgba{0.25, 0.25, 0.3, 1}, 2.5, Palette::paper);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * M_PI);
    setColour(cr, Rgba{0.45, 0.45, 0.5, 1});
    cairo_fill(cr);
    if (seq.empty()) return;
    setColour(cr, Palette::accent);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double pr = r * 0.72;
    double x0, y0;
    direction(seq[0], x0, y0);
    if (seq.size() == 1) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + x0 * pr * 0.75, cy + y0 * pr * 0.75);
        cairo_stroke(cr);
        arrowHead(cr, cx + x0 * pr * 0.8, cy + y0 * pr * 0.8, std::atan2(y0, x0), r * 0.5);
        return;
    }
    double angle = std::atan2(y0, x0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + pr * std::cos(angle), cy + pr * std::sin(angle));
    double lastDir = 0;
    for (size_t i = 1; i < seq.size(); ++i) {
        double x1, y1;
        direction(seq[i], x1, y1);
        double next = std::atan2(y1, x1);
        double delta = std::remainder(next - angle, 2 * M_PI);
        if (std::fabs(std::fabs(delta) - M_PI) < 1e-6) {  // straight across the middle
            cairo_line_to(cr, cx + pr * std::cos(next), cy + pr * std::sin(next));
            lastDir = next;
        } else if (delta > 0) {
            cairo_arc(cr, cx, cy, pr, angle, angle + delta);
            lastDir = angle + delta + M_PI / 2;
        } else {
            cairo_arc_negative(cr, cx, cy, pr, angle, angle + delta);
            lastDir = angle + delta - M_PI / 2;
        }
        angle = next;
    }
    cairo_stroke(cr);
    arrowHead(cr, cx + pr * std::cos(angle), cy + pr * std::sin(angle), lastDir, r * 0.45);
    // the starting point
    cairo_new_path(cr);
    cairo_arc(cr, cx + pr * std::cos(std::atan2(y0, x0)), cy + pr * std::sin(std::atan2(y0, x0)), r * 0.12, 0,
              2 * M_PI);
    cairo_fill(cr);
}

// Face buttons: 0 land/push (cross / A), 1 circle / B, 2 triangle / Y, 3 square / X.
void drawFaceButton(cairo_t* cr, int device, int which, double cx, double cy, double r) {
    static const Rgba psColours[4] = {{0.35, 0.55, 0.95, 1}, {0.95, 0.35, 0.35, 1}, {0.3, 0.85, 0.6, 1},
                                      {0.95, 0.5, 0.8, 1}};
    static const Rgba xbColours[4] = {{0.3, 0.75, 0.25, 1}, {0.9, 0.25, 0.2, 1}, {0.95, 0.8, 0.1, 1},
                                      {0.2, 0.45, 0.9, 1}};
    static const char* xbLetters[4] = {"A", "B", "Y", "X"};
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillAndOutline(cr, device == 1 ? xbColours[which] : Rgba{0.15, 0.15, 0.18, 1}, 2.5, Palette::paper);
    if (device == 1) {
        drawLabel(cr, xbLetters[which], cx, cy, r * 1.1, Palette::paper);
        return;
    }
    setColour(cr, psColours[which]);
    cairo_set_line_width(cr, r * 0.18);
    double s = r * 0.5;
    switch (which) {
    case 0:
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        break;
    case 1: cairo_arc(cr, cx, cy, s, 0, 2 * M_PI); break;
    case 2:
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx + s, cy + s * 0.7);
        cairo_line_to(cr, cx - s, cy + s * 0.7);
        cairo_close_path(cr);
        break;
    default: cairo_rectangle(cr, cx - s * 0.8, cy - s * 0.8, s * 1.6, s * 1.6); break;
    }
    cairo_stroke(cr);
}

void drawShoulder(cairo_t* cr, int device, bool right, double cx, double cy, double w, double h) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.4);
    fillAndOutline(cr, Rgba{0.2, 0.2, 0.25, 1}, 2.5, Palette::paper);
    const char* text = device == 1 ? (right ? "RB" : "LB") : (device == 0 ? (right ? "R1" : "L1") : (right ? "R" : "L"));
    drawLabel(cr, text, cx, cy, h * 0.55, Palette::paper);
}

// Keyboard: key caps laid out for n keys in a square; returns the centres.
void keyCentres(int n, double w, double h, double cap, double xs[4], double ys[4]) {
    double gap = 6;
    if (n == 1) {
        xs[0] = w / 2;
        ys[0] = h / 2;
        return;
    }
    double left = w / 2 - (cap + gap) / 2, right = w / 2 + (cap + gap) / 2;
    double top = n <= 2 ? h / 2 : h / 2 - (cap + gap) / 2, bottom = h / 2 + (cap + gap) / 2;
    xs[0] = left, ys[0] = top;
    xs[1] = right, ys[1] = top;
    if (n >= 3) xs[2] = n == 3 ? w / 2 : left, ys[2] = bottom;
    if (n >= 4) xs[3] = right, ys[3] = bottom;
}

const char* buttonNameOfDirection(char d) {
    switch (d) {
    case '1': return "UP";
    case '2': return "DOWN";
    case '3': return "LEFT";
    default: return "RIGHT";
    }
}

}  // namespace

const char* inputPictureSequence(int cell) { return (cell >= 0 && cell < 24) ? kSequences[cell] : ""; }

void paintKeyCap(cairo_t* cr, double x, double y, double w, double h, const std::string& label) {
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.18);
    fillAndOutline(cr, Rgba{0.88, 0.88, 0.90, 1}, 2, Palette::ink);
    roundedRect(cr, x + 4, y + 3, w - 8, h - 10, std::min(w, h) * 0.14);
    setColour(cr, Rgba{0.98, 0.98, 1.0, 1});
    cairo_fill(cr);
    if (!label.empty())
        drawLabel(cr, label, x + w / 2, y + h / 2 - 2, fitTextSize(cr, label, w - 10, h * 0.42), Palette::ink);
}

CellPainter inputPicturePainter(int device) {
    return [device](cairo_t* cr, int col, int row, double w, double h) {
        int cell = row * 3 + col;
        std::string seq = kSequences[cell];
        if (device == 2) {
            // Blank caps: the patch file pastes the bound key onto each one.
            if (!seq.empty()) {
                double xs[4], ys[4];
                keyCentres(static_cast<int>(seq.size()), w, h, 40, xs, ys);
                for (size_t i = 0; i < seq.size(); ++i) paintKeyCap(cr, xs[i] - 20, ys[i] - 20, 40, 40, "");
                return;
            }
        } else if (!seq.empty()) {
            drawStickSequence(cr, seq, w / 2, h / 2, w * 0.4);
            return;
        }
        switch (cell) {
        case 17:
        case 18:
            if (device == 2) paintKeyCap(cr, w / 2 - 20, h / 2 - 20, 40, 40, "");
            else drawShoulder(cr, device, cell == 18, w / 2, h / 2, w * 0.7, h * 0.4);
            break;
        case 19:
            if (device == 2) paintKeyCap(cr, w / 2 - 20, h / 2 - 20, 40, 40, "");
            else drawFaceButton(cr, device, 0, w / 2, h / 2, w * 0.32);
            break;
        case 20: drawLabel(cr, "+", w / 2, h / 2, h * 0.6, Palette::paper, TextAlign::Centre, 2); break;
        case 22:
            drawStickSequence(cr, "", w / 2, h * 0.42, w * 0.3);
            drawLabel(cr, "LET GO", w / 2, h * 0.86, h * 0.16, Palette::paper, TextAlign::Centre, 1.5);
            break;
        case 23:
            drawStickSequence(cr, "1", w / 2, h * 0.42, w * 0.3);
            drawLabel(cr, "TRICK", w / 2, h * 0.86, h * 0.16, Palette::accent, TextAlign::Centre, 1.5);
            break;
        default: break;  // spare cell
        }
    };
}

// The spritesheetpatch.json points of the keyboard input sheet: every blank
// cap gets the key of its direction or button.
PatchPoints keyboardInputPatches() {
    PatchPoints out;
    for (int cell = 0; cell < 24; ++cell) {
        int ox = (cell % 3) * 100, oy = (cell / 3) * 100;
        std::string seq = kSequences[cell];
        if (!seq.empty()) {
            double xs[4], ys[4];
            keyCentres(static_cast<int>(seq.size()), 100, 100, 40, xs, ys);
            for (size_t i = 0; i < seq.size(); ++i)
                out.push_back({buttonNameOfDirection(seq[i]), {ox + int(xs[i]), oy + int(ys[i])}});
        } else if (cell == 17 || cell == 18 || cell == 19) {
            out.push_back({cell == 17 ? "L" : (cell == 18 ? "R" : "CROSS"), {ox + 50, oy + 50}});
        }
    }
    return out;
}

// Tutorial pictures: a strip of ground with a small skater and the input
// of the step. What each frame shows (by lesson page): 1 push, 3 let go,
// 4/21 landing timing, 5/8/13/24 hold, 9/10 combos, 11/23 tricks,
// 12/20/22 grinds, 14 stairs, 16..19 spins.
namespace {
struct TutorialFrame {
    const char* input;  // "B" land/push button, "L"/"R" shoulders, stick sequence, "" none
    int scene;          // 0 ground, 1 air, 2 rail, 3 stairs, 4 timing bar
};
const TutorialFrame kTutorialFrames[25] = {
    {"", 0},   {"B", 0},  {"B", 0},    {"", 1},  {"B", 4},  {"2", 0},  {"B", 0}, {"1", 1},  {"2", 3},
    {"32", 1}, {"13", 1}, {"324", 1},  {"", 2},  {"2", 0},  {"4", 3},  {"", 0},  {"L", 1},  {"R", 1},
    {"", 1},   {"B", 0},  {"", 2},     {"B", 4}, {"3", 2},  {"24", 2}, {"2", 2},
};

void drawTinySkater(cairo_t* cr, double x, double ground, bool air) {
    double y = air ? ground - 22 : ground;
    setColour(cr, Palette::ink);
    roundedRect(cr, x - 18, y - 6, 36, 5, 2.5);
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, Palette::accent);
    cairo_move_to(cr, x - 8, y - 8);
    cairo_line_to(cr, x, y - 30);
    cairo_line_to(cr, x + 8, y - 8);
    cairo_move_to(cr, x, y - 30);
    cairo_line_to(cr, x, y - 52);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 60, 8, 0, 2 * M_PI);
    fillAndOutline(cr, Palette::paper, 2);
}
}  // namespace

CellPainter tutorialPicturePainter(int device) {
    return [device](cairo_t* cr, int col, int row, double w, double h) {
        int frame = row * 5 + col;
        const TutorialFrame& f = kTutorialFrames[frame];
        roundedRect(cr, 2, 2, w - 4, h - 4, 12);
        fillAndOutline(cr, Rgba{0.05, 0.08, 0.2, 0.6}, 2, Rgba{1, 1, 1, 0.4});
        double ground = h - 22;
        setColour(cr, Rgba{1, 1, 1, 0.5});
        cairo_rectangle(cr, 20, ground, w - 40, 3);
        cairo_fill(cr);
        if (f.scene == 2) {  // a rail
            setColour(cr, Palette::grey);
            cairo_rectangle(cr, 60, ground - 30, 200, 5);
            cairo_fill(cr);
        } else if (f.scene == 3) {  // stairs
            setColour(cr, Rgba{1, 1, 1, 0.35});
            for (int i = 0; i < 4; ++i) cairo_rectangle(cr, 300 + i * 30, ground - 40 + i * 10, 30, 40 - i * 10);
            cairo_fill(cr);
        } else if (f.scene == 4) {  // landing timing: sloppy on the left, perfect on the right
            setColour(cr, Palette::bad);
            cairo_rectangle(cr, 40, 90, 200, 10);
            cairo_fill(cr);
            setColour(cr, Palette::good);
            cairo_rectangle(cr, 290, 90, 200, 10);
            cairo_fill(cr);
        }
        drawTinySkater(cr, 110 + (frame % 3) * 20, f.scene == 2 ? ground - 30 : ground, f.scene == 1);
        std::string in = f.input;
        double ix = w * 0.62, iy = h * 0.5;
        if (in == "B") {
            if (device == 2) paintKeyCap(cr, ix - 20, iy - 20, 40, 40, "");
            else drawFaceButton(cr, device, 0, ix, iy, 22);
        } else if (in == "L" || in == "R") {
            if (device == 2) paintKeyCap(cr, ix - 20, iy - 20, 40, 40, "");
            else drawShoulder(cr, device, in == "R", ix, iy, 64, 30);
        } else if (!in.empty()) {
            if (device == 2) {
                for (size_t i = 0; i < in.size(); ++i) paintKeyCap(cr, ix - 20 + i * 46.0 - (in.size() - 1) * 23.0, iy - 20, 40, 40, "");
            } else {
                drawStickSequence(cr, in, ix, iy, 36);
            }
        }
    };
}

// Keyboard tutorial frames: the caps laid out above, patched with the bound keys.
PatchPoints keyboardTutorialPatches() {
    PatchPoints out;
    const double w = 530, h = 135;
    for (int frame = 0; frame < 25; ++frame) {
        int ox = (frame % 5) * 530, oy = (frame / 5) * 135;
        std::string in = kTutorialFrames[frame].input;
        double ix = w * 0.62, iy = h * 0.5;
        if (in == "B") out.push_back({"CROSS", {ox + int(ix), oy + int(iy)}});
        else if (in == "L" || in == "R") out.push_back({in, {ox + int(ix), oy + int(iy)}});
        else
            for (size_t i = 0; i < in.size(); ++i)
                out.push_back({buttonNameOfDirection(in[i]),
                               {ox + int(ix + i * 46.0 - (in.size() - 1) * 23.0), oy + int(iy)}});
    }
    return out;
}

void paintController(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.2, h * 0.2);
    cairo_line_to(cr, w * 0.8, h * 0.2);
    cairo_curve_to(cr, w * 1.02, h * 0.2, w * 1.0, h * 0.95, w * 0.85, h * 0.95);
    cairo_curve_to(cr, w * 0.72, h * 0.95, w * 0.7, h * 0.7, w * 0.6, h * 0.7);
    cairo_line_to(cr, w * 0.4, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.28, h * 0.95, w * 0.15, h * 0.95);
    cairo_curve_to(cr, w * 0.0, h * 0.95, w * -0.02, h * 0.2, w * 0.2, h * 0.2);
    cairo_close_path(cr);
    fillAndOutline(cr, Rgba{0.25, 0.25, 0.3, 1}, 3, Palette::paper);
    drawStickSequence(cr, "", w * 0.28, h * 0.45, h * 0.14);
    drawStickSequence(cr, "", w * 0.62, h * 0.6, h * 0.1);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 2 + i * M_PI / 2;
        drawFaceButton(cr, 0, i, w * 0.76 + std::cos(a) * h * 0.11, h * 0.42 + std::sin(a) * h * 0.11, h * 0.05);
    }
}

void paintShoulders(cairo_t* cr, double w, double h, int device) {
    drawShoulder(cr, device, false, w / 2, h * 0.28, w * 0.8, h * 0.25);
    drawShoulder(cr, device, true, w / 2, h * 0.72, w * 0.8, h * 0.25);
}

void paintPagerHint(cairo_t* cr, double w, double h, int device) {
    const char* text = device == 1 ? "LT / RT" : "L2 / R2";
    roundedRect(cr, 3, 8, w - 6, h - 16, 10);
    fillAndOutline(cr, Rgba{0.2, 0.2, 0.25, 0.9}, 2, Palette::paper);
    drawLabel(cr, text, w / 2, h / 2, fitTextSize(cr, text, w - 14, h * 0.32), Palette::paper);
}

void paintRestartHint(cairo_t* cr, double w, double h, int device) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    fillAndOutline(cr, Rgba{0.05, 0.08, 0.2, 0.75}, 2, Palette::paper);
    // The keyboard version leaves room for the key icon the game centres at (69, 24).
    if (device == 0) drawFaceButton(cr, 0, 2, 69, 24, 15);
    if (device == 1) drawFaceButton(cr, 1, 2, 69, 24, 15);
    drawLabel(cr, "RESTART", w / 2, h * 0.78, 14, Palette::paper);
}

// 0..2 PS circle/triangle/square, 3..5 Xbox B/Y/X, 6 initial, 7 right stick right.
void paintPadHotkeys(cairo_t* cr, int col, int, double w, double h) {
    if (col < 3) drawFaceButton(cr, 0, col + 1, w / 2, h / 2, h * 0.42);
    else if (col < 6) drawFaceButton(cr, 1, col - 2, w / 2, h / 2, h * 0.42);
    else if (col == 6) drawFaceButton(cr, 0, 0, w / 2, h / 2, h * 0.42);
    else drawStickSequence(cr, "4", w / 2, h / 2, h * 0.44);
}

}  // namespace ContentGen
