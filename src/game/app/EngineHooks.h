#pragma once
// Registers what the engine calls in the game: the file-system mount, the
// settings file and the menu navigation.

namespace MyPsVitaGame {

// Idempotent; the application calls it before the engine starts.
void installEngineHooks();

}  // namespace MyPsVitaGame
