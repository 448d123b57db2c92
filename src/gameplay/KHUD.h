#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/KBallType.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelType.h"

#include "gameplay/Booster.h"
namespace CustomEventSystem {
struct RainbowRushShotMessage;
}  // namespace CustomEventSystem
struct ChakraShootHappenedMessage;
class RankingEventsHUD;
namespace engine {
class ParticleSystem;
}
struct ChakraBallStartGoingToShooterMessage;

// The heads-up display of a marble level and the one way points are awarded. The numbers (score
// shown, star fill, stars lit, the level clock, the goal text) are plain members that the view
// elements mirror; every view element is optional, so the numbers work without a view.
//
// The view is found by name under the HUD's object when it first runs (KHUDView builds it).
class ShooterCollectableHUD;

class KHUD : public MonoSingleton<KHUD> {
public:
    static constexpr int32_t BlueBoosterIndex = 1;
    static constexpr int32_t GreenBoosterIndex = 2;
    static constexpr int32_t RedBoosterIndex = 3;

    // The score the star fill follows.
    static int32_t currentScoreInProgress;
    // A first-use flag lets its booster be used once without owning one.
    static bool boosterBlueFirstUse;
    static bool boosterGreenFirstUse;
    static bool boosterRedFirstUse;

    // Clears the process-wide state (statics) for a fresh level in tests.
    static void ResetForTests();

    // ---- View -------------------------------------------------------------------------------
    engine::Handle<engine::Text> levelGoalText;
    engine::Handle<engine::Image> gameObjectiveImage;
    engine::SpritePtr dragonflyImage, vizozudImage, timerImage, destroyAllImage;
    engine::Handle<Booster> boosterRed, boosterGreen, boosterBlue;
    // The pre-level booster's button object (the level start hides and shows it).
    engine::Handle<engine::GameObject> PreLevelBooster;
    engine::Handle<engine::Button> CancelPreLevelBooster;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::GameObject> starRoot;
    engine::Handle<engine::Image> levelProgressBar;
    engine::Handle<engine::GameObject> star1, star2, star3;
    engine::Handle<engine::GameObject> chakraLocation;
    engine::Handle<engine::GameObject> HUDInGame;
    // The gem counter that collected gems fly to.
    engine::Handle<ShooterCollectableHUD> shooterCollectableHUD;
    engine::Handle<engine::Text> newScoreText1;
    engine::Handle<engine::GameObject> progressBar1;
    engine::Handle<engine::Image> progressBar1Image;
    engine::Handle<engine::Text> levelNumber1;
    engine::Handle<engine::Button> specEventHowToButton;
    engine::Handle<engine::Button> passLevelButton, failLevelButton;
    // The counter of the items a level brings to the arena or an ornament event.
    engine::Handle<RankingEventsHUD> rankingEventsHUD;
    // Played as each item lands on the counter.
    std::vector<engine::Handle<engine::ParticleSystem>> snowFlakeFX;

    // ---- Model ------------------------------------------------------------------------------
    // Value and maximum of the secondary time bar.
    float currentAmount = 0;
    float maxAmount = 0;
    int32_t tempStartScoreOnAdding = 0;
    int32_t tempDifferenceOfScoreOnAdding = 0;
    // Progress of the text count-up, 0 to 0.5.
    float tempTimeCounterForIncreasingScore = 0;
    // The level clock in seconds: time left, or time elapsed on untimed clear-all and dragonfly
    // levels.
    float tempTimeInLevel = 0;
    // The score in the text.
    int32_t tempScoreInLevel = 0;
    // Template of the floating score label.
    std::string ScoreLbl = "ScoreLabel";
    // Third star threshold.
    float maxScore = 0;
    std::string thunderBallTemplate = "ThunderBall";
    KBallType oldBallTypeForBoosters = KBallType::any;
    std::vector<engine::Handle<engine::GameObject>> _scoreLabels;
    // Pool size; grows by one whenever every label is in use.
    int32_t maxScoreLabels = 6;
    LevelData _currLevelData;
    bool _canSetPreLevelBoosterInteractable = true;
    std::array<int32_t, 3> freeBoosters{0, 0, 0};

    // The star fill shown (mirrored into levelProgressBar).
    float StarFill() const { return starFill_; }
    // Whether star k (1 to 3) is lit.
    bool StarLit(int32_t k) const { return k >= 1 && k <= 3 && starsLit_[static_cast<size_t>(k - 1)]; }
    // The goal counter or time text (mirrored into levelGoalText).
    const std::string& GoalText() const { return goalText_; }

