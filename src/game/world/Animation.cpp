/*
 * Fills in the description of one animation: its name, timing, play mode and sheet position.
 */
#include "Animation.h"

#include <cstring>

namespace MyPsVitaGame {

Animation::Animation() : maxFrames(0), frameDuration(0), oscillate(0), isLooping(0), frameRow(0), frameCol(0)
{
    memset(name, 0, sizeof(name));
}

int Animation::create(const char* animationName, int frameCount, int duration, int pingPong, int looping, int row,
                      int col)
{
    memset(name, 0, sizeof(name));
    // The array holds one character more than is copied, so a name cut at 24 still ends in a zero.
    if (animationName)
        strncpy(name, animationName, NAME_LENGTH);
    maxFrames = frameCount;
    // The fraction is dropped: 80 becomes 60 and 50 becomes 37.
    frameDuration = (int)((float)duration * 0.75f);
    oscillate = pingPong;
    isLooping = looping;
    frameRow = row;
    frameCol = col;
    return 1;
}

}  // namespace MyPsVitaGame
