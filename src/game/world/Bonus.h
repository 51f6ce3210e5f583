#pragma once
// The hidden bonus: five career levels hide one each, remembered once found.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Bonus : public GameEntity {
public:
    static const unsigned HIDDEN_BONUS_COUNT = 5;
    // The career level of each hidden-bonus flag.
    static const unsigned HIDDEN_BONUS_LEVELS[HIDDEN_BONUS_COUNT];

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;
    int onCollision(GameEntity* other) override;

    // From the level entity point; speedX makes it drift (the levels pass 0).
    void SetPos(float x, float y, float speedX);

    // The flag index of a level, -1 for a level without a hidden bonus.
    static int flagIndexOf(unsigned level);
};

}  // namespace MyPsVitaGame
