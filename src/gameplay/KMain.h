#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/KBallType.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLinkedList.h"

class KBall;
class ShooterCollectableSpawnSystem;
class InGameCollectableSpawnSystem;
class KChain;
class KLevelPath;
class KLevelTimer;
class NearLossSlowDown;
class LevelStatsForQuest;

// The level controller of the level scene. Its process-wide statics (pause, game flow, power-up,
// rewind and the speed table) outlive the scene; the level set-up and the tests reset them.
//
// Marbles are referred to by plain pointers here and in the chains: they belong to the level
// scene, the pools only park them, and everything that points at them lives in that scene too.
class KMain : public MonoSingleton<KMain> {
public:
    enum class GameFlow : int32_t { STANDING = 0, FORWARD = 1, BACKWARD = 2, SLOW = 3, MINORSLOW = 4 };
    enum class PowerUpType : int32_t { NO = 0, REVERSE = 1, SLOW = 2, STOP = 3, PLUS5 = 4 };

    // Why the level stands still. Each writer owns one reason, so clearing one never lifts
    // another: the scene's per-frame "a popup is open" cannot end a booster's freeze early.
    enum class PauseReason : uint32_t {
        PopupsOpen = 1u << 0,      // the level scene, every rendered frame: any popup on the stack
        PopupOverLevel = 1u << 1,  // a popup shown over the level, until hidden
        RewindPopup = 1u << 2,     // the rewind offer, from showing until it starts closing
        Tutorial = 1u << 3,        // a tutorial step
        Freeze = 1u << 4,          // a timed stop of everything (thunderbolt, superstorm)
        Blast = 1u << 5,           // a booster blast, from impact until its effect ran
        Settings = 1u << 6,        // the settings popup inside a level
        Unnamed = 1u << 7,         // a writer that assigns a plain boolean
    };

    // The pause flag: set while any reason holds. Reads as a boolean; writers name their reason.
    // Assigning a boolean sets or clears only the unnamed reason, so even such a writer cannot
    // lift a pause that someone else owns.
    class PauseState {
    public:
        operator bool() const { return reasons_ != 0; }
        PauseState& operator=(bool on) {
            Set(PauseReason::Unnamed, on);
            return *this;
        }
        void Set(PauseReason reason, bool on);
        bool Holds(PauseReason reason) const { return (reasons_ & static_cast<uint32_t>(reason)) != 0; }
        // The level set-up and the home screen start from no pause at all.
        void Clear() { reasons_ = 0; }
        // A rewind ends the pauses the lost play may have left (the rewind offer, a freeze, a
        // blast, an unnamed one); a popup still shown keeps its own.
        void ClearForRewind();

    private:
        uint32_t reasons_ = 0;
    };

    // Process-wide state of the level.
    static PauseState isGamePaused;
    static GameFlow gameFlow;
    static PowerUpType powerUpActive;
    static bool isInRewindActive;
    static bool PopupTimeIsUpShown;
    static std::vector<bool> collisionHandled;
    static int32_t lastSpecialArenaItemsSet;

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

    // The speed table for a level whose "speedOfBallInPath" is `speedOfBallInPath` (0: defaults
    // of a level without its own speed). MinorSlowSpeed never changes.
    static void SetSpeedTable(int32_t speedOfBallInPath);

    // A marble's length in path points: its diameter over the point spacing, worked out once.
    static int32_t GetBallSizeInPath();
    static int32_t ballSizeInPath;

    static GameFlow GF() { return gameFlow; }
    // Setting FORWARD also ends the active power-up.
    static void GF(GameFlow flow);
    static bool rewindActive() { return isInRewindActive; }
    // Switching it on plays the rolling loop, off stops it.
    static void rewindActive(bool on);

    // Back to the values a process starts with.
    static void ResetForTests();

    // --- Set-up and the fixed step ------------------------------------------------------------
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Starts the level once the opening animation has ended; later calls change nothing.
    void InitStartGame();
    bool gameIsStarted = false;
    // No dragonfly has been seen in any level yet (the HUD introduces the first).
    bool firstEverDragonfly = false;
    // Makes the opening animation from startAnimationTemplate and gives it every path.
    void PlayStartAnimation();
    std::string startAnimationTemplate = "StartLevelAnimation";
    // The level's background picture.
    engine::Handle<engine::SpriteRenderer> GameBackground;

    KLevelTimer* TimerInstance();
    // Every marble of every chain of every path, path by path, from the first.
    std::vector<KBall*> GetAllBallsOnScreen() const;
    void DestroyAllBalls();
    // Leaves the level for the home screen.
    void IdiUMapu();
    bool CheckIsBallOnMap(KBall* ball);
    bool AllBallsAreInHole() const;
    void FixCombiningAfterBallInserting(KLevelPath& levelPath);

    // --- Speeds, game flow, speed-up mode, power-ups, rewind ----------------------------------
    int32_t GetForwardSpeed() const { return isInSpeedUpMode ? SpeedUpModeSpeed : ForwardSpeed; }
    bool IsInSpeedUpMode() const { return isInSpeedUpMode; }
    // Switching it on plays the rolling loop, off stops it.
    void IsInSpeedUpMode(bool on);

    void SetDefaultForwardMovement();
    void SetGameFlowByPowerUpActive();
    void SetSpeedByGameFlow();
    void CheckSpeedUp();
    bool SpeedUpModeCondition() const;
    float GetMaxPositionOfLastBallInPathPercentage() const;
    bool AreAllChainsSimpleMovement() const;

