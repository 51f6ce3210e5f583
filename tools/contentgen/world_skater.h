#pragma once
// The skater: the 73 animations (their frames on the stance sheets) and the
// four stance sheets drawn from them, plus the trick records that name them.

#include <string>
#include <vector>

namespace ContentGen {

constexpr int kSkaterCell = 80;
constexpr int kSkaterColumns = 20;  // 1600 x 2500 pixels
constexpr int kSkaterRows = 31;
constexpr int kAnimationCount = 73;
constexpr int kTrickCount = 52;

// How a frame is posed; the parameters below say how far each part turns
// over the whole animation.
enum class Motion {
    run, jumpOn, roll, push, charge, chargeLeft, chargeRight, fall, flip, grind, slide,
    land, landSloppy, bail, tumble, slamLand, zing, slamGrind, bounce, finish, finishPlain, stand,
};

struct AnimationDef {
    int id;
    const char* name;
    int frames;
    int duration;  // as written in the data file (the game plays it x 0.75 ms)
    bool looping;
    Motion motion;
    double roll = 0, yaw = 0, pitch = 0, body = 0;  // turns of board and body
    int footOffset = -1;                            // grinds: the rail contact row is 80 + this
    int row = 0, col = 0;                           // first cell, filled in by the packer
};

// In id order, with their cells assigned.
const std::vector<AnimationDef>& animations();

struct TrickDef {
    int id;
    const char* name;
    int animation;
    double score;
    int landDirection;
    int type;  // 0 trick, 1 grind
    unsigned sequence;
    int length;
};

const std::vector<TrickDef>& tricks();

std::string animationDataText();
std::string trickDataText();

// Stance sheets: 0 switch, 1 regular, 2 nollie, 3 fakie.
std::string skaterSheetPng(int stance);
std::string skaterSheetArchivePath(int stance);
std::string skaterSheetValue(int stance);

}  // namespace ContentGen
