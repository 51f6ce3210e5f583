/*
 * Starts a state's id at 0, equal to STATE_NONE, until activation.
 */
#include "AppState.h"

namespace MyPsVitaGame {

AppState::AppState() : m_stateId(0) {}

AppState::~AppState() {}

}  // namespace MyPsVitaGame
