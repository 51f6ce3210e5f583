#pragma once
// What a world object sets up when it loads: its sheet, size, kind, flags,
// animation and collision box, written once as a table row per class.

namespace MyPsVitaGame {

class GameEntity;

struct EntityLook {
    unsigned sheet;
    float width, height;
    int entityType;
    int entityFlags;
    int animCol;
    int frames;   // 0 keeps the controller's frame count
    int frameMs;  // 0 keeps its frame time
    int colBoxX, colBoxY, colBoxW, colBoxH;
};

// Applies the look and starts the animation over from its first frame, looping.
void applyLook(GameEntity& entity, const EntityLook& look);
// Starts another animation of the entity's sheet from its first frame.
void switchAnimation(GameEntity& entity, int row, int col, int frames, int frameMs, int looping);

// Position, both speeds and both accelerations back to 0.
void clearMotion(GameEntity& entity);

// The base frame step and drawing, both skipped once the entity is dead.
void updateUnlessDead(GameEntity& entity);
void renderUnlessDead(GameEntity& entity);

}  // namespace MyPsVitaGame
