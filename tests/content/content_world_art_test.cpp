// Checks on the generated world and input pictures that the game's drawing
// relies on: parallax layers that wrap without a visible seam, tutorial
// pictures whose caption places stay plain, bound-key icons pasted onto the
// key caps of the keyboard pictures, and props that stand on the ground line
// of their cells.
#include <gtest/gtest.h>

#include <picojson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content_package_reader.h"

namespace {

using namespace ContentPackageReader;

const uint8_t* pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// Mean over the rows of the summed RGBA difference between two columns.
double columnStep(const SDL_Surface* s, int a, int b) {
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* p = pixel(s, a, y);
        const uint8_t* q = pixel(s, b, y);
        for (int c = 0; c < 4; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
    return sum / s->h;
}

class WorldArt : public MountedPackage {
protected:
    Surface sheet(unsigned id) { return image(sheetPath(*load("media:/settings/gamedata.ini"), id)); }
};

// The layers scroll through a repeating texture: the last column must run on
// into the first as smoothly as neighbouring columns inside the picture do.
TEST_F(WorldArt, BackgroundLayersWrapWithoutASeam) {
    auto data = load("media:/settings/backgroundSettings.ini");
    for (unsigned i = 0; i < 30; ++i) {
        std::string key = numberedKey("background.%02u.filename", i);
        Surface img = image(textValue(*data, key));
        ASSERT_TRUE(img) << key;
        ASSERT_EQ(img->w, 960) << key;
        std::vector<double> steps;
        for (int x = 0; x + 1 < img->w; ++x) steps.push_back(columnStep(img.get(), x, x + 1));
        std::sort(steps.begin(), steps.end());
        double typical = steps[steps.size() * 9 / 10];
        double seam = columnStep(img.get(), img->w - 1, 0);
        EXPECT_LE(seam, 2 * typical + 4) << key << ": seam " << seam << ", 90% of inner steps below " << typical;
    }
}

// The tutorial lays its captions (HOLD!, LET GO!, grades, trick names) over
// these points of its pictures; a few pixels around each must be plain panel
// so the caption reads. Controller sheets and the keyboard sheet place some
// captions differently.
TEST_F(WorldArt, TutorialCaptionPlacesStayPlain) {
    struct Place {
        int frame, padX, padY, keyX, keyY;
    };
    const Place places[] = {
        {3, 165, 30, 165, 10},  {4, 85, 65, 85, 65},    {4, 445, 65, 445, 65},  {5, 265, 30, 265, 10},
        {8, 165, 30, 165, 10},  {13, 185, 30, 170, 10}, {17, 215, 55, 215, 55}, {17, 215, 78, 215, 78},
        {18, 200, 65, 200, 65}, {19, 260, 12, 260, 12}, {20, 390, 10, 415, 10}, {21, 85, 70, 85, 70},
        {21, 445, 70, 445, 70}, {21, 265, 10, 265, 0},  {22, 265, 12, 265, 12}, {23, 55, 70, 55, 70},
        {23, 55, 95, 55, 95},   {23, 380, 6, 365, -5},  {24, 185, 8, 185, -2},
    };
    for (int id : {42, 93, 108}) {
        Surface img = sheet(id);
        ASSERT_TRUE(img) << id;
        ASSERT_EQ(img->w, 5 * 530) << id;
        ASSERT_EQ(img->h, 5 * 135) << id;
        bool keyboard = id == 108;
        for (const Place& p : places) {
            int ox = (p.frame % 5) * 530, oy = (p.frame / 5) * 135;
            int cx = keyboard ? p.keyX : p.padX, cy = keyboard ? p.keyY : p.padY;
            // the middle of the caption, inside the panel's rounded border
            int x0 = std::max(cx - 18, 6), x1 = std::min(cx + 18, 523);
            int y0 = std::max(cy - 5, 5), y1 = std::min(cy + 5, 129);
            if (y0 > y1) continue;  // a caption standing above the picture
            const uint8_t* ref = pixel(img.get(), ox + x0, oy + y0);
            int differing = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (!std::equal(ref, ref + 4, pixel(img.get(), ox + x, oy + y))) ++differing;
            EXPECT_EQ(differing, 0) << "sheet " << id << " frame " << p.frame << " caption at " << cx << "," << cy;
            EXPECT_GT(ref[3], 0) << "sheet " << id << " frame " << p.frame << ": the panel is drawn there";
        }
    }
}

// The bound key's 40 px icon is pasted centred on each patch point of the
// keyboard pictures: it must land on a drawn (opaque) key cap, whole inside
// one cell of the sheet.
TEST_F(WorldArt, KeyPatchesLandOnKeyCaps) {
    picojson::value doc;
    ASSERT_EQ(picojson::parse(doc, read("media:/settings/spritesheetpatch.json")), "");
    ASSERT_TRUE(doc.is<picojson::object>());
    auto data = load("media:/settings/gamedata.ini");
    struct Keyboard {
        int id, cellW, cellH;
    };
    for (const Keyboard& k : {Keyboard{109, 100, 100}, Keyboard{108, 530, 135}}) {
        std::string path = sheetPath(*data, k.id);
        Surface img = image(path);
        ASSERT_TRUE(img) << path;
        const auto& sheets = doc.get<picojson::object>();
        ASSERT_TRUE(sheets.count(path)) << path << " has no patches";
        const auto& patches = sheets.at(path).get<picojson::array>();
        EXPECT_FALSE(patches.empty()) << path;
        for (const auto& p : patches) {
            const auto& a = p.get<picojson::array>();
            int x = static_cast<int>(a[1].get<double>()), y = static_cast<int>(a[2].get<double>());
            std::string where = path + " " + a[0].get<std::string>() + " at " + std::to_string(x) + "," + std::to_string(y);
            ASSERT_EQ((x - 20) / k.cellW, (x + 19) / k.cellW) << where << " crosses a cell edge";
            ASSERT_EQ((y - 20) / k.cellH, (y + 19) / k.cellH) << where << " crosses a cell edge";
            ASSERT_GE(x - 20, 0) << where;
            ASSERT_GE(y - 20, 0) << where;
            int seeThrough = 0;
            for (int dy = -14; dy < 14; ++dy)
                for (int dx = -14; dx < 14; ++dx) seeThrough += alphaAt(img.get(), x + dx, y + dy) < 255;
            EXPECT_EQ(seeThrough, 0) << where << " is not on a key cap";
        }
    }
}

// Birds, crowds and decals are placed with their cell's bottom edge on the
// ground: something must touch the lowest rows of every cell the game shows,
// or the prop floats.
TEST_F(WorldArt, GroundPropsStandOnTheirCellsBottom) {
    struct Grid {
        int id, cols, rows, firstCol, lastCol;  // columns drawn on the ground
    };
    const Grid grids[] = {
        {34, 7, 5, 0, 2},    // perched birds (flying frames are in the air)
        {35, 4, 5, 0, 3},    // crowds
        {38, 13, 1, 0, 12},  // stage decals
        {70, 12, 1, 0, 11}, {77, 1, 7, 0, 0},  {63, 10, 1, 0, 9},
        {64, 4, 4, 0, 3},    {71, 6, 6, 0, 5},
    };
    for (const Grid& g : grids) {
        Surface img = sheet(g.id);
        ASSERT_TRUE(img) << g.id;
        int cw = img->w / g.cols, ch = img->h / g.rows;
        for (int r = 0; r < g.rows; ++r)
            for (int c = g.firstCol; c <= g.lastCol; ++c) {
                int opaque = 0;
                for (int y = ch - 3; y < ch; ++y)
                    for (int x = 0; x < cw; ++x) opaque += alphaAt(img.get(), c * cw + x, r * ch + y) > 128;
                EXPECT_GT(opaque, 0) << "sheet " << g.id << " cell " << c << "," << r << " floats above the ground";
            }
    }
}

}  // namespace
