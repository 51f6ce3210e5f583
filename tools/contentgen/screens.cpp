// Pictures of the start-up and interface frame: key icons, the scroll-mask
// background, logo, loading text, splash, and the sprite-sheet patch file.
#include <cmath>
#include <sstream>

#include "modules.h"
#include "package.h"
#include "sheet_art.h"
#include "text.h"

namespace ContentGen {

namespace {

// The input layer's key order: cell k of the key-icon sheet shows key k.
const char* const kKeyNames[110] = {
    "None", "BkSpace", "Tab", "Enter", "Escape", "Space", "\\", ",", "-", ".", "/", "0", "1", "2", "3", "4",
    "5", "6", "7", "8", "9", "~", ";", "=", "[", "\\", "]",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "DEL", "KPad 0", "KPad 1", "KPad 2", "KPad 3", "KPad 4", "KPad 5", "KPad 6", "KPad 7", "KPad 8", "KPad 9",
    "KP .", "KP /", "KP *", "KP -", "KP +", "KP Enter", "KP =",
    "Up", "Down", "Right", "Left", "Insert", "Home", "End", "PgUp", "PgDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
    "NumLock", "CapsLock", "ScrlLock", "RShift", "LShift", "RCtrl", "LCtrl", "RAlt", "LAlt", "Mode", "Help",
    "SysRq", "Menu", "Power", "Undo"};

std::string keyIconsPng() {
    const int cell = kKeyIconSize;
    Canvas canvas(cell * 10, cell * 11);
    for (int k = 0; k < 110; ++k) {
        double x = (k % 10) * cell, y = (k / 10) * cell;
        std::string label = kKeyNames[k];
        // Arrow keys read better as arrows; "None" is an empty cap.
        if (label == "Up") label = "\xe2\x86\x91";
        else if (label == "Down") label = "\xe2\x86\x93";
        else if (label == "Left") label = "\xe2\x86\x90";
        else if (label == "Right") label = "\xe2\x86\x92";
        else if (label == "None") label = "";
        paintKeyCap(canvas.cr(), x, y, cell, cell, label);
    }
    return canvas.png();
}

void skateboard(cairo_t* cr, double cx, double cy, double len, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -len / 2, -len * 0.06, len, len * 0.12, len * 0.06);
    fillAndOutline(cr, Palette::accent, len * 0.025);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, s * len * 0.3, len * 0.1, len * 0.05, 0, 2 * M_PI);
        fillAndOutline(cr, Palette::paper, len * 0.02);
    }
    cairo_restore(cr);
}

// The title lettering, used by the logo and the splash.
void title(cairo_t* cr, double cx, double cy, double size) {
    double width = drawLabel(cr, "TARVENIX", cx + size * 0.06, cy + size * 0.08, size, Palette::shadow);
    drawLabel(cr, "TARVENIX", cx, cy, size, Palette::paper, TextAlign::Centre, size * 0.06);
    skateboard(cr, cx, cy + size * 0.75, width * 0.6, -0.06);
}

std::string logoPng() {
    Canvas canvas(719, 224);
    title(canvas.cr(), 719 / 2.0, 82, 120);
    return canvas.png();
}

std::string loadingTextPng() {
    Canvas canvas(412, 14);
    drawLabel(canvas.cr(), "LOADING...", 206, 7, 13, Palette::paper);
    return canvas.png();
}

std::string splashPng() {
    Canvas canvas(1920, 1088);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(960, 544, 100, 960, 544, 1100);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.16, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.06, 0.16);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    title(cr, 960, 470, 260);
    drawLabel(cr, "A SKATEBOARDING GAME", 960, 860, 56, Rgba{1, 1, 1, 0.8});
    return canvas.png();
}

void appendPatches(std::ostringstream& out, const std::string& sheetPath, const PatchPoints& points, bool& first) {
    if (points.empty()) return;
    out << (first ? "" : ",\n") << "  \"" << sheetPath << "\": [";
    first = false;
    for (size_t i = 0; i < points.size(); ++i)
        out << (i ? ", " : "") << "[\"" << points[i].first << "\", " << points[i].second.first << ", "
            << points[i].second.second << "]";
    out << "]";
}

}  // namespace

void addScreens(Package& pkg) {
    pkg.add("spritesheets/guikeyicons.png", keyIconsPng());
    pkg.add("spritesheets/guibackground.png", menuBackgroundPng());
    pkg.add("spritesheets/tarvenix.png", logoPng());
    pkg.add("spritesheets/loadingtext.png", loadingTextPng());
    pkg.add("splashes/splash0.png", splashPng());

    std::ostringstream json;
    json << "{\n";
    bool first = true;
    appendPatches(json, interfaceSheetPath(109), keyboardInputPatches(), first);
    appendPatches(json, interfaceSheetPath(108), keyboardTutorialPatches(), first);
    json << "\n}\n";
    pkg.addText("settings/spritesheetpatch.json", json.str());
}

}  // namespace ContentGen
