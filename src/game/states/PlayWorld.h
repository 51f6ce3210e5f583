#pragma once
// The steps every play state takes with the shared world list: the frame's
// entity updates and collision pairs, drawing, the stance label for the
// interface, and leaving the world behind when a state is left.

#include <vector>

namespace MyPsVitaGame {

class GameEntity;
class Player;

namespace PlayWorld {

// Every non-null entry in order; entities added during the pass are visited too.
void updateEntities();
// Each pair's first entity is told first; the second only when the first returns non-zero.
void dispatchCollisions();
void renderEntities();
// The skater's stance prefix into the interface's 8-byte stance text.
void copyStance(const Player& player);
// Deletes what the state created, empties the world list and the pending
// pairs, and drops the skater's effects: nothing of a run outlives its state.
void releaseWorld(std::vector<GameEntity*>& owned, Player& player);
// Deletes the entities the state created and forgets them.
void deleteOwned(std::vector<GameEntity*>& owned);

}  // namespace PlayWorld
}  // namespace MyPsVitaGame
