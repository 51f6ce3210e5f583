// Tutorial hint icon and its texts.
#include "Hint.h"

#include "data/game_data.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

Hint::Hint() : m_isShown(0) {}

// The texts are owned children of the holder, which frees none by itself.
Hint::~Hint()
{
    // Frees the texts that were added to the holder for this hint.
    m_textHolder.onCleanUp();
}

void Hint::onLoad()
{
    unsigned sheet = KEYBOARD_SHEET;
    if (Zx::InputManager::gamepadConnected())
        sheet = Zx::InputManager::gamepadXbox() ? XBOX_SHEET : PAD_SHEET;
    GameData* data = GameData::instance();
    // Without game data the icon simply has no sheet.
    m_pSpritesheet = data ? data->getSpritesheet((GameData::Spritesheets)sheet) : nullptr;
    m_posX = m_posY = 0.0f;
    m_speedX = m_speedY = 0.0f;
    m_accelX = m_accelY = 0.0f;
    m_width = 100.0f;
    m_height = 100.0f;
    m_entityType = 0;
    m_entityFlags = 2;  // no gravity
    m_animRow = 0;
    m_animCol = 0;
    m_animationController.m_frameCount = 1;
    m_animationController.m_currentFrame = 0;
    m_animationController.m_isLooping = 0;
    m_animationController.m_frameDurationMs = 1000;
}

void Hint::onUpdate()
{
    GameEntity::onUpdate();
    // The texts are updated even while the hint is hidden, since m_isShown gates drawing alone.
    m_textHolder.onUpdate();
}

void Hint::onRender()
{
    if (!m_isShown)
        return;
    GameEntity::onRender();
    m_textHolder.onRender();
}

void Hint::SetPos(float x, float y)
{
    m_posX = x;
    m_posY = y;
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const float cameraX = renderer ? (float)renderer->getCameraX() : 0.0f;
    const float cameraY = renderer ? (float)renderer->getCameraY() : 0.0f;
    // The icon keeps the coordinates passed in, while the texts get them minus the camera: x 500
    // with the camera at 300 puts the texts at 200. The camera is read only during this call, so
    // SetPos has to be called again after the camera moves or the texts stay where they were.
    m_textHolder.setPosition(x - cameraX, y - cameraY);
}

}  // namespace MyPsVitaGame
