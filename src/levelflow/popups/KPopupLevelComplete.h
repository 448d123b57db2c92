#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelType.h"
#include "player/ListenerList.h"
#include "shell/popups/KPopup.h"

class KBall;
class PiggyBar;
class PiggyFill;

// The popup of a won level, and the place where a won level is recorded: the life its start
// took comes back, the best score and the most stars are kept, a first pass is saved, and the
// rest of the game is told. Then its timeline plays the ending: score count-up, stars, vault and
// buttons, each step called by name from the "PopupLevelComplete" animations.
class KPopupLevelComplete : public KPopup {
public:
    // Raised with the current level's type at the end of OnShow.
    static inline ListenerList<LevelType> OnLevelComplete;

    // The popup's template, made in code.
    static void RegisterTemplate();
    // How Retry and Continue start a level when the game gives one (it checks that the level can
    // be played first); else the level scene is loaded for it directly.
    static inline std::function<void(int32_t)> startLevel;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override {}

    // Called by the popup's timeline.
    void StartScoreAnimation();
    void CheckForFirstStarAnimation(int32_t starScored);
    void CheckForSecondStarAnimation(int32_t starScored);
    void CheckForThirdStarAnimation(int32_t starScored);
    void ShowGoldVault();
    void afterShowGoldVault();
    void ShowButtons();
    // Every marble gone already: the ground balls burst and the popup comes in.
    void DoDestroyAllEnding();

    void SaveScore();
    // From tempScore, the level's final score.
    void CalculateOldAndNewStars();
    // The coins this play adds to the gold vault, into newGoldVault.
    void AddCoinsToVault();
    // Stars towards the running total and its potion gift.
    void AddStarsCollected(int32_t stars);
    // The map's one-time flags of a first pass.
    void SetFlagsAfterCompletingLevelForFirstTime();
    // Whether the map asks for a rating after this first pass (phones only). With nothing stored
    // and the prompt's level behind, it starts the waiting period now.
    static bool IsRatePopupDue();
    // Retry: the level again with a life left, else the home screen.
    void RetryLevel();
    // Continue: the home screen; until it exists, the next level.
    void Continue();
    void ClosePopup();

    int32_t tempScore = 0;
    int32_t starsCollected = 0;
    int32_t oldstars = 0;
    int32_t newstars = 0;
    int32_t previousScore = 0;
    bool passedForFirstTime = false;
    int32_t currentLevel = 0;
    bool highScoreShown = false;
    int32_t newGoldVault = 0;
    int32_t OldGoldVault = 0;
    bool delayCuzVizuvArOzudoz = false;
    bool wereOrnamentsActive = false;
    // Star numbers of a special level whose rewards are due.
    std::vector<int32_t> specialRewards;

    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Button> retryPopupButton;
    engine::Handle<engine::Text> levelName;
    engine::Handle<engine::Text> scoreComplete;
    engine::Handle<engine::Text> newGoldVaultAmmount;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> highScore;

    // ---- The ending and what the timeline shows (KPopupLevelCompletePresentation.cpp) ----
    // A timed level's marbles burst one by one, then the ground balls.
    void DoTimeLevelEnding();
    // The marbles are dragged into the first path's hole, then the ground balls.
    void DoDragonFlyEnding();
    // The boss level's marbles burst in random order, then the ground balls.
    void DoVizozudEnding();
    // The jewel count of a jewel carnival (and its doubling), or the rune race's result.
    void ShowJewelCarnivalScore();
    void UpdateGoldVaultProgressBar();
    void UpdateGoldVaultFull();

    // The ground-ball burst, one per path; its "GroundBallsExplode" clip times the popup's entry.
    std::string groundBalls = "GroundBalls";
    engine::Handle<engine::Text> jewelCarnivalScoreText;
    engine::Handle<engine::GameObject> jewelCarnivalScoreX2;
    // The doubling count-up's shape on 0..1.
    engine::AnimationCurve jewelCarnivalScoreX2Curve;
    engine::Handle<engine::GameObject> jewelCarnivalScoreX2Effect;
    float jewelCarnivalScoreX2EffectDelay = 0.3f;
    engine::Handle<engine::GameObject> vizuvArOzudozRootNew;
    engine::Handle<engine::GameObject> jewelRoot;
    engine::Handle<PiggyBar> piggyBar;
    engine::Handle<PiggyFill> piggyFill;

    // How long the ground balls burst before the popup comes in.
    static constexpr float kGroundBallsExplodeSeconds = 0.5f;
    // The count-up's step, in seconds and as a share of the score.
    static constexpr float kScoreStepSeconds = 0.05f;

private:
    // The ranking event counts the level.
    void UpdateRankingEvent(int32_t level, int32_t items);
    // The level's records to the event pipeline and the analytics hub.
    void LogLevelPlayed(int32_t level, int32_t items);
    engine::Routine ScoreCountUp();
    engine::Routine MainAnimationWait(float seconds);
    engine::Routine ButtonRoutine();
    void StarCheck(int32_t starScored, const char* sound, const char* state);
    void PlayState(const std::string& state);
    void StartEnding(LevelType type);
    // The endings' parts: each burst or drag ends in the ground-ball burst.
    void GroundBallBurst();
    engine::Routine BurstOneByOne(float step, bool randomOrder);
    engine::Routine DragIntoHole();
    engine::Routine JewelDoubling(int32_t jewels);
    engine::Routine WaitForRuneRaceView();
    void PaySpecialLevelRewards();

    engine::RoutineHandle scoreRoutine_;
    // first, first + 1, ..., last.
    static std::vector<int32_t> StarNumbers(int32_t first, int32_t last);
    // Stars a score reaches: the thresholds in order, stopping at the first one missed.
    static int32_t StarsFor(int32_t score, const std::vector<int32_t>& thresholds);
};
