#pragma once
// The 145 tiled blocks: each is a 20 x 25 grid of (image, type) tiles built
// from a short list of features (rails, ledges, platforms, obstacles...) in
// the template table of world_blocks.cpp.

#include <array>
#include <string>
#include <vector>

namespace ContentGen {

constexpr int kBlockColumns = 20;
constexpr int kBlockRows = 25;
constexpr int kBlockCount = 145;
constexpr int kBlockWidth = kBlockColumns * 20;

// Block ids with a meaning of their own.
namespace BlockId {
constexpr int flat = 0;
constexpr int firstTumble = 13;  // stairs: a slamming skater keeps tumbling
constexpr int lastTumble = 28;
constexpr int firstHeli = 97;
constexpr int lastHeli = 99;
constexpr int finish = 140;
constexpr int preRun = 141;
constexpr int spotStart = 142;
constexpr int lessonStart = 143;
}  // namespace BlockId

struct Tile {
    int index = -1;
    int type = 0;
};

struct Block {
    int id = 0;
    std::string name;
    unsigned offsetX = kBlockWidth;
    unsigned offsetY = 0;
    int ref = 0;
    unsigned material = 0;
    std::array<Tile, kBlockColumns * kBlockRows> tiles;

    const Tile& at(int column, int row) const { return tiles[row * kBlockColumns + column]; }
    Tile& at(int column, int row) { return tiles[row * kBlockColumns + column]; }
};

// What a block offers a skater, from its tiles and the kit's masks; y values
// are pixels from the block's top.
struct BlockGeometry {
    std::array<int, kBlockWidth> floor;  // first blocking ground pixel at or below the track
    // Per pixel column, the top pixel of every grindable run and of every
    // landable surface above the floor (empty where there is none).
    std::array<std::vector<int>, kBlockWidth> grindTops;
    std::array<std::vector<int>, kBlockWidth> restTops;
    std::array<bool, kBlockWidth> hazard;  // a wall tile at the floor
    int finishColumn = -1;                 // pixel x of a finish column, or -1
};

const std::vector<Block>& allBlocks();
const BlockGeometry& blockGeometry(int id);

// The tile-sequence file of a block ("index:type," x 500).
std::string blockFileText(const Block& block);

}  // namespace ContentGen
