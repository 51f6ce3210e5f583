// Stick-sequence matching: exact length first, then one trailing direction
// forgiven; sequences of two or more directions always give a trick.

#include "ThumbStickSequenceDetector.h"

#include <cstdio>

#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

ThumbStickSequenceDetector* ThumbStickSequenceDetector::s_pInstance = nullptr;

namespace {
// The tricks that take part in matching, in the order they are tried.
const unsigned CANDIDATES[] = {35, 32, 31, 26, 25, 24, 23, 22, 19, 16, 13, 10, 5, 4, 3, 2, 1};

// Swaps a matched trick for another while exactly one shoulder is held. Trick 1 becomes 6 with
// left and 7 with right; trick 22 has no right variant and stays 22.
struct Variant {
    int trick;
    int withLeft;   // BUTTON_L only; 0 = none
    int withRight;  // BUTTON_R only
};
const Variant VARIANTS[] = {{1, 6, 7},   {35, 6, 7},  {4, 11, 12}, {5, 17, 18},
                            {22, 27, 0}, {23, 0, 28}, {24, 0, 29}, {26, 30, 0}};

const PlayerTrick* trickRecord(unsigned id)
{
    GameData* data = GameData::instance();
    return data ? data->getTricks(id) : nullptr;
}
}  // namespace

// The check runs once, when instance() first creates the detector. It reads the trick records, so
// without game data at that moment it prints nothing.
ThumbStickSequenceDetector::ThumbStickSequenceDetector()
    : m_lastDirection(0), m_currentDirection(0), m_pCandidateDigits(nullptr), m_heldMs(0), m_directionCount(0),
      m_isCharging(0)
{
    reportUnmatchableCandidates();
}

ThumbStickSequenceDetector* ThumbStickSequenceDetector::instance()
{
    if (!s_pInstance)
        s_pInstance = new ThumbStickSequenceDetector();
    return s_pInstance;
}

// A length of 0 never matches, and a length above the number of digits would make the comparison
// read past their end.
bool ThumbStickSequenceDetector::isMatchable(unsigned trickId)
{
    const PlayerTrick* trick = trickRecord(trickId);
    return trick && trick->sequenceLength != 0 && trick->sequenceLength <= trick->thumbstickSequence.size();
}

void ThumbStickSequenceDetector::reportUnmatchableCandidates() const
{
    for (unsigned id : CANDIDATES) {
        const PlayerTrick* trick = trickRecord(id);
        if (trick && trick->sequenceLength > trick->thumbstickSequence.size())
            printf("Trick %u compares %u directions but its sequence has %u; it is never matched\n", id,
                   trick->sequenceLength, (unsigned)trick->thumbstickSequence.size());
    }
}

// Advances the recording by one stick reading. A trick number can come back only in the call where
// the stick returns to centre; the other calls give 0. Callers can watch m_isCharging meanwhile,
// as playerRolling does to enter the crouch.
int ThumbStickSequenceDetector::onUpdate()
{
    Zx::InputManager* input = Zx::InputManager::instance();
    m_currentDirection = input ? input->getStickState(Zx::InputManager::STICK_LEFT) : 0;
    int result = 0;
    // Nothing is recorded yet, so the first reading off centre opens the sequence and sets the
    // charging flag.
    if (m_directionCount == 0) {
        if (m_currentDirection != 0) {
            m_sequence.push_back(m_currentDirection);
            m_lastDirection = m_currentDirection;
            m_isCharging = 1;
            m_directionCount = 1;
        }
        return result;
    }
    if (m_currentDirection == m_lastDirection) {
        // The first direction may be held as long as wished; a later one held
        // too long starts the sequence over from it.
        if (m_directionCount == 1 || m_heldMs <= CHARGE_THRESHOLD) {
            // Adds the time since the last timer start and restarts it, so the total grows by one
            // interval per call.
            m_heldMs += (int)m_holdTimer.queryMillis();
            m_holdTimer.start();
        } else {
            // Restarts with the held direction as the first one. As the count is 1 again, holding
            // on is no longer limited.
            m_sequence.clear();
            m_sequence.push_back(m_currentDirection);
            m_directionCount = 1;
            m_lastDirection = m_currentDirection;
            m_isCharging = 1;
        }
    } else if (m_currentDirection == 0) {
        // The match must run before clear(), which empties the sequence it reads.
        result = checkForSequence();
        clear();
    } else {
        // A change of direction counts at once, without passing the centre, and its hold time
        // starts from zero.
        m_sequence.push_back(m_currentDirection);
        ++m_directionCount;
        m_lastDirection = m_currentDirection;
        m_holdTimer.start();
        m_heldMs = 0;
    }
    return result;
}

// Drops the recorded directions but, unlike clear(), keeps the count, the last direction and the
// charging flag. A release straight afterwards checks an empty sequence and gives 0.
void ThumbStickSequenceDetector::resetSeq()
{
    m_sequence.clear();
}

void ThumbStickSequenceDetector::clear()
{
    m_sequence.clear();
    m_directionCount = 0;
    m_lastDirection = 0;
    m_currentDirection = 0;
    m_heldMs = 0;
    m_isCharging = 0;
}

// The first candidate of that sequence length whose digits equal the first
// `length` recorded directions; comparisons stay within the trick's digits.
int ThumbStickSequenceDetector::matchOfLength(unsigned length)
{
    // Refusing lengths beyond the recording keeps the digit loop within m_sequence.
    if (length == 0 || length > m_sequence.size())
        return 0;
    for (unsigned id : CANDIDATES) {
        const PlayerTrick* trick = trickRecord(id);
        if (!trick || trick->sequenceLength != length || !isMatchable(id))
            continue;
        m_pCandidateDigits = &trick->thumbstickSequence;
        bool equal = true;
        for (unsigned i = 0; i < length && equal; ++i)
            equal = (*m_pCandidateDigits)[i] == m_sequence[i];
        // The first hit wins, so if two tricks share a sequence, their order in CANDIDATES
        // decides.
        if (equal)
            return (int)id;
    }
    return 0;
}

int ThumbStickSequenceDetector::applyShoulderVariant(int trick) const
{
    Zx::InputManager* input = Zx::InputManager::instance();
    if (!input)
        return trick;
    const bool left = input->isButtonDown(Zx::InputManager::BUTTON_L);
    const bool right = input->isButtonDown(Zx::InputManager::BUTTON_R);
    // Both shoulders together count the same as none.
    if (left == right)
        return trick;
    for (const Variant& v : VARIANTS) {
        if (v.trick != trick)
            continue;
        const int variant = left ? v.withLeft : v.withRight;
        return variant ? variant : trick;
    }
    return trick;
}

// Three recorded directions are tried as a sequence of 3, then the first two as a sequence of 2,
// and failing both the result is trick 1. A single direction without a match stays 0.
int ThumbStickSequenceDetector::checkForSequence()
{
    const unsigned n = (unsigned)m_sequence.size();
    int result = matchOfLength(n);
    if (result == 0 && n >= 2) {
        result = matchOfLength(n - 1);
        if (result == 0)
            result = 1;
    }
    // The fallback passes through here too, so an unmatched pair of directions with left held
    // gives 6 instead of 1.
    return applyShoulderVariant(result);
}

}  // namespace MyPsVitaGame
