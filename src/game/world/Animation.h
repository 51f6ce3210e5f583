#pragma once
// One named animation of the content: a run of cells on one sheet row.

namespace MyPsVitaGame {

class Animation {
public:
    static const unsigned NAME_LENGTH = 24;

    Animation();
    ~Animation() {}

    // The data file's frame time is scaled to milliseconds (x 0.75).
    int create(const char* animationName, int frameCount, int duration, int pingPong, int looping, int row, int col);

    char name[NAME_LENGTH + 1];
    int maxFrames;
    int frameDuration;
    int oscillate;
    int isLooping;
    int frameRow;
    int frameCol;
};

}  // namespace MyPsVitaGame
