#pragma once
// The skater: a world entity driven by a 20-state machine. Each frame it runs
// its effects and records, the camera, the stance, the handler of its state
// and then the entity step; it owns its trails, sparks, loose board and decal.

#include <vector>

#include "world/GameEntity.h"
#include "world/SFXdecal.h"

namespace MyPsVitaGame {

class Animation;
class Board;
class Particles;
class PlayerTrick;
class PlayerTrails;

class Player : public GameEntity {
public:
    enum PlayerStates {
        PLAYER_RUNNING = 0,
        PLAYER_JUMPON = 1,
        PLAYER_ROLLING = 2,
        PLAYER_PUSHING = 3,
        PLAYER_CHARGING = 4,
        PLAYER_RISE = 5,
        PLAYER_FALL = 6,
        PLAYER_GRINDING = 7,
        PLAYER_LAND = 8,
        PLAYER_LAND_SKETCHY = 9,
        PLAYER_LAND_SLOPPY = 10,
        PLAYER_BAIL = 11,
        PLAYER_SLAM_FALL = 12,
        PLAYER_SLAM_LAND = 13,
        PLAYER_FINISH = 14,
        PLAYER_BAIL_LAND = 15,
        PLAYER_SLAM_GRIND = 16,
        PLAYER_SLAM_ZING = 17,
        PLAYER_SLAM_BREAK = 18,
        PLAYER_FINISH_BAD = 19,
        PLAYER_STATE_COUNT = 20
    };

    static const float ACCELERATION_X;
    static const float DECELERATION_X;
    static const float INITIAL_POS_X;
    static const float INITIAL_POS_Y;
    static const float INITIAL_SPEED_X;
    static const float PLAYER_SPRITE_WIDTH;
    static const float PLAYER_SPRITE_HEIGHT;
    static const float MAX_JUMP_SPEED;
    static const float PLAYER_MAX_SPEED_Y;
    static const float PLAYER_MAX_SPEED_X;
    static const float PLAYER_TOP_SPEED_X;
    static const float PLAYER_MIN_SPEED_X;
    static const float GRINDING_ACCEL;
    static const float LANDING_THRESHOLD;

    Player();
    ~Player() override;

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    int onCollision(GameEntity* other) override;
    int posValid(int x, int y) override;
    int posValidTile(const Tile* tile, int solid) override;
    int posValidEntity(GameEntity* other, int x, int y) override;

    void resetPlayer();
    int getGameStarted() const { return m_gameStarted; }
    void setGameStarted(int started) { m_gameStarted = started; }
    int getIsDead() const { return m_isDead; }
    int getFinishedLevel() const { return m_finishedLevel; }
    void setFinishedLevel(int finished) { m_finishedLevel = finished; }
    int getCurrentState() const { return m_currentState; }
    float getPosX() const { return m_posX; }
    float getPosY() const { return m_posY; }
    float getPlayerSpeedX() const { return m_speedX; }
    float getPlayerSpeedY() const { return m_speedY; }
    int getColidedWith() const { return m_collidedWith; }
    void setColidedWith(int type) { m_collidedWith = type; }
    static const char* getStanceChars(int stance);

    void setPlayerState(PlayerStates state);
    void switchAnimation(unsigned id);
    void setABoost(float boost);
    void decelerate(float accel, float floor);
    void checkForTrick(float power);
    void launchTrick(float power, unsigned trickId);
    void checkForCrash();
    void spawnboard(float x, float y, float speedX, float jumpSpeed);
    void createTrailItem(int dy, unsigned type);
    void createParticle(int dx, int dy, int spread, int lift, unsigned type);
    void setFinish();
    void pushPlayerOutOfTile();

    // One handler per state, each in a file of its own.
    void playerRunning();
    void playerJumpon();
    void playerRolling();
    void playerPushing();
    void playerCharging();
    void playerRise();
    void playerFall();
    void playerGrinding();
    void playerLand();
    void playerLandSketchy();
    void playerLandSloppy();
    void playerBail();
    void playerSlamFall();
    void playerSlamLand();
    void playerFinish();
    void playerBailLand();
    void playerSlamGrind();
    void playerSlamZing();
    void playerSlamBreak();
    void playerFinishBad();

    int m_effectCount;
    int m_currentState;
    int m_previousState;
    Animation* m_pAnimation;
    PlayerTrick* m_pTrick;
    Board* m_pBoard;
    SFXdecal m_sfxDecal;
    int m_landingGrade;
    int m_detectedTrick;
    int m_lastTrick;
    int m_jumpPower;
    int m_currentStance;
    int m_lastGrindBlock;
    int m_spinReference;
    int m_footOffset;
    int m_collidedWith;
    int m_grindBonusEffectFrames;
    int m_gapBonusEffectFrames;
    int m_pickUpEffectFrames;
    int m_endCounter;
    int m_endDelay;
    int m_slamBounces;
    int m_grindWindow;
    int m_slamEventFrames;
    int m_burstTimer;
    float m_previousY;
    float m_cameraLookAhead;
    int m_crashed;
    int m_railContact;
    int m_wantsGrind;
    int m_onRail;
    int m_passingRail;
    int m_verticalProbe;
    int m_comboEndedFlag;
    int m_trickEndedFlag;
    int m_gameStarted;
    int m_leftShoulderHeld;
    int m_rightShoulderHeld;
    int m_grindFlipsStance;
    int m_finishedLevel;
    int m_comboCount;
    int m_distanceTravelled;
    unsigned m_animationId;
    unsigned m_previousAnimationId;
    std::vector<PlayerTrails*> m_trails;
    std::vector<Particles*> m_particles;
    // A push gives its boost once; cleared when a push starts and with the run.
    int m_pushBoostGiven;

private:
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The shared part of load and reset.
    void resetRunValues();
    void updateEffects();
    void deleteEffects();
    void deleteBoard();
    void renderEffects();
    void recordWorldUnderFeet();
    void updateLookAhead();
    void applyStance();
    void startPush();
    // Rolling off an edge: the fall with a sloppy grade.
    bool fallCheck(float threshold);
    // The first of six points 50 pixels apart below the feet that meets ground, or -1.
    int landingProbe() const;
    void chooseGrind();
    // Gives the end animation's wait and the run's end once the skater stopped.
    void endRule();
    bool inTumbleBlock() const;
};

}  // namespace MyPsVitaGame
