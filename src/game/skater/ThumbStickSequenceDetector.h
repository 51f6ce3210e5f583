#pragma once
// Records the stick directions of a trick frame by frame and, when the stick
// is released, matches them against the tricks' sequences; a shoulder held at
// the release picks a variant.

#include <vector>

#include "zx/timer.h"

namespace MyPsVitaGame {

class ThumbStickSequenceDetector {
public:
    static const int TRICK_COUNT = 52;
    static const int CHARGE_THRESHOLD = 125;
    static const int TRICK_THRESHOLD = 250;

    static ThumbStickSequenceDetector* instance();

    // A trick id in the frame the stick is released after a sequence, else 0.
    int onUpdate();
    // Drops the directions so far; the sequence stays in progress.
    void resetSeq();
    int checkForSequence();

    // Trick records whose sequence length exceeds their directions; they never match.
    static bool isMatchable(unsigned trickId);

    std::vector<int> m_sequence;
    int m_lastDirection;
    int m_currentDirection;
    const std::vector<int>* m_pCandidateDigits;
    Zx::Timer m_holdTimer;
    int m_heldMs;
    Zx::Timer m_unusedTimer;
    int m_directionCount;
    int m_isCharging;

private:
    ThumbStickSequenceDetector();
    ~ThumbStickSequenceDetector() {}
    ThumbStickSequenceDetector(const ThumbStickSequenceDetector&) = delete;
    ThumbStickSequenceDetector& operator=(const ThumbStickSequenceDetector&) = delete;

    // The release: back to idle.
    void clear();
    int matchOfLength(unsigned length);
    int applyShoulderVariant(int trick) const;
    void reportUnmatchableCandidates() const;

    static ThumbStickSequenceDetector* s_pInstance;
};

}  // namespace MyPsVitaGame
