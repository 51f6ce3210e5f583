#pragma once
// What completes each career level's own challenges 2, 3 and 4.

namespace MyPsVitaGame {

class Challenges;

class ChallengesPerLevel {
public:
    // The condition of one challenge; null outside levels 1..50, challenges 2..4.
    typedef int (*Condition)(Challenges& challenges);
    static Condition condition(unsigned level, unsigned challenge);

    // Runs the named check of a level (0 for anything but 1..50).
    static int checkLevel(Challenges& challenges, unsigned level);
};

}  // namespace MyPsVitaGame