    void StartPowerUpChecking();
    void CheckPowerUps();
    void CreatePowerUp(const std::string& powerUpKey);
    void DeactivatePowerUp();

    // Gold price of the next rewind.
    int32_t AdjustedRewindPrice() const;
    // A paid or granted rewind after a loss.
    void HandleRewind(const std::string& rewindType, int32_t coinsUsed);

    // Draws of the power-up schedule and the power-up marbles.
    engine::Random random{0x6B4D61696E};

    // The running level's record, already balanced.
    KLevel currentLevel;
    // One per path, in file order.
    std::vector<engine::Handle<KLevelPath>> levelPaths;
    // The level's paths are made next to this object.
    engine::Handle<engine::GameObject> BackgroundRoot;

    // The colour-run weights of the feed: the longest run, and per run length L (row L-1) how
    // many sampled runs are exactly L and how many are longer.
    int32_t matrixLength = 0;
    std::vector<std::array<int32_t, 2>> randMatrix;
    std::shared_ptr<LevelStatsForQuest> stats;
    // Watches every path for a near loss; made by the set-up.
    std::shared_ptr<NearLossSlowDown> nearLossSlowDown;
    std::string RedAlertShadow = "RedAlertShadow";
    // The level clock on this object, fetched and reset on first use (TimerInstance).
    engine::Handle<KLevelTimer> timerInstance;

    float timeSinceLevelStarted = 0;
    float accumulator = 0;
    int32_t scoreInCurrentLevel = 0;

    // Pre-level boosters applied to this level.
    bool hasChakraChargePowerUp = false;
    bool hasMinesFieldPowerUp = false;
    bool hasRainbowRushPowerUpPowerUp = false;
    // Marble counts at which the feed turns a new marble into a mine.
    std::vector<int32_t> preDefinedMinesBall;
    bool mineInsertedInLvlOutsidePLB = false;

    int32_t ballsCreated = 0;
    int32_t dragonFlyLeftToCollect = 0;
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
    int32_t chakraUsedCounter = 0;
    // The chakra tutorial has been shown in this level.
    bool firstChakra = false;
    int32_t coinsUsedCounter = 0;
    int32_t boosterUsedCounter = 0;
    int32_t LuckyCharmsHit = 0;

    int32_t rewindCounter = 0;
    int32_t rewindCounterForPaidOnly = 0;
    int32_t rewindTestingStartPrice = 0;
    bool rewindAdWatchedForThisLevel = false;

    // Power-up key -> when it next appears, on the controller's level clock.
    std::map<std::string, float> powerUpTimes;
    std::map<std::string, float> tempPowerupsDict;
    float powerUpTimeLeft = 0;

    bool isInSpeedUpMode = false;
    int32_t SpeedUpModeSpeed = 0;
    bool IsStartSlowDownOn = false;

    int32_t specialArenaItemsInLevel() const { return specialArenaItemsInLevel_; }
    void specialArenaItemsInLevel(int32_t value) {
        specialArenaItemsInLevel_ = value;
        lastSpecialArenaItemsSet = value;
    }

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
    // The rune race's spawner object of a level that counts for it (none otherwise).
    engine::Handle<engine::GameObject> runeRaceSpawner;
    // The template of the rune race's rune description panel.
    std::string VizuvArOzudozLvlDescription = "RuneRace/LevelDescription";
    void StartRuneRace();
    // The collectables on the board; made at level start, absent before.
    std::shared_ptr<InGameCollectableSpawnSystem> inGameCollectableSpawnSystem;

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
    void ShowOnLevelStart();
    // The meter's start: full with a premium shooter, else the level's stored pre-fill, used once.
    void SendStartChakraFill();
    // A special level's banner of the star rewards, queued while a star is still to earn.
    void QueueSpecialLevelIntro();
    // The goal banner under the HUD: what the level asks and how much of it.
    void ShowGoalBanner();
    void RunPaths();
    void StepPath(KLevelPath& path, bool firstPass);
    void CheckEndOfPowerUpAndRewind();
    bool RewindHasEnded() const;
    void UpdateEverySec();
    void MoveFirstChainsForward(int32_t speed, bool stopOthers);
    float RandomBetween(float earliest, float latest);
    engine::Routine WaitForBallsToEnter();
    engine::Routine PlayRollingSound();
    // The paths that hold a chain, as a copy: a step may change the level's paths while it walks
    // them. Taken several times a step, so the usual few stay off the heap.
    class PathList {
    public:
        void push_back(KLevelPath* path) {
            if (heap_.empty() && size_ < kInline) {
                inline_[size_++] = path;
                return;
            }
            if (heap_.empty()) heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
            heap_.push_back(path);
            ++size_;
        }
        KLevelPath* const* begin() const { return heap_.empty() ? inline_.data() : heap_.data(); }
        KLevelPath* const* end() const { return begin() + size_; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        KLevelPath* operator[](size_t i) const { return begin()[i]; }

    private:
        static constexpr size_t kInline = 32;
        std::array<KLevelPath*, kInline> inline_{};
        std::vector<KLevelPath*> heap_;
        size_t size_ = 0;
    };
    PathList Paths() const;

    int32_t specialArenaItemsInLevel_ = 0;
    bool setUpDone_ = false;

    // combos, shooter-marble boosters, strike and curve-clear bonuses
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
