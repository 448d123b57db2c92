#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "foundation/messages/HomescreenDialogueBackgroundChangeParentMessage.h"
#include "foundation/messages/HomescreenPlayButtonClickedInTutorialMessage.h"
#include "foundation/messages/LastLevelCompletedMessage.h"
#include "map/hud/HUDMap.h"
#include "player/ListenerList.h"
#include "player/PlayerPrefInt.h"
#include "shell/startup/KScene.h"

class KReButton;

// The gift row's remote configuration ("LevelPlayRewardsConfig"): the candidate rewards, their
// weights index by index, and the number of won levels that fill the row.
struct HomescreenConfigData {
    std::vector<Reward> PotentialRewards;
    std::vector<int32_t> PotentialRewardsPercentage;
    int32_t LevelsNeededForReward = 0;

    // The shipped defaults: 30 minutes of infinite lives and four boosters, ten pins.
    static HomescreenConfigData Create();

    template <class F>
    void JsonFields(F& f) {
        f.field("PotentialRewards", PotentialRewards);
        f.field("PotentialRewardsPercentage", PotentialRewardsPercentage);
        f.field("LevelsNeededForReward", LevelsNeededForReward);
    }
};

// Asks a player who has played a while without a usable name for one.
class NameCheck {
public:
    // More than 10 passed levels and no valid name: the name entry popup, at once.
    static void CheckShowNamePopupUserJourney();
};

// The root of "HomescreenScene", the hub between levels: the play button for the next level, the
// row of reward pins that a won level fills, and on arrival the checks that queue the popups due
// now, in a fixed order.
class Homescreen : public KScene {
public:
    static constexpr const char* kSceneName = "HomescreenScene";
    // Registers "HomescreenScene" with the scene manager.
    static void Register();

    // The play button and its two captions.
    engine::Handle<engine::Button> PlayButton;
    engine::Handle<engine::Text> PlayButtonText;
    engine::Handle<engine::Text> AdditionalText;
    // The row that holds the reward pins and the gift.
    engine::Handle<engine::GameObject> RewardPinsParent;
    // A pin not yet reached and a pin reached.
    engine::SpritePtr RewardPinSpriteDefault;
    engine::SpritePtr RewardPinSpritePassed;
    // Template names of one pin and of the gift at the end of the row.
    std::string RewardPinTemplate = "Homescreen/RewardPin";
    std::string GiftTemplate = "Homescreen/Gift";
    // Where the home dialogue's background is moved.
    engine::Handle<engine::GameObject> dialogueBackgroundRoot;
    // The hard-level and master-level looks of the play button.
    engine::Handle<engine::GameObject> PlayButtonHardBackground;
    engine::Handle<engine::GameObject> PlayButtonMasterBackground;
    // The resource bar; its start gates the arrival checks.
    engine::Handle<HUDMap> hudMap;
    // The highest passed-level count a tutorial reward was given for.
    PlayerPrefVariables::PlayerPrefInt lastTutorialRewardLevelPref{"LastTutorialRewardLevelPref", 0};

    std::vector<engine::Handle<engine::GameObject>> _rewardPins;
    engine::Handle<engine::GameObject> _gift;
    int32_t _levelsNeededForReward = 10;
    std::vector<Reward> _potentialRewards;
    std::vector<int32_t> _potentialRewardsPercentage;
    // Home screens created in this process.
    static inline int32_t _numberOfTimesHomescreenIsOpened = 0;
    // Gold the player holds hidden until 10 levels are passed.
    static constexpr int32_t HiddenGoldAmount = 50;
    // The full vault was announced in this process.
    static inline bool goldVaultCompletedShown = false;
    engine::Handle<engine::Button> goldVaultButton;
    engine::Handle<engine::GameObject> goldVaultRoot;
    // The shooter-shop entry the shooter tutorial points at.
    engine::Handle<engine::GameObject> buyShootersShop;
    // The last level was completed: the master-level information shows once.
    static inline bool lastLevelCompleted = false;
    // The home screen or the map has finished its start in this process.
    static inline bool firstEnterInMap = false;
    // The player record has been loaded.
    static inline bool userDataLoaded = false;
    // The ranking-event button.
    engine::Handle<KReButton> ReButton;
    // Raised when the arrival checks have run.
    static inline ListenerList<> OnMapSceneStarted;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The start routine, run from the first frame: configuration, play button, pins, the wait on
    // the resource bar, the two groups of checks, the messages, then the pins of a won level.
    engine::Routine StartRoutine();

    void InitializePlayButton();
    void OnPlayButtonClicked();
    // The level start popup for a player with lives, else the more-lives popup with the level.
    void LoadLevel(int32_t level);

    // Reads "level_play_rewards_config_data" into the three gift fields; defaults when empty or
    // when it does not fit (HomescreenPins.cpp, with the pins).
    void ReadConfiguration();

    void PopulatePins();
    void ResetPins();
    // The pins after a won level, or the gift of a row already full (HomescreenPins.cpp).
    void UpdatePinsOnArrival();
    engine::Routine AnimateGiftAndGiveRewards();
    void GivePlayLevelRewards();
    void GiveActualPlayLevelRewards();
    void AdjustRewardsBasedOnPlayerLevel();

    // The checks of the first and of the second group, each in its order; the start routine
    // waits for an empty popup stack before each group.
    void RunFirstCheckGroup();
    void RunSecondCheckGroup();

    void CheckBoosterUnlocking();
    void CheckForGifts();
    void CheckGoldVaultPopup();
    void CheckRankingEventPopups();
    void CheckReOffer();
    void CheckTribes();
    void CheckShooters();
    void CheckPopupOpening();
    void CheckSpecialEvents();
    void CheckDeepLinkPopupsLegacy();

    // Bus handlers, subscribed on the first frame and left on destruction.
    void OnLastLevelCompleted(const CustomEventSystem::LastLevelCompletedMessage& message);
    void OnActivatePlayButtonTutorial(const CustomEventSystem::HomescreenActivatePlayButtonTutorialMessage& message);
    void OnPlayButtonClickedInTutorial(const CustomEventSystem::HomescreenPlayButtonClickedInTutorialMessage& message);
    void OnDialogueBackgroundChangeParent(const CustomEventSystem::HomescreenDialogueBackgroundChangeParentMessage& message);

    // Process-wide flags back to a fresh start.
    static void ResetForTests();

    // The gift's draw: the first reward whose running sum of weights is above `randomValue`
    // (in [0, 1]) times their total; the first reward when none is.
    static size_t PickRewardIndex(const std::vector<int32_t>& weights, float randomValue);

private:
    void SubscribeHandlers();
    void UnsubscribeHandlers();
    // The gift routine runs at most once per start.
    bool giftStarted_ = false;
};
