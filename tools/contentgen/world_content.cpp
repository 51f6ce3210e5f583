/*
 * Produces the world part of the content package: sprite and tile sheets, block grids, levels,
 * spots, lessons, their settings files and some preview pictures. addWorldContent() runs the
 * drawing of the sheets and the writing of the levels on separate threads, waits for them, and
 * then adds the rest in order. The previews come last because they read back the finished sheets.
 * File names in the settings are built separately from the archive names, so the two have to be
 * changed together.
 */
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "draw.h"
#include "package.h"
#include "world.h"
#include "world_blocks.h"
#include "world_levels.h"
#include "world_skater.h"
#include "world_tiles.h"

namespace ContentGen {

namespace {

std::string blockSettingsText() {
    std::string out = "# Tiled blocks: 20 x 25 tiles each; offsets in pixels\ntileblocks.path=media:/blocks/\n";
    char line[96];
    for (const Block& b : allBlocks()) {
        std::snprintf(line, sizeof line, "# %03d %s\n", b.id, b.name.c_str());
        out += line;
        auto put = [&](const char* field, const std::string& v) {
            std::snprintf(line, sizeof line, "tileblocks.%03d.%s=", b.id, field);
            // Only the key goes through the fixed buffer; the value is appended as a string, so
            // its length doesn't matter.
            out += line + v + "\n";
        };
        char file[16];
        std::snprintf(file, sizeof file, "b%03d.txt", b.id);
        put("filename", file);
        put("offsetX", std::to_string(b.offsetX));
        put("offsetY", std::to_string(b.offsetY));
        put("refPointOffset", std::to_string(b.ref));
        put("material", std::to_string(b.material));
    }
    return out;
}

// Level 7 becomes l07.blk or l07.ent. addLevels() uses this for both the stored files and the
// settings, which keeps them in step.
std::string levelFileName(size_t n, const char* ext) {
    char name[32];
    std::snprintf(name, sizeof name, "l%02zu.%s", n, ext);
    return name;
}

// The naming function is passed in because career levels and lessons name their files differently;
// the keys have the same form for both.
std::string levelEntries(const std::vector<LevelLayout>& levels, const std::function<std::string(size_t, const char*)>& file) {
    std::string out;
    char key[64];
    for (size_t n = 0; n < levels.size(); ++n) {
        auto put = [&](const char* field, const std::string& v) {
            std::snprintf(key, sizeof key, "levels.%03zu.%s", n, field);
            out += std::string(key) + "=" + v + "\n";
        };
        put("filename", file(n, "blk"));
        put("entitiesFile", file(n, "ent"));
        put("name", levels[n].name);
        put("numBlocks", std::to_string(levels[n].blocks.size()));
    }
    return out;
}

void addLevels(Package& pkg) {
    const std::vector<LevelLayout>& levels = careerLevels();
    const std::vector<LevelLayout>& spots = spotLevels();
    // Spots are indexed with the career number, so there must be at least as many spots as levels.
    // Each spot also needs as many blocks as its level, because numBlocks is written from the
    // level alone.
    for (size_t n = 0; n < levels.size(); ++n) {
        pkg.addText("levels/" + levelFileName(n, "blk"), blockListText(levels[n]));
        pkg.addText("levels/" + levelFileName(n, "ent"), entityListText(levels[n]));
        pkg.addText("spots/" + levelFileName(n, "blk"), blockListText(spots[n]));
        pkg.addText("spots/" + levelFileName(n, "ent"), entityListText(spots[n]));
    }
    // Spot n is read with level n's names and block count from the spot folder.
    pkg.addText("settings/levelspotsettings.ini", "# Career levels and spots (spots share names and block counts)\n"
                                                  "levels.count=51\nlevels.path=media:/levels/\nspots.path=media:/spots/\n" +
                                                      levelEntries(levels, levelFileName));
    const std::vector<LevelLayout>& lessons = lessonLevels();
    // Lesson names have no leading zero: lesson 3 is t3.blk.
    auto lessonFile = [](size_t n, const char* ext) { return "t" + std::to_string(n) + "." + ext; };
    for (size_t n = 0; n < lessons.size(); ++n) {
        pkg.addText("tutorial/" + lessonFile(n, "blk"), blockListText(lessons[n]));
        pkg.addText("tutorial/" + lessonFile(n, "ent"), entityListText(lessons[n]));
    }
    // The count is written out as 8 and doesn't follow lessons.size(), so adding a lesson means
    // changing it here as well. The career count of 51 above works the same way.
    pkg.addText("settings/tutlevelsettings.ini",
                "# Tutorial lessons\nlevels.count=8\nlevels.path=media:/tutorial/\n" + levelEntries(lessons, lessonFile));
}

// Contact-sheet pictures: tiles, skater poses and the start of a few levels.
void addPreviews(Package& pkg, const std::vector<std::string>& tileSheets) {
    {
        // A tile sheet has 16 tiles of 20 pixels in a row, 320 in all, so a spacing of 330 leaves
        // a gap of 10 between sheets.
        Canvas c(5 * 330, 330);
        for (int t = 0; t < 5; ++t) {
            cairo_surface_t* s = surfaceFromPng(tileSheets[t]);
            cairo_set_source_surface(c.cr(), s, t * 330, 5);
            cairo_paint(c.cr());
            cairo_surface_destroy(s);
        }
        pkg.addPreview("world_1_tiles", c.png());
    }
    {
        // Reads the sheet back from the package, so it must have been added before the previews
        // are made.
        cairo_surface_t* sheet = surfaceFromPng(pkg.bytes(skaterSheetArchivePath(1)));
        // Twenty animations with three frames each fill the 15 x 4 cells of the canvas exactly; a
        // longer list would run off the bottom.
        const int shown[] = {0, 1, 3, 4, 22, 24, 42, 43, 45, 6, 9, 52, 54, 64, 12, 13, 14, 17, 63, 61};
        Canvas c(15 * 106, 4 * 160);
        cairo_t* cr = c.cr();
        int slot = 0;
        for (int id : shown) {
            const AnimationDef& a = animations()[id];
            // First, middle and last frame. A short animation repeats some: with two frames this
            // gives 0, 1, 1.
            for (int f : {0, a.frames / 2, a.frames - 1}) {
                // Frames are counted on from the first cell across the sheet, so an animation may
                // continue on the next row; the % and / below split the number again.
                int cell = a.row * kSkaterColumns + a.col + f;
                int x = (slot % 15) * 106, y = (slot / 15) * 160;
                cairo_save(cr);
                cairo_rectangle(cr, x, y, 106, 160);
                // cairo_paint() fills the whole clip area, so without this clip the rest of the
                // sheet would show around the frame. The restore at the end of the loop lifts it
                // again.
                cairo_clip(cr);
                // A frame of 80 pixels is 160 wide at double size but the cell only 106, so moving
                // it left by (160 - 106) / 2 = 27 keeps it centred.
                cairo_translate(cr, x - 27, y);
                cairo_scale(cr, 2, 2);
                cairo_set_source_surface(cr, sheet, -(cell % kSkaterColumns) * 80.0, -(cell / kSkaterColumns) * 80.0);
                // Has to follow the call that sets the source, because the filter belongs to that
                // source pattern. Nearest keeps the enlarged pixels sharp.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
                ++slot;
            }
        }
        cairo_surface_destroy(sheet);
        pkg.addPreview("world_2_skater", c.png());
    }
    // A stretch of a few courses with their entities marked.
    struct Shown {
        const char* name;
        const LevelLayout& layout;
    };
    for (const Shown& shown : {Shown{"level02", careerLevels()[2]}, Shown{"level23", careerLevels()[23]},
                               Shown{"level44", careerLevels()[44]}, Shown{"lesson4", lessonLevels()[4]}}) {
        const LevelLayout& l = shown.layout;
        cairo_surface_t* tiles = surfaceFromPng(tileSheets[l.stage]);
        const double scale = 0.5;
        const int first = 4, count = 8;
        // Eight blocks of 400 pixels at half size make a picture 1600 wide; its height of 330
        // shows 660 pixels of the course.
        Canvas c(static_cast<int>(count * kBlockWidth * scale), 330);
        cairo_t* cr = c.cr();
        cairo_set_source_rgb(cr, 0.75, 0.85, 0.95);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        int x = 0, track = 424, originX = 0, originY = 0;
        // The first four blocks are walked but not drawn, because their offsets are needed to know
        // where the fifth one starts.
        for (size_t i = 0; i < l.blocks.size() && i < first + count; ++i) {
            const Block& b = allBlocks()[l.blocks[i]];
            // Moves the view once, so that the first block shown starts at the left edge with its
            // track 360 course pixels below the top. The scale is already set, so the shift is in
            // course pixels.
            if (i == first) {
                originX = x;
                originY = track - 360;
                cairo_translate(cr, -originX, -originY);
            }
            // Blocks have different reference heights, 300 or 80, and taking them off the track
            // height is what makes the tracks of neighbours meet.
            int top = track - b.ref;
            if (i >= first) {
                for (int r = 0; r < kBlockRows; ++r)
                    for (int col = 0; col < kBlockColumns; ++col) {
                        const Tile& t = b.at(col, r);
                        if (t.index < 0) continue;
                        cairo_save(cr);
                        cairo_rectangle(cr, x + col * 20, top + r * 20, 20, 20);
                        cairo_clip(cr);
                        // Shifts the whole sheet so that the wanted tile lands in the clipped
                        // cell. Tile 37 is in column 5, row 2 of the sheet, so the shift is 100
                        // and 40 pixels.
                        cairo_set_source_surface(cr, tiles, x + col * 20 - (t.index % 16) * 20.0, top + r * 20 - (t.index / 16) * 20.0);
                        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                        cairo_paint(cr);
                        cairo_restore(cr);
                    }
            }
            // Runs for skipped blocks too. The track only moves down, by the drop of the block
            // just passed.
            x += static_cast<int>(b.offsetX);
            track += static_cast<int>(b.offsetY);
        }
        // Markers: pickups orange, gap gates blue, grind gates pink, triggers green.
        for (const LevelEntity& e : l.entities) {
            if (e.x < originX || e.x > originX + count * kBlockWidth) continue;
            Rgba col = e.type == Entity::collectable ? Palette::accent
                     : e.type == Entity::gapGate     ? Palette::accent2
                     : e.type == Entity::grindGate   ? Palette::pink
                     : e.type >= 7 && e.type <= 18   ? Palette::good
                                                     : Palette::grey;
            // The view is still scaled, so a radius of 14 comes out as 7 pixels in the picture.
            cairo_arc(cr, e.x, e.y + 174 - 20, 14, 0, 2 * M_PI);
            fillAndOutline(cr, col, 4);
        }
        cairo_surface_destroy(tiles);
        pkg.addPreview(std::string("world_3_") + shown.name, c.png());
    }
}

}  // namespace

std::vector<std::string> worldTileSheetPaths() {
    std::vector<std::string> out;
    for (int t = 0; t < 5; ++t) out.push_back(tileSheetValue(t));
    return out;
}

std::vector<SheetEntry> worldSpriteSheets() {
    std::vector<SheetEntry> out;
    for (int s = 0; s < 4; ++s) out.push_back({s, skaterSheetValue(s), kSkaterColumns, kSkaterRows});
    return out;
}

void addWorldContent(Package& pkg) {
    // Sized before the threads start: each thread then writes only its own element, so no lock is
    // needed as long as the vector isn't resized meanwhile.
    std::vector<std::string> tileSheets(5);
    std::vector<std::thread> work;
    // These threads and the one for the levels add to the package at the same time, so Package has
    // to cope with concurrent calls. The loop number is captured by value because it changes while
    // the threads run.
    for (int s = 0; s < 4; ++s) work.emplace_back([&pkg, s] { pkg.add(skaterSheetArchivePath(s), skaterSheetPng(s)); });
    // The finished sheets are kept here instead of going straight into the package, since the
    // previews need them again.
    for (int t = 0; t < 5; ++t) work.emplace_back([&tileSheets, t] { tileSheets[t] = tileSheetPng(t); });
    work.emplace_back([&pkg] { addLevels(pkg); });
    // Nothing below may move above this line: the tile sheets are read next, and the threads hold
    // references to local variables.
    for (std::thread& w : work) w.join();
    for (int t = 0; t < 5; ++t) pkg.add(tileSheetArchivePath(t), tileSheets[t]);
    for (const Block& b : allBlocks()) {
        char name[32];
        std::snprintf(name, sizeof name, "blocks/b%03d.txt", b.id);
        pkg.addText(name, blockFileText(b));
    }
    pkg.addText("settings/blocksettings.ini", blockSettingsText());
    pkg.addText("settings/animationdata.ini", animationDataText());
    pkg.addText("settings/tricksdata.ini", trickDataText());
    // Needs the tile sheets from above and the skater sheet already in the package.
    addPreviews(pkg, tileSheets);
}

}  // namespace ContentGen
