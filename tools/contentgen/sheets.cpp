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
#include "ui_art.h"

namespace ContentGen {

// Returns the finished sheet as PNG data. The canvas is exactly grid times cell: the gates sheet,
// 2 x 1 cells of 160 x 160, becomes 320 x 160 pixels.
std::string paintSheet(int cols, int rows, int cellW, int cellH, const CellPainter& paint) {
    Canvas canvas(cols * cellW, rows * cellH);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cairo_t* cr = canvas.cr();
            // Save and restore must bracket each cell. Translations add up and clips intersect in
            // cairo, so without the restore the second cell would be drawn at the wrong offset
            // inside an empty clip.
            cairo_save(cr);
            cairo_translate(cr, c * cellW, r * cellH);
            cairo_rectangle(cr, 0, 0, cellW, cellH);
            // Clipping also consumes the rectangle, so the painter starts with an empty path.
            cairo_clip(cr);
            paint(cr, c, r, cellW, cellH);
            cairo_restore(cr);
        }
    return canvas.png();
}

namespace {

// ---- flat pictures ----------------------------------------------------------

// Sheet 65: filler colours; whole row one colour, row = stage.
void paintFiller(cairo_t* cr, int, int row, double w, double h) {
    // The row goes straight to theme(), so sheet 65 must have no more rows than there are themes;
    // its five rows ask for 0 to 4.
    setColour(cr, theme(row).groundBody);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// Adapts a painter that needs just the cell size to the CellPainter signature. The function is
// captured by value because the returned painter outlives this call. Column and row are dropped,
// so a larger grid would repeat the same picture.
CellPainter single(std::function<void(cairo_t*, double, double)> f) {
    return [f](cairo_t* cr, int, int, double w, double h) { f(cr, w, h); };
}

// ---- the table --------------------------------------------------------------

const char* const kBlankFile = "blank";

// Each row gives id, file, columns, rows, cell width, cell height and painter; xRepeat stays 0
// when left out. Ids and file names must be unique, also against the rows of interfaceArtSheets():
// the file name becomes the package entry, and the id decides which sheet the game data points to.
std::vector<PaintedSheet> paintedSheets() {
    // the interface's sheets come from interfaceArtSheets()
    std::vector<PaintedSheet> s = {
        {4, "gates", 2, 1, 160, 160, paintGates},
        {5, "looseboard", 9, 1, 40, 40, paintLooseBoard},
        {6, "collectables", 5, 5, 40, 40, paintCollectable},
        {34, "birds", 7, 5, 40, 40, paintBird},
        {35, "crowds", 4, 5, 150, 75, paintCrowd},
        {38, "decals_stage0", 13, 1, 40, 40, decalPainter(0, false)},
        {42, "tutorial_pad_ps", 5, 5, 530, 135, tutorialPicturePainter(0)},
        {62, "hiddenbonus", 4, 1, 80, 80, paintHiddenBonus},
        {63, "decals_stage3", 10, 1, 60, 60, decalPainter(3, false)},
        {64, "decals_stage4a", 4, 4, 80, 80, decalPainter(4, false)},
        {65, "filler", 3, 5, 8, 8, paintFiller},
        {70, "decals_stage1", 12, 1, 20, 40, decalPainter(1, false)},
        {71, "decals_stage4b", 6, 6, 160, 80, decalPainter(4, true)},
        {72, "effectdecal", 7, 6, 40, 40, paintEffectDecal},
        {73, "trails", 6, 8, 80, 80, paintTrail},
        {74, "input_pad_ps", 3, 8, 100, 100, inputPicturePainter(0)},
        {75, "particles", 6, 6, 10, 10, paintParticle},
        {77, "decals_stage2", 1, 7, 160, 20, decalPainter(2, false)},
        {92, "input_pad_xbox", 3, 8, 100, 100, inputPicturePainter(1)},
        {93, "tutorial_pad_xbox", 5, 5, 530, 135, tutorialPicturePainter(1)},
        {95, "controller", 1, 1, 177, 125, single(paintController)},
        {108, "tutorial_keyboard", 5, 5, 530, 135, tutorialPicturePainter(2)},
        {109, "input_keyboard", 3, 8, 100, 100, inputPicturePainter(2)},
        {112, "pad_hotkeys", 8, 1, 45, 30, paintPadHotkeys},
        {121, "shoulders_ps", 1, 1, 94, 159, single([](cairo_t* cr, double w, double h) { paintShoulders(cr, w, h, 0); })},
        {122, "shoulders_xbox", 1, 1, 94, 159, single([](cairo_t* cr, double w, double h) { paintShoulders(cr, w, h, 1); })},
        {123, "pager_ps", 1, 1, 78, 57, single([](cairo_t* cr, double w, double h) { paintPagerHint(cr, w, h, 0); })},
        {124, "pager_xbox", 1, 1, 78, 57, single([](cairo_t* cr, double w, double h) { paintPagerHint(cr, w, h, 1); })},
        {130, "restart_ps", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 0); })},
        {131, "restart_xbox", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 1); })},
        {132, "restart_keyboard", 1, 1, 150, 70, single([](cairo_t* cr, double w, double h) { paintRestartHint(cr, w, h, 2); })},

    };
    std::vector<PaintedSheet> ui = interfaceArtSheets();
    s.insert(s.end(), ui.begin(), ui.end());
    return s;
}

