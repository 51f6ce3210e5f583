// The load-time set-up shared by pickups, scenery and the skater's effects.

#include "EntityLook.h"

#include "GameEntity.h"
#include "data/game_data.h"

namespace MyPsVitaGame {

// Rendering adds the current frame to col, so col is the animation's first cell: column 3 with 4
// frames shows columns 3 to 6.
void switchAnimation(GameEntity& entity, int row, int col, int frames, int frameMs, int looping)
{
    entity.m_animRow = row;
    entity.m_animCol = col;
    AnimationController& anim = entity.m_animationController;
    anim.m_frameCount = frames;
    anim.m_frameDurationMs = frameMs;
    anim.m_isLooping = looping;
    anim.m_currentFrame = 0;
    anim.m_isFinished = 0;
    anim.m_loopCount = 0;
}

void applyLook(GameEntity& entity, const EntityLook& look)
{
    GameData* data = GameData::instance();
    // Without game data the sheet is null and GameEntity::onRender draws nothing.
    entity.m_pSpritesheet = data ? data->getSpritesheet((GameData::Spritesheets)look.sheet) : nullptr;
    entity.m_width = look.width;
    entity.m_height = look.height;
    entity.m_entityType = look.entityType;
    entity.m_entityFlags = look.entityFlags;
    entity.m_colBoxX = look.colBoxX;
    entity.m_colBoxY = look.colBoxY;
    entity.m_colBoxW = look.colBoxW;
    entity.m_colBoxH = look.colBoxH;
    entity.m_isDead = 0;
    const AnimationController& anim = entity.m_animationController;
    switchAnimation(entity, entity.m_animRow, look.animCol, look.frames ? look.frames : anim.m_frameCount,
                    look.frameMs ? look.frameMs : anim.m_frameDurationMs, 1);
}

// The position is cleared too, so a class that calls this from onLoad needs its SetPos afterwards.
void clearMotion(GameEntity& entity)
{
    entity.m_posX = entity.m_posY = 0.0f;
    entity.m_speedX = entity.m_speedY = 0.0f;
    entity.m_accelX = entity.m_accelY = 0.0f;
}

void updateUnlessDead(GameEntity& entity)
{
    // The qualified call skips virtual dispatch: a plain onUpdate() would reach the derived
    // override, which calls this helper again without end.
    if (!entity.m_isDead)
        entity.GameEntity::onUpdate();
}

void renderUnlessDead(GameEntity& entity)
{
    // Qualified for the same reason as in updateUnlessDead.
    if (!entity.m_isDead)
        entity.GameEntity::onRender();
}

}  // namespace MyPsVitaGame
