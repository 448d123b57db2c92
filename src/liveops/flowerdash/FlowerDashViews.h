#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "liveops/ui/InfoBubble.h"
#include "liveops/ui/TimerUI.h"
#include "player/PlayerPrefBool.h"
#include "shell/popups/PopupBase.h"

// One competitor's flower: it climbs its lane with its share of the maximum streak.
class FlowerDashFlower : public engine::Component {
public:
    // Layout units of a full lane.
    static constexpr float TopOfTheLane = 600;

    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Image> icon;
    // The stem from the lane's foot up to the flower; may be absent.
    engine::Handle<engine::RectTransform> stem;

    int32_t StreakScore = 0;
    float NormalizedProgress = 0;

    void Initialize(float normalizedProgress, int32_t scoreCount);
    void SetStreakScore(int32_t streakScore);
    void SetFlowerPositionGrowth(float normalizedProgress);
    void SetIcon(engine::SpritePtr sprite);

    // The flower's place within its lane.
    engine::Vector2 LanePosition() const;
};

// The seven lanes: six opponents around the player's lane in the middle.
class FlowerDashFlowersUI : public engine::Component {
public:
    static constexpr int32_t LaneCount = 7;
    static constexpr int32_t PlayerLane = 3;
    static constexpr const char* IconSeedFormat = "flower_dash_icon_{0}_{1}";

    std::vector<engine::Handle<FlowerDashFlower>> flowers;
    std::vector<engine::Handle<engine::RectTransform>> flowerSlots;
    std::vector<engine::SpritePtr> flowerIcons;

    void Initialize(std::vector<int32_t> botProgress, int32_t maxScore, int32_t configVersion);
    void InitializePlayerFlower(float normalizedProgress, int32_t currentScore);

    FlowerDashFlower* PlayerFlower() const;
    // The height share of a score: 0 for any score when the maximum is not positive.
    float Progress(int32_t score) const;
    // The icons in this player's fixed order for the version.
    static std::vector<engine::SpritePtr> ShuffledIcons(std::vector<engine::SpritePtr> icons, int32_t configVersion);

private:
    std::vector<int32_t> _botProgress;
    int32_t _maxScore = 0;
    int32_t _configVersion = 0;
};

// A lane's gift: its placing's picture and plate, and a bubble with the placing's rewards.
class FlowerDashRewardView : public engine::Component {
public:
    static constexpr float SecondsAfterRewardAnimationPlay = 0.5f;
    static constexpr const char* StartGiftAnimationTrigger = "StartGiftAnimation";
    static constexpr const char* ChangeNumberPlateTrigger = "ChangeNumberPlate";
    static constexpr const char* IdleState = "Gift_Idle";

    engine::Handle<engine::Animator> animator;
    engine::Handle<ClickRewardPreview> rewardPreview;
    engine::Handle<engine::Image> giftHighImage, giftLowImage;
    engine::SpritePtr gift1Sprite, gift2Sprite, gift3Sprite;
    engine::Handle<engine::GameObject> winPlate, losePlate;
    engine::Handle<engine::Text> number;
    engine::Handle<engine::LayoutElement> bubbleLayout;

    void SetData(const PlacingRewardsConfig& data);
    void SetBubbleLayout();
    void SetDataWithPlacementChanges(const PlacingRewardsConfig& data, int32_t previousPlacing);
    void SetDataWithoutPlacementChanges(const PlacingRewardsConfig& data);
    // The gift animation's events.
    void BetweenGiftAnimations();
    void DuringPlateAnimation();
    void AfterGiftAnimations();

    void ShowGift(int32_t placing);
    void ShowPlate(int32_t placing);
    const PlacingRewardsConfig& data() const { return _data; }
    bool changeAnimationPending() const { return changeRoutine_.IsRunning(); }

    void Awake() override;

private:
    engine::Routine StartChangeAnimation();
    engine::Routine Idle();

    PlacingRewardsConfig _data;
    engine::RoutineHandle changeRoutine_;
    engine::RoutineHandle idleRoutine_;
};

// The row of gifts under the lanes.
class FlowerDashRewardsUI : public engine::Component {
public:
    std::vector<engine::Handle<FlowerDashRewardView>> rewards;

    // Returns whether a placing changed since the previous showing (the gifts then replay it).
    bool SetData(const std::vector<PlacingRewardsConfig>& data, const std::vector<int32_t>& previousPlacings);
};

// The flower race's start: its countdown and an OK button.
class FlowerDashIntroPopup : public PopupBase {
public:
    static constexpr const char* TemplateName = "FlowerDashIntroPopup";

    engine::Handle<engine::Button> okButton;
    engine::Handle<TimerUI> timerUI;

    PopupType popupType() const override { return PopupType::FlowerDashIntroPopup; }
    void OnShow(const Parameters& params) override;
};

// The race: seven lanes with the flowers, the gifts by placing, the player's best streak as a
// silhouette; at the end the same popup shows the results.
class FlowerDashMainPopup : public PopupBase {
public:
    static constexpr const char* TemplateName = "FlowerDashMainPopup";
    static constexpr const char* InfoOpenState = "Info_PopOut";
    static constexpr const char* InfoCloseState = "Info_PopIn";

    enum class PopupState { Normal = 0, EndPopup = 1 };

    struct PopupData {
        int32_t currentScore = 0;
        int32_t bestScore = 0;
        int32_t maxScore = 0;
        engine::DateTime endDate;
        int32_t version = 0;
        std::vector<PlacingRewardsConfig> placingRewards;
        std::vector<int32_t> previousPlacings;
        std::shared_ptr<PlayerPrefVariables::PlayerPrefBool> silhouetteActive;
        std::vector<int32_t> botProgress;
        int32_t animationCountFrom = -1;
        int32_t animationCountTo = -1;
        std::function<void()> collectPlacingRewardsCallback;
        PopupState popupState = PopupState::Normal;
    };

    engine::Handle<FlowerDashRewardsUI> rewardsUI;
    engine::Handle<FlowerDashFlowersUI> flowersUI;
    engine::Handle<engine::Button> infoButton, playButton;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<FlowerDashFlower> silhouette;
    engine::Handle<engine::GameObject> silhouetteScorePlate;
    engine::Handle<engine::Animator> flowersUIAnimator;
    engine::Handle<engine::GameObject> blackScreen, catchUpSilhouette, plantGrowParticle, playerLaneParticle;
    engine::Handle<engine::Text> infoText, playText;
    engine::Handle<engine::Button> clickDetector;
    float preFlowerGrowDelay = 0.4f;
    float flowerGrowDuration = 1.0f;

    PopupType popupType() const override { return PopupType::FlowerDashMainPopup; }
    void OnShow(const Parameters& params) override;
    void Close() override;

    const PopupData& popupData() const { return _popupData; }
    InfoBubble* infoBubble() const { return _infoBubble.get(); }
    bool isGrowing() const { return growRoutine_.IsRunning(); }

private:
    void SetButtons();
    void SetOpponentFlowers();
    void SetPlayerFlower();
    void SetSilhouette();
    void SetEndState();
    engine::Routine Grow(float target);
    float Progress(int32_t score) const;
    bool SilhouetteFlag() const;
    void SetSilhouetteFlag(bool value) const;

    std::unique_ptr<InfoBubble> _infoBubble;
    PopupData _popupData;
    engine::RoutineHandle growRoutine_;
};

// The flower race's popup templates and animations.
struct FlowerDashTemplates {
    static constexpr const char* InfoBubbleController = "FlowerDashInfoBubble";
    static constexpr const char* GiftController = "FlowerDashGift";
    static void Register();
};