// Gives the path the game data uses. addInterfaceSheets() stores the picture under the same stem
// but as .png, so the two must keep the same folder and file name.
std::string sheetPath(const std::string& file) { return "media:/spritesheets/" + file + ".gxt"; }

}  // namespace

// Rebuilds the whole list on each call, which suits a few lookups but not a tight loop. An id
// outside 4..137 gives an empty string, and an unpainted id inside that range gives the blank
// sheet's path.
std::string interfaceSheetPath(int id) {
    for (const auto& e : interfaceSpriteSheets())
        if (e.id == id) return e.path;
    return "";
}

// Returns 134 entries in ascending id order, 4 to 137, with no gaps: ids without a table row get
// the blank file as a 1 x 1 grid.
std::vector<SheetEntry> interfaceSpriteSheets() {
    std::vector<SheetEntry> out;
    std::map<int, const PaintedSheet*> byId;
    std::vector<PaintedSheet> sheets = paintedSheets();
    // The map holds pointers into the local vector, so the loop must bind by reference and the
    // vector must not grow afterwards. If an id appears twice, the later row wins.
    for (const auto& s : sheets) byId[s.id] = &s;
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

// Paints the same table that interfaceSpriteSheets() lists, so a new row gets both its picture and
// its path. The blank picture is added once and shared by all unpainted ids.
void addInterfaceSheets(Package& pkg) {
    for (const auto& s : paintedSheets())
        pkg.add(std::string("spritesheets/") + s.file + ".png", paintSheet(s.cols, s.rows, s.cellW, s.cellH, s.paint));
    Canvas blank(4, 4);
    pkg.add(std::string("spritesheets/") + kBlankFile + ".png", blank.png());
}

// Takes the sheets by value because it sorts them. interfaceSpriteSheets() covers ids from 4 up,
// so the caller must supply 0 to 3 as well. All checks come before any output, and a failed one
// ends the process.
void addGameData(Package& pkg, std::vector<SheetEntry> sheets, const std::vector<std::string>& tileSheetPaths) {
    // Once sorted, each id must equal its index, which catches gaps and repeats in one pass: ids
    // 0, 1, 1, 3 fail at index 2, and so do 0, 1, 3.
    std::sort(sheets.begin(), sheets.end(), [](const SheetEntry& a, const SheetEntry& b) { return a.id < b.id; });
    // The game fails to start on a missing sheet key: refuse an incomplete list here.
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].id != static_cast<int>(i) || sheets[i].cols < 1 || sheets[i].rows < 1) {
            std::fprintf(stderr, "contentgen: sprite sheet %zu missing, repeated or without cells\n", i);
            std::abort();
        }
    // The loop above cannot see sheets missing from the end: ids 0 to 136 pass it, and the count
    // stops them here.
    if (sheets.size() != 138 || tileSheetPaths.size() != 5) {
        std::fprintf(stderr, "contentgen: %zu sprite sheets and %zu tile sheets; the game loads 138 and 5\n",
                     sheets.size(), tileSheetPaths.size());
        std::abort();
    }
    std::ostringstream out;
    out << "# Sprite sheets: image path and grid of cells\n";
    char key[64];
    for (const auto& s : sheets) {
        // Two digits is a minimum width, so id 4 gives spritesheets.04 and id 109 gives
        // spritesheets.109.
        std::snprintf(key, sizeof key, "spritesheets.%02u", static_cast<unsigned>(s.id));
        out << key << ".path=" << s.path << "\n";
        if (s.xRepeat) out << key << ".xRepeat=" << s.xRepeat << "\n";
        if (s.yRepeat) out << key << ".yRepeat=" << s.yRepeat << "\n";
        out << key << ".widthInSprites=" << s.cols << "\n";
        out << key << ".heightInSprites=" << s.rows << "\n";
    }
    out << "# Tile sheets, one per stage theme\n";
    // The position in the list becomes the key, 00 to 04, so the caller's order decides which
    // stage theme gets which tile sheet.
    for (size_t t = 0; t < tileSheetPaths.size(); ++t) {
        std::snprintf(key, sizeof key, "tilesheets.%02u.path", static_cast<unsigned>(t));
        out << key << "=" << tileSheetPaths[t] << "\n";
    }
    pkg.addText("settings/gamedata.ini", out.str());
}

}  // namespace ContentGen
