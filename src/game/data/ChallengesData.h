#pragma once
// The score targets of the two challenges every career level shares; the
// tables are Challenges::m_targetHighscores and m_targetComboScores.

#include "Challenges.h"