    // ---- Points -----------------------------------------------------------------------------
    // Adds points to the level score and shows them. positionStays: the position is already in
    // the HUD's space; otherwise it is a world position.
    void IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel,
                      const std::string& additionalStringForLabel, engine::Color additionalTextColor,
                      const std::string& fromWhere, int32_t comboCounter, bool positionStays);
    // A normal burst with the current combo counter.
    void IncreseScoreTask(int32_t ballCount, engine::Vector3 position);
    // A burst by a special marble.
    void IncreseScoreSpecial(int32_t ballCount, engine::Vector3 position);
    // A burst by a booster.
    void IncreseScoreBooster(int32_t ballCount, engine::Vector3 position);
    // A label without touching the score.
    void CreateScoreLabel(int32_t points, engine::Vector3 positionOfScoreLabel,
                          const std::string& additionalStringForLabel, engine::Color additionalTextColor,
                          const std::string& fromWhere, int32_t comboCounter, bool positionStays);

    // ---- Clock and goal ---------------------------------------------------------------------
    void UpdateTimeInOfLevelInHud();
    // "mm:ss" above 600 s, "m:ss" from 0 to 600 s, "0" below 0.
    static std::string FloatSecondsToTimeFormat(float seconds);
    // Opens the time-is-up popup unless it was shown.
    void CheckIfTimedLevelEnded();
    // Star fill from a score and the three thresholds.
    static float StarFillFor(float score, const std::vector<int32_t>& thresholds, float maxScore);

    engine::Text* LevelGoalText() const { return levelGoalText.get(); }
    engine::GameObject* ChakraLocation() const { return chakraLocation.get(); }
    Booster* BoosterRed() const { return boosterRed.get(); }
    Booster* BoosterGreen() const { return boosterGreen.get(); }
    Booster* BoosterBlue() const { return boosterBlue.get(); }

    // ---- Boosters ---------------------------------------------------------------------------
    void BoosterButtonClicked(int32_t index);
    void ActivateBooster(int32_t index);
    void ActivatePreLevelBooser();
    void CancelBoosterButtonClicked();
    void BoosterCountersFix(int32_t index);
    void UpdateBoosterText(int32_t index);
    void RefreshBoosterImages(int32_t index);
    void RefreshBoosterImagesWithDelayedChange();
    void SetBoosterButtonsInteractable(bool on);
    // What the last call asked for, whichever buttons exist.
    bool boosterButtonsInteractable = false;
    void SetBoosterButtonInteractable(int32_t index, bool on);
    void BoosterFirstUse(int32_t index);
    Booster* GetBoosterFromIndex(int32_t index) const;
    static bool IsBoosterLevel(int32_t index);
    int32_t GeFreeBoostersNumber(int32_t index) const;
    // Pauses the level for `time` seconds of frame time.
    engine::Routine StopAllFor(float time);
    // Kept for the booster objects, which call it; it has nothing to do.
    void ActivateBoosterCancelButton(bool /*active*/) {}
    static bool IsUnlocked(int32_t index);
    // The first level on which the booster is unlocked.
    static int32_t UnlockLevel(int32_t index);
    bool IsUnlockedBoosterBlue() const { return IsUnlocked(BlueBoosterIndex); }
    bool IsUnlockedBoosterGreen() const { return IsUnlocked(GreenBoosterIndex); }
    bool IsUnlockedBoosterRed() const { return IsUnlocked(RedBoosterIndex); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    void OnAwake() override;

private:
    void BindView();
    void SetUpLevel();
    void SetUpBoosters();
    void LevelClock();
    void SetStarFill(float fill);
    void LightStar(int32_t k);
    void ShowScoreText(int32_t score);
    engine::GameObject* TakeLabel();
    // Keeps a floating label on the board's part of the screen, clear of the HUD's bands and of
    // the labels showing.
    void KeepLabelInView(engine::GameObject& label);
    engine::Routine ScoreTextCountUp();
    engine::Routine StarFillCountUp(int32_t step);
    engine::Routine LabelRoutine(std::string text, engine::Vector3 position, int32_t comboCounter,
                                 bool positionStays);
    engine::Routine DelayedBoosterRefresh();
    void ShowBoosterCount(int32_t index);
    void OnRainbowRushShot(const CustomEventSystem::RainbowRushShotMessage&);
    void OnChakraShootHappened(const ChakraShootHappenedMessage&);
    void OnChakraBallStartGoingToShooter(const ChakraBallStartGoingToShooterMessage&);

    float starFill_ = 0.25f;
    std::array<bool, 3> starsLit_{false, false, false};
    std::string goalText_;
    LevelType levelType_ = LevelType::NONE;
    engine::RoutineHandle scoreCountUp_;
    engine::RoutineHandle starCountUp_;
};
