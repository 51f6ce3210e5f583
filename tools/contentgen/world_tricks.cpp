/*
 * Holds the fixed table of tricks and grinds and turns it into key=value text for the game's data.
 * The table is the only source: the text writer walks it in order, so a changed row reaches the
 * output with no second list to update. Nothing here reads input or checks the rows, so ids,
 * sequences and lengths must agree with each other as typed.
 */
#include <cstdio>

#include "world_skater.h"

namespace ContentGen {

// Stick directions: 1 up, 2 down, 3 left, 4 right. Flip tricks are quarter,
// half and three-quarter circles; a shoulder held at release turns 1, 4, 5,
// 22, 23, 24 and 26 into their spinning variants (6/7, 11/12, 17/18, 27..30),
// which the detector picks and which therefore need no sequence of their
// own. Grinds are chosen by the first digit with the shoulders held; scores
// are points per frame in the air or on the rail.
const std::vector<TrickDef>& tricks() {
    // Built once on the first call. Each id equals its row's position, 0 to 51. A non-zero length
    // is the digit count of the sequence, so 324 has 3 and 1423 has 4; a length of 0 also occurs
    // beside a filled-in sequence, as with 33 or 131. Sequences and names are not unique: 231
    // serves ids 22 and 27, each grind digit appears in three rows, and Ollie and Feeble Grind are
    // both listed twice under different digits.
    static const std::vector<TrickDef> table = {
        // id, name, animation, score, landDirection, type, sequence, length
        {0, "No Trick", 19, 1.0, 0, 0, 1, 0},
        {1, "Ollie", 19, 1.0, 0, 0, 1, 1},
        {2, "Frontside Shove-It", 20, 2.0, 0, 0, 23, 2},
        {3, "Backside Shove-It", 21, 2.0, 0, 0, 24, 2},
        {4, "Kickflip", 22, 1.5, 0, 0, 3, 1},
        {5, "Heelflip", 23, 1.5, 0, 0, 4, 1},
        {6, "Frontside 180 Ollie", 24, 1.5, 1, 0, 1, 0},
        {7, "Backside 180 Ollie", 25, 1.5, 1, 0, 1, 0},
        {8, "Double Kickflip", 26, 1.0, 0, 0, 33, 0},
        {9, "Double Heelflip", 27, 1.0, 0, 0, 44, 0},
        {10, "Shove-It Flip", 28, 2.5, 0, 0, 32, 2},
        {11, "Frontside Flip", 29, 2.5, 1, 0, 3, 0},
        {12, "Backside Flip", 30, 2.5, 1, 0, 3, 0},
        {13, "Hardflip", 31, 3.0, 0, 0, 13, 2},
        {14, "Double Hardflip", 32, 1.0, 0, 0, 131, 0},
        {15, "Ghetto Bird", 33, 1.0, 0, 0, 141, 0},
        {16, "Varial Heelflip", 34, 2.5, 0, 0, 42, 2},
        {17, "Frontside Heelflip", 35, 2.5, 1, 0, 4, 0},
        {18, "Backside Heelflip", 36, 2.5, 1, 0, 4, 0},
        {19, "Inward Heelflip", 37, 3.0, 0, 0, 14, 2},
        {20, "Dolphin Flip", 38, 1.0, 0, 0, 212, 0},
        {21, "Casper Flip", 39, 1.0, 0, 0, 121, 0},
        {22, "Frontside 360 Shove-It", 40, 3.5, 0, 0, 231, 3},
        {23, "Backside 360 Shove-It", 41, 3.5, 0, 0, 241, 3},
        {24, "360 Flip", 42, 4.0, 0, 0, 324, 3},
        {25, "Impossible", 43, 4.0, 0, 0, 132, 3},
        {26, "Laserflip", 44, 4.5, 0, 0, 423, 3},
        {27, "Frontside Bigspin", 45, 5.0, 1, 0, 231, 0},
        {28, "Backside Bigspin", 46, 5.0, 1, 0, 241, 0},
        {29, "Bigspin Flip", 47, 5.5, 1, 0, 324, 0},
        {30, "Bigspin Heel", 48, 5.5, 1, 0, 423, 0},
        {31, "360 Hardflip", 49, 5.0, 0, 0, 1324, 4},
        {32, "360 Inward Heelflip", 50, 5.0, 0, 0, 1423, 4},
        {33, "Backside Spin", 60, 3.0, 1, 0, 3, 0},
        {34, "Frontside Spin", 61, 3.0, 1, 0, 4, 0},
        {35, "Ollie", 19, 1.0, 0, 0, 2, 1},
        {36, "Five-0", 6, 0.7, 0, 1, 4, 1},
        {37, "Nosegrind", 7, 0.7, 0, 1, 3, 1},
        {38, "Tailslide", 9, 0.9, 1, 1, 1, 1},
        {39, "Noseslide", 51, 0.9, 1, 1, 2, 1},
        {40, "Boardslide", 54, 0.8, 1, 1, 4, 1},
        {41, "Lipslide", 53, 0.9, 1, 1, 3, 1},
        {42, "Feeble Grind", 56, 0.8, 0, 1, 1, 1},
        {43, "Smith Grind", 52, 1.0, 0, 1, 2, 1},
        {44, "Feeble Grind", 56, 0.8, 0, 1, 4, 1},
        {45, "Crooked Grind", 57, 1.0, 0, 1, 3, 1},
        {46, "Bluntslide", 8, 1.0, 1, 1, 1, 1},
        {47, "Nosebluntslide", 55, 1.0, 1, 1, 2, 1},
        {48, "Manual", 10, 0.5, 0, 0, 1, 0},
        {49, "Nose Manual", 16, 0.5, 0, 0, 1, 0},
        {50, "Rail Stand", 68, 0.5, 0, 0, 1, 0},
        {51, "Primo", 71, 0.5, 0, 0, 1, 0},
    };
    return table;
}

std::string trickDataText() {
    std::string out = "# Tricks and grinds: stick digits 1 up, 2 down, 3 left, 4 right\n";
    // The count comes from the table size while the keys come from the ids, so the two match only
    // while ids run from 0 without gaps or repeats.
    out += "tricks.count=" + std::to_string(tricks().size()) + "\n";
    char key[64], value[64];
    for (const TrickDef& t : tricks()) {
        // Appends one line for the current trick. Id 24 with field animation gives
        // tricks.024.animation=42. The key buffer is reused, which works because its text is
        // copied into the output before the next call.
        auto put = [&](const char* field, const std::string& v) {
            std::snprintf(key, sizeof key, "tricks.%03d.%s", t.id, field);
            out += std::string(key) + "=" + v + "\n";
        };
        // Two decimals are kept, so 0.7 becomes 0.70 and a finer score would be rounded.
        std::snprintf(value, sizeof value, "%.2f", t.score);
        put("tricksName", t.name);
        put("animation", std::to_string(t.animation));
        put("scoreModifier", value);
        put("landDirection", std::to_string(t.landDirection));
        put("type", std::to_string(t.type));
        put("thumbstickSequence", std::to_string(t.sequence));
        put("sequenceLength", std::to_string(t.length));
        // This value and the next are the same for every trick and do not come from the table.
        put("extraSpin", "0");
        put("spriteSheet", "1");
    }
    return out;
}

}  // namespace ContentGen
