/*
 * Fills a trick record in one call and splits its decimal stick code into single directions, which
 * the grind choice and the stick matching compare one by one. The sequence length is stored as
 * given, not derived from the digits, so the matcher checks the two against each other.
 */
#include "PlayerTrick.h"

#include <algorithm>
#include <cstring>

namespace MyPsVitaGame {

PlayerTrick::PlayerTrick()
    : animation(0), scoreModifier(0.0f), landDirection(0), extraSpin(0), type(0), sequenceLength(0), spriteSheet(0)
{
    memset(name, 0, sizeof(name));
}

int PlayerTrick::create(const char* trickName, unsigned animationId, float score, unsigned landDir,
                        unsigned trickType, unsigned sequence, unsigned length, unsigned spin, unsigned sheet)
{
    // Clearing the whole array first keeps the name terminated, as at most NAME_LENGTH characters
    // are copied over it.
    memset(name, 0, sizeof(name));
    if (trickName)
        strncpy(name, trickName, NAME_LENGTH);
    animation = animationId;
    scoreModifier = score;
    landDirection = landDir;
    type = trickType;
    thumbstickSequence = digits(sequence);
    sequenceLength = length;
    extraSpin = spin;
    spriteSheet = sheet;
    return 1;
}

std::vector<int> PlayerTrick::digits(unsigned value)
{
    std::vector<int> result;
    while (value >= 10) {
        result.push_back((int)(value % 10));
        value /= 10;
    }
    result.push_back((int)value);
    // Digits come out lowest first: 236 is collected as 6, 3, 2 and turned round here.
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace MyPsVitaGame
