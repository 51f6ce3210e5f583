// Pictures of the start-up and interface frame: key icons, the scroll-mask
// background, logo, loading text, splash, and the sprite-sheet patch file.
#include <cmath>
#include <sstream>

#include "modules.h"
#include "package.h"
#include "sheet_art.h"
#include "text.h"
#include "ui_art.h"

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

// The sheet is 10 columns by 11 rows, so its 110 cells match the 110 entries of kKeyNames one to
// one. Adding a key means changing the array size, the canvas rows and the loop bound together.
std::string keyIconsPng() {
    const int cell = kKeyIconSize;
    Canvas canvas(cell * 10, cell * 11);
    for (int k = 0; k < 110; ++k) {
        // Both terms are integer arithmetic, so k / 10 drops the remainder: key 57 lands in column
        // 7, row 5, which with 40-pixel cells puts its corner at (280, 200).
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

std::string logoPng() {
    Canvas canvas(719, 224);
    paintTitle(canvas.cr(), 719 / 2.0 - 6, 80, 104);
    return canvas.png();
}

std::string loadingTextPng() {
    Canvas canvas(412, 14);
    drawLabel(canvas.cr(), "LOADING...", 206, 7, 11, Palette::paper, TextAlign::Centre, 0.6);
    return canvas.png();
}

std::string splashPng() {
    Canvas canvas(1920, 1088);
    cairo_t* cr = canvas.cr();
    paintMenuBackdrop(cr, 1920, 1088);
    paintTitle(cr, 960, 440, 250);
    drawLabel(cr, "A SKATEBOARDING GAME", 960, 800, 54, Palette::paper, TextAlign::Centre, 3.0);
    return canvas.png();
}

// Writes one JSON member: the sheet path, then an array of [name, x, y] triples. The caller shares
// one flag across calls, so the separating comma goes before each member except the first. An
// empty list returns before touching the flag and therefore leaves no stray comma. Strings are
// written unescaped, so paths and names must not contain quotes or backslashes.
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
    // The members are keyed by the .gxt path that interfaceSpriteSheets() lists for the sheet, not
    // by the .png name used in the package. Ids 109 and 108 must stay the keyboard rows of the
    // table in paintedSheets(), or the points would be attached to another picture.
    appendPatches(json, interfaceSheetPath(109), keyboardInputPatches(), first);
    appendPatches(json, interfaceSheetPath(108), keyboardTutorialPatches(), first);
    // Members end without a newline, so this one closes the last of them before the brace.
    json << "\n}\n";
    pkg.addText("settings/spritesheetpatch.json", json.str());
}

}  // namespace ContentGen
