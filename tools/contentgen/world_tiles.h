#pragma once
// The tile kit: one index layout and one set of opacity shapes shared by the
// five theme sheets, so that every block reads the same in every stage and
// collides the same (the game builds its collision masks from the alpha of
// the current theme's sheet).

#include <array>
#include <string>
#include <vector>

namespace ContentGen {

constexpr int kTileSize = 20;
constexpr int kTileSheetColumns = 16;  // 320 x 320 pixels, 256 tiles
constexpr int kTileSheetRows = 16;
constexpr int kTileCount = kTileSheetColumns * kTileSheetRows;

// Tile types as the skater reads them.
namespace TileType {
constexpr int air = 0;
constexpr int ground = 1;
constexpr int wall = 2;
constexpr int landing = 4;  // counts for the landing grade, never blocks
constexpr int rail = 5;
constexpr int ledge = 6;
constexpr int roof = 8;
constexpr int sign = 10;
constexpr int finish = 12;
}  // namespace TileType

// Image indices of the kit (row * 16 + column of the sheet).
namespace TileRole {
// Ground and stairs.
constexpr int groundTop = 0;
constexpr int groundTopAlt = 1;
constexpr int groundBody = 2;
constexpr int stepTop = 3;
constexpr int hazardBase = 4;  // ground under a deadly obstacle
constexpr int spikes = 5;
constexpr int fringe = 6;      // grass / litter above the ground line
// Platforms and barriers.
constexpr int platTop = 16;
constexpr int platBody = 17;
constexpr int platWindow = 18;
constexpr int barrierTop = 19;
constexpr int barrierBody = 20;
constexpr int crate = 21;
// Rails.
constexpr int rail = 32;
constexpr int post = 33;
constexpr int railSlopeA = 34;  // 1:2 slope, upper half of a tile pair
constexpr int railSlopeB = 35;  // 1:2 slope, lower half
// Ledges, roofs, signs.
constexpr int ledgeTop = 48;
constexpr int ledgeBody = 49;
constexpr int ledgeSlopeA = 50;
constexpr int ledgeSlopeB = 51;
constexpr int metalTop = 52;
constexpr int woodTop = 53;
constexpr int neonTop = 54;
constexpr int canvasTop = 55;
// Bodies of vehicles and set pieces (never collide).
constexpr int paintA = 64;
constexpr int paintB = 65;
constexpr int window = 66;
constexpr int wheel = 67;
constexpr int metal = 68;
constexpr int wood = 69;
constexpr int neon = 70;
constexpr int dark = 71;
constexpr int canvas = 72;
constexpr int camo = 73;
constexpr int rotor = 74;
// Finish line.
constexpr int finishFlag = 80;
constexpr int finishPole = 81;
// Small props.
constexpr int cone = 96;
constexpr int bin = 97;
constexpr int bush = 98;
constexpr int barrel = 99;
constexpr int tyre = 100;
constexpr int box = 101;
constexpr int lampHead = 102;
constexpr int lampPole = 103;
}  // namespace TileRole

// Opacity of every tile of the kit: mask[t][y * 20 + x] is 1 where tile t
// is opaque, exactly as the game derives it from the sheet's alpha.
using TileMasks = std::vector<std::array<unsigned char, kTileSize * kTileSize>>;
const TileMasks& tileMasks();

// The sheet of one theme (0..4) as PNG bytes.
std::string tileSheetPng(int theme);

// Archive path and data-file value of a theme's sheet.
std::string tileSheetArchivePath(int theme);
std::string tileSheetValue(int theme);

}  // namespace ContentGen
