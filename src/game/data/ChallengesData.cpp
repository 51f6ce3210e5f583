#include "ChallengesData.h"

namespace MyPsVitaGame {

// Run score that completes challenge 0, by level (entry 0 is no level).
int Challenges::m_targetHighscores[Challenges::LEVELS] = {
    0,
    20000, 40000, 50000, 60000, 70000,          // Urban
    40000, 70000, 100000, 170000, 130000,       // Urban pro
    90000, 100000, 120000, 140000, 160000,      // Junkyard
    700000, 140000, 150000, 200000, 550000,     // Junkyard pro
    180000, 150000, 180000, 200000, 220000,     // Port
    480000, 280000, 350000, 200000, 330000,     // Port pro
    230000, 250000, 260000, 280000, 300000,     // Base
    750000, 700000, 420000, 400000, 350000,     // Base pro
    310000, 330000, 250000, 350000, 500000,     // Neon City
    700000, 650000, 1000000, 1500000, 2000000,  // Neon City pro
};

// Combo score (the level's best) that completes challenge 1, by level.
int Challenges::m_targetComboScores[Challenges::LEVELS] = {
    0,
    6000, 14000, 10000, 30000, 35000,
    15000, 40000, 35000, 70000, 130000,
    45000, 50000, 45000, 55000, 80000,
    500000, 80000, 100000, 150000, 600000,
    100000, 80000, 90000, 150000, 140000,
    450000, 200000, 350000, 75000, 200000,
    50000, 180000, 70000, 120000, 80000,
    700000, 500000, 200000, 350000, 150000,
    250000, 400000, 100000, 600000, 500000,
    500000, 600000, 800000, 2000000, 2500000,
};

}  // namespace MyPsVitaGame
