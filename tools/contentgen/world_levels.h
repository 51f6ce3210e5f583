#pragma once
// Career levels, spots and tutorial lessons: block lists and entity lists
// built from the recipes of world_levels.cpp.

#include <string>
#include <vector>

namespace ContentGen {

// Level entity types as the play states read them.
namespace Entity {
constexpr int collectable = 0;
constexpr int crowd = 1;
constexpr int gapGate = 2;
constexpr int grindGate = 3;
constexpr int birds = 4;
constexpr int decal = 5;
constexpr int hiddenBonus = 19;
constexpr int decalB = 20;
}  // namespace Entity

struct LevelEntity {
    int type, x, y;
};

struct LevelLayout {
    std::string name;
    std::vector<int> blocks;  // block ids; all are placed (numBlocks = size)
    std::vector<LevelEntity> entities;
    int stage = 0;            // theme used to draw it
};

// Levels 0..50 (0 is the stretch shown before a run), spots 0..50 and the
// eight lessons; built once.
const std::vector<LevelLayout>& careerLevels();
const std::vector<LevelLayout>& spotLevels();
const std::vector<LevelLayout>& lessonLevels();

std::string blockListText(const LevelLayout& level);
std::string entityListText(const LevelLayout& level);

}  // namespace ContentGen
