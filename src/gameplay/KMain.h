#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLinkedList.h"

class KBall;
class KChain;
class KLevelPath;
class KLevelTimer;
class LevelStatsForQuest;
class ShooterCollectableSpawnSystem;

// The level controller of the level scene. Its process-wide statics (pause, game flow, power-up,
// rewind and the speed table) outlive the scene; the level set-up and the tests reset them.
//
// Marbles are referred to by plain pointers here and in the chains: they belong to the level
// scene, the pools only park them, and everything that points at them lives in that scene too.
class KMain : public MonoSingleton<KMain> {
public:
    enum class GameFlow : int32_t { STANDING = 0, FORWARD = 1, BACKWARD = 2, SLOW = 3, MINORSLOW = 4 };
    enum class PowerUpType : int32_t { NO = 0, REVERSE = 1, SLOW = 2, STOP = 3, PLUS5 = 4 };

    // Process-wide state of the level.
    static bool isGamePaused;
    static GameFlow gameFlow;
    static PowerUpType powerUpActive;
    static bool isInRewindActive;
    static bool PopupTimeIsUpShown;
    static std::vector<bool> collisionHandled;

    // The speed table, in path points per fixed step (positive towards the hole).
    static int32_t ForwardSpeed;
    static int32_t BackwardSpeed;
    static int32_t SlowSpeed;
    static int32_t MinorSlowSpeed;
    static int32_t RewindSpeed;
    static int32_t BackwardAfterInsertSpeed;
    static int32_t BackwardAfterNoComboSpeed;
    static int32_t StartGameSpeed;
    static int32_t SpeedUpSpeed;
    static int32_t EndGameSpeed;
    static int32_t InsertBallIncreaseSpeed;
    static int32_t NoComboIncrease;
    static int32_t ComboBackwardDecreaseSpeed;
    static int32_t ComboBackwardMinSpeed;

    // A marble's length in path points: its diameter over the point spacing, worked out once.
    static int32_t GetBallSizeInPath();
    static int32_t ballSizeInPath;

    static GameFlow GF() { return gameFlow; }
    // Setting FORWARD also ends the active power-up.
    static void GF(GameFlow flow);
    static bool rewindActive() { return isInRewindActive; }
    static void rewindActive(bool on);

    // Back to the values a process starts with.
    static void ResetForTests();

    int32_t GetForwardSpeed() const { return isInSpeedUpMode ? SpeedUpModeSpeed : ForwardSpeed; }
    bool IsInSpeedUpMode() const { return isInSpeedUpMode; }
    void IsInSpeedUpMode(bool on) { isInSpeedUpMode = on; }

    // The running level's record, already balanced.
    KLevel currentLevel;
    // One per path, in file order.
    std::vector<engine::Handle<KLevelPath>> levelPaths;
    // The level's paths are made next to this object.
    engine::Handle<engine::GameObject> BackgroundRoot;

    // Pre-level boosters applied to this level.
    bool hasChakraChargePowerUp = false;
    bool hasMinesFieldPowerUp = false;
    bool hasRainbowRushPowerUpPowerUp = false;
    // Marble counts at which the feed turns a new marble into a mine.
    std::vector<int32_t> preDefinedMinesBall;

    int32_t ballsCreated = 0;
    int32_t dragonflyEntered = 0;
    int32_t stoneEntered = 0;
    int32_t gemEntered = 0;
    int32_t lavaEntered = 0;

    // The shot in flight and where it hit.
    KBall* shooterFlyingBall = nullptr;
    KLevelPath* collidedLevelPath = nullptr;
    std::shared_ptr<KChain> collidedBallsChain;
    std::shared_ptr<KLinkedListNode<std::shared_ptr<KChain>>> collidedBallsChainNode;
    std::shared_ptr<KLinkedListNode<KBall*>> collidedBallsNode;
    KBall* collidedBallWithTheOneFromShooter = nullptr;
    KBall* oppositeCollidedBall = nullptr;
    KBallType insertedBall = KBallType::any;

    int32_t comboCounter = 0;
    int32_t strikeCounter = 0;
    bool somethingDestroyedSB = false;

    // The level's score; the HUD adds to it.
    int32_t scoreInCurrentLevel = 0;
    // The colour-run weights of the feed: the longest run, and per run length L (row L-1) how
    // many sampled runs are exactly L and how many are longer.
    int32_t matrixLength = 0;
    std::vector<std::array<int32_t, 2>> randMatrix;

    // The active power-up ends when the level timer's unblocked clock passes this time.
    float powerUpTimeLeft = 0;
    int32_t rewindCounter = 0;
    engine::Handle<KLevelTimer> timerInstance;
    std::shared_ptr<LevelStatsForQuest> stats;

    // Every path's chains take their speeds from the game flow, once the first marbles entered.
    void SetSpeedByGameFlow();
    // Unless a rewind runs, the game flow follows the active power-up.
    void SetGameFlowByPowerUpActive();

    bool isInSpeedUpMode = false;
    int32_t SpeedUpModeSpeed = 0;
    bool IsStartSlowDownOn = false;

    // Marbles are made from this template under BallsRoot (the scene root when none).
    std::string ballTemplate = "Ball";
    engine::GameObject* BallsRoot = nullptr;

    // combos, shooter-marble boosters, strike and curve-clear bonuses
    // Names of the objects that dress the shooter's current marble.
    static const std::vector<std::string> MegaKumbaBallNames;
    bool _fireballTutorialHappened = false;
    // Booster dressings put on the shooter's marble in this level.
    std::vector<engine::Handle<engine::GameObject>> listOfCreatedBoosters;
    // Only on levels where shooter currency can drop.
    std::shared_ptr<ShooterCollectableSpawnSystem> shooterCollectableSpawnSystem;

    // The end of a shot's chain reaction: counts double and triple combos and lets a long
    // series arm the shooter's marble; the counter starts again.
    void SettleComboSeries();
    void HandleComboConunter();
    void CreateColorBomb();
    void DeactivateColorBomb();
    void CreateFireBall();
    void CreateChakraFireBall();
    // Removes every dressing but the named one from the shooter's current marble.
    void DestroyMegaKumbas(const std::string& newMegaKumbaName);
    // In-level boosters 1 to 4 dressing the shooter's current marble.
    void CreateLightningBall();
    void CreateTuhnder();
    void CreateBombBall();
    void CreateColorChanger();
    // The shockwave and colour-changer blasts at the flying marble.
    void Booster3anim(engine::GameObject* expl);
    void Booster4anim(engine::GameObject* expl, KBallType type);
    void IncrementStrikeBonus(engine::Vector3 position);
    // A shot marble fitted in: the series ends unless something bursts within 0.1 s.
    void CheckShouldResetStrikeBonus();
    void ResetStrikeCounter() { strikeCounter = 0; }
    // The won level pays 100 points every 1200 path points from the last burst to the hole,
    // then opens the level-complete popup.
    void StartCurveClearBonusCoroutine();
    // The quit popup that fits the level.
    void TryExitLevel();

private:
    // The shooter's current marble, or none.
    static KBall* ShooterCurrentBall();
    // A dressing made from `templateName` under the marble, named and placed.
    static engine::GameObject* Dress(KBall& ball, const std::string& templateName, const std::string& name,
                                     engine::Vector3 localPosition);
    // Detaches the blast and puts it where the flying marble is.
    void PlaceBlast(engine::GameObject* expl);
    engine::Routine StrikeResetRoutine();
    engine::Routine CurveClearBonusRoutine();
    engine::RoutineHandle curveClearRoutine;
};
