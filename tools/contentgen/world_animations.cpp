/*
 * Defines the skater's animations, places their frames on the sheet's grid and writes the result
 * as key=value text. The table gives each strip its id, timing and motion values but no position;
 * animations() assigns row and column once, on its first call, and hands out the same list
 * afterwards. animationDataText() reads that list, so the text's cell positions always agree with
 * what other callers of animations() see. A change to frame counts or table order can therefore
 * move many strips, and the sheet and the text must be generated together.
 */
#include <cstdio>
#include <cstdlib>

#include "world_skater.h"

namespace ContentGen {

namespace {

using M = Motion;

// Durations are data values (x 0.75 = milliseconds). Trick animations are
// 8 frames of 50 ms, done well before a flat ollie lands (about 47 frames);
// looping strips carry one spare frame (the game never shows the last).
std::vector<AnimationDef> table() {
    auto a = [](int id, const char* name, int frames, int duration, bool loop, Motion m) {
        AnimationDef d{id, name, frames, duration, loop, m};
        return d;
    };
    // The values read as turns: Kickflip has roll 1, Double Kickflip 2, and a 180 Ollie half a
    // turn in both yaw and body. Opposite signs turn the opposite way, as with Heelflip's roll of
    // -1. Eight frames of 67 x 0.75, about 50 ms, last about 400 ms.
    auto trick = [](int id, const char* name, double roll, double yaw, double pitch, double body) {
        AnimationDef d{id, name, 8, 67, false, M::flip};
        d.roll = roll;
        d.yaw = yaw;
        d.pitch = pitch;
        d.body = body;
        return d;
    };
    // The tilt is stored as pitch, the field that trick() uses for turns, but here it stays within
    // 0.07 either way. Four cells leave three visible frames of about 100 ms each.
    auto grind = [](int id, const char* name, Motion m, double tilt, int footOffset) {
        AnimationDef d{id, name, 4, 133, true, m};
        d.pitch = tilt;
        d.footOffset = footOffset;
        return d;
    };
    // Yaw repeats body so that the board turns along with the skater, half a turn in six frames.
    auto spin = [](int id, const char* name, double body) {
        AnimationDef d{id, name, 6, 67, false, M::flip};
        d.body = body;
        d.yaw = body;
        return d;
    };
    // Strips are placed in this order, so inserting, removing or resizing an entry can shift the
    // cells of those after it. Ids run from 0 to 72 without gaps or repeats, matching the count
    // written to the text; keep it so when adding entries.
    std::vector<AnimationDef> t = {
        a(0, "Run", 9, 80, true, M::run),
        a(1, "Jump On", 6, 100, false, M::jumpOn),
        a(2, "Roll", 4, 133, true, M::roll),
        a(3, "Push", 6, 107, false, M::push),
        a(4, "Charge", 2, 133, false, M::charge),
        a(5, "Fall", 3, 133, true, M::fall),
        grind(6, "Five-0", M::grind, -0.04, -4),
        grind(7, "Nosegrind", M::grind, 0.04, -3),
        grind(8, "Bluntslide", M::slide, -0.06, -3),
        grind(9, "Tailslide", M::slide, -0.03, -5),
        a(10, "Manual", 4, 133, true, M::roll),
        a(11, "Land", 5, 80, false, M::land),
        a(12, "Sloppy Landing", 6, 107, false, M::landSloppy),
        a(13, "Bail", 6, 107, false, M::bail),
        a(14, "Slam", 5, 107, true, M::tumble),
        a(15, "Slam Land", 6, 107, false, M::slamLand),
        a(16, "Nose Manual", 4, 133, true, M::roll),
        a(17, "Slam Zing", 6, 107, false, M::zing),
        a(18, "Slam Grind", 6, 107, false, M::slamGrind),
        trick(19, "Ollie", 0, 0, 0, 0),
        trick(20, "Frontside Shove-It", 0, 0.5, 0, 0),
        trick(21, "Backside Shove-It", 0, -0.5, 0, 0),
        trick(22, "Kickflip", 1, 0, 0, 0),
        trick(23, "Heelflip", -1, 0, 0, 0),
        trick(24, "Frontside 180 Ollie", 0, 0.5, 0, 0.5),
        trick(25, "Backside 180 Ollie", 0, -0.5, 0, -0.5),
        trick(26, "Double Kickflip", 2, 0, 0, 0),
        trick(27, "Double Heelflip", -2, 0, 0, 0),
        trick(28, "Shove-It Flip", 1, -0.5, 0, 0),
        trick(29, "Frontside Flip", 1, 0.5, 0, 0.5),
        trick(30, "Backside Flip", 1, -0.5, 0, -0.5),
        trick(31, "Hardflip", 1, 0.5, 0.25, 0),
        trick(32, "Double Hardflip", 2, 0.5, 0.25, 0),
        trick(33, "Ghetto Bird", 1, 0.5, 0.25, 0.5),
        trick(34, "Varial Heelflip", -1, 0.5, 0, 0),
        trick(35, "Frontside Heelflip", -1, 0.5, 0, 0.5),
        trick(36, "Backside Heelflip", -1, -0.5, 0, -0.5),
        trick(37, "Inward Heelflip", -1, -0.5, 0, 0),
        trick(38, "Dolphin Flip", 0, 0, 1, 0),
        trick(39, "Casper Flip", 0.5, 0.5, 0, 0),
        trick(40, "Frontside 360 Shove-It", 0, 1, 0, 0),
        trick(41, "Backside 360 Shove-It", 0, -1, 0, 0),
        trick(42, "360 Flip", 1, -1, 0, 0),
        trick(43, "Impossible", 0, 0, 1, 0),
        trick(44, "Laserflip", -1, 1, 0, 0),
        trick(45, "Frontside Bigspin", 0, 1, 0, 0.5),
        trick(46, "Backside Bigspin", 0, -1, 0, -0.5),
        trick(47, "Bigspin Flip", 1, -1, 0, -0.5),
        trick(48, "Bigspin Heel", -1, 1, 0, 0.5),
        trick(49, "360 Hardflip", 1, 1, 0.25, 0),
        trick(50, "360 Inward Heelflip", -1, -1, 0, 0),
        grind(51, "Noseslide", M::slide, 0.03, -4),
        grind(52, "Smith Grind", M::grind, 0.07, -18),
        grind(53, "Lipslide", M::slide, 0.0, -15),
        grind(54, "Boardslide", M::slide, 0.0, -15),
        grind(55, "Nosebluntslide", M::slide, 0.06, -3),
        grind(56, "Feeble Grind", M::grind, -0.05, -4),
        grind(57, "Crooked Grind", M::grind, 0.05, -6),
        a(58, "Charge", 2, 133, false, M::chargeLeft),
        a(59, "Charge", 2, 133, false, M::chargeRight),
        spin(60, "Backside Spin", -0.5),
        spin(61, "Frontside Spin", 0.5),
        a(62, "Slam Break", 6, 107, false, M::zing),
        a(63, "Finish", 8, 133, false, M::finish),
        a(64, "Perfect Landing", 5, 80, false, M::land),
        a(65, "Sick Landing", 5, 80, false, M::land),
        a(66, "Sketchy Landing", 5, 80, false, M::landSloppy),
        a(67, "Slam Bounce", 5, 107, true, M::bounce),
        a(68, "Rail Stand", 4, 133, true, M::stand),
        a(69, "Slam Bounce", 5, 107, true, M::bounce),
        a(70, "Slam Land", 5, 107, false, M::slamLand),
        a(71, "Primo", 4, 133, true, M::stand),
        a(72, "Finish", 6, 133, false, M::finishPlain),
    };
    return t;
}

// The loading screen reads sheet 1's pixels at (1360..1600, 565..645) and
// (0..160, 645..725); no animation may use the cells those cover.
bool reserved(int row, int col) {
    // With 80-pixel cells, x 1360 is column 17 and y 565 to 645 touches rows 7 and 8, since 565 /
    // 80 is just over 7 and 645 / 80 just over 8. The second area likewise touches rows 8 and 9 in
    // columns 0 and 1. Cells that are partly covered count as taken.
    return ((row == 7 || row == 8) && col >= 17) || ((row == 8 || row == 9) && col <= 1);
}

}  // namespace

const std::vector<AnimationDef>& animations() {
    // A static local is initialised once, even with several threads calling, so the returned
    // reference stays valid and the positions do not change.
    static const std::vector<AnimationDef> packed = [] {
        std::vector<AnimationDef> t = table();
        int row = 0, col = 0;
        // First fit with a cursor that only moves forward: a strip must lie in one row, and gaps
        // left behind are not filled later. Run takes columns 0 to 8 of row 0, so the search for
        // Jump On begins at column 9.
        for (AnimationDef& d : t) {
            for (;;) {
                bool fits = col + d.frames <= kSkaterColumns;
                // One reserved cell rules out the whole strip. On row 7 an eight-frame strip can
                // start no later than column 9, ending at 16; on row 8 no strip can start before
                // column 2.
                for (int c = col; fits && c < col + d.frames; ++c) fits = !reserved(row, c);
                if (fits) break;
                // Steps one column to the right, and goes to the next row once the strip would run
                // past the edge. A strip wider than the sheet would fail on every row and end in
                // the abort below.
                if (++col + d.frames > kSkaterColumns) {
                    col = 0;
                    ++row;
                }
                // Checked before the next attempt, so no strip is given a row outside the sheet.
                // Generation stops here instead of continuing with an incomplete table.
                if (row >= kSkaterRows) {
                    std::fprintf(stderr, "contentgen: the skater sheet is full\n");
                    std::abort();
                }
            }
            d.row = row;
            d.col = col;
            col += d.frames;
        }
        return t;
    }();
    return packed;
}

std::string animationDataText() {
    std::string out = "# Skater animations: frames on the stance sheets (80 x 80 cells)\n";
    out += "animations.count=" + std::to_string(animations().size()) + "\n";
    char key[64];
    for (const AnimationDef& d : animations()) {
        // Ids are padded to three digits, giving keys such as animations.007.frameRow. The longest
        // key here has 28 characters, well within the buffer; snprintf would cut a longer one
        // short.
        auto put = [&](const char* field, const std::string& v) {
            std::snprintf(key, sizeof key, "animations.%03d.%s", d.id, field);
            out += std::string(key) + "=" + v + "\n";
        };
        put("animationName", d.name);
        put("maxFrames", std::to_string(d.frames));
        put("frameDuration", std::to_string(d.duration));
        put("oscillate", "0");
        put("isLooping", d.looping ? "1" : "0");
        // Row and column are zero-based cell indices, not pixels; column 9 begins at x = 720.
        put("frameRow", std::to_string(d.row));
        put("frameCol", std::to_string(d.col));
    }
    return out;
}

}  // namespace ContentGen
