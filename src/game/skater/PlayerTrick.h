#pragma once
// One trick or grind of the content: its name, animation and sheet, score
// value, how it turns the skater and the stick sequence that performs it.

#include <vector>

namespace MyPsVitaGame {

class PlayerTrick {
public:
    static const unsigned NAME_LENGTH = 24;

    PlayerTrick();
    ~PlayerTrick() {}

    int create(const char* trickName, unsigned animationId, float score, unsigned landDir, unsigned trickType,
               unsigned sequence, unsigned length, unsigned spin, unsigned sheet);

    // Decimal digits, most significant first; 0 gives the one digit 0.
    static std::vector<int> digits(unsigned value);

    char name[NAME_LENGTH + 1];
    unsigned animation;
    float scoreModifier;
    unsigned landDirection;
    unsigned extraSpin;
    unsigned type;
    std::vector<int> thumbstickSequence;
    unsigned sequenceLength;
    unsigned spriteSheet;
};

}  // namespace MyPsVitaGame
