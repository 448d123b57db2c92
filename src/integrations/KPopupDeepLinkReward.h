#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "shell/popups/KPopup.h"

// The game's general "you received" popup. Parameters, by position:
//   0  std::vector<Reward>  the rewards shown (required)
//   1  bool                 grant each reward as it is shown (required)
//   2  std::string cause | PlayerGift
//   3  std::string title key | int > 0 hides the title | bool shows the additional content
//   4  std::function<void()> run once before the first grant
// Missing or mistyped required parameters throw, which the popup manager reports as a popup
// that failed to open.
class KPopupDeepLinkReward : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupDeepLinkReward";
    static constexpr const char* ItemTemplateName = "DeepLinkRewardItem";
    static constexpr const char* playerGift = "playerGift";
    // Where a creature reward's template lives, followed by "/" and type, subtype and stage names.
    static constexpr const char* BeastTemplatesPath = "Events/RazoRaviver/Prefabs/Beasts";

    engine::Handle<engine::Text> titleLocalization;
    engine::Handle<engine::Text> giftTitleLocalization;
    engine::Handle<engine::Text> giftSubTitleLocalization;
    engine::Handle<engine::GameObject> rewardRoot;
    engine::Handle<engine::GameObject> rewardRootFirstRow;
    engine::Handle<engine::GameObject> rewardRootSecondRow;
    engine::Handle<engine::GameObject> rewardObject;
    engine::Handle<engine::Button> claimButton;
    engine::Color regularColor = engine::Color::FromRGBA8(255, 214, 90, 150);
    engine::Color onlyLivesColor = engine::Color::FromRGBA8(255, 96, 120, 150);
    engine::Handle<engine::Image> backGlow;
    engine::Handle<engine::GameObject> WelcomeBackTitle;
    engine::Handle<engine::Animator> animator;
    bool onDisableHappened = false;
    std::string causeOfOpening;
    std::vector<Reward> rewardItems;
    engine::Handle<engine::GameObject> additionalContentPortrait;
    bool hasAdditionalContent = false;
    bool ShouldTitleBeHidden = false;
    engine::Handle<engine::GameObject> beastRewardRoot;
    std::string _titleLocalizationKey;
    int32_t _maxNumberOfItemsPerRow = 4;

    static void RegisterTemplate();

    void OnShow(const Parameters& param) override;
    void Hide() override;
    void OnEndAnimation() override {}
    void AfterHidden() override {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The claim button: the closing animation and the icons' way out.
    void Claim();
    void PlaySoundFile(const std::string& name);

    // The source a grant is made with, from the cause of opening.
    static std::string SourceFor(const std::string& cause);
    // Grants one reward with `source`. An amount of 0 or less grants nothing: it comes from
    // outside (links, the backend) and a negative grant would take from the player.
    static void ClaimReward(const Reward& reward, const std::string& source);
    // amount minutes in seconds, saturating instead of overflowing.
    static int32_t MinutesToSeconds(int32_t minutes);

private:
    void InstantiateItemIcon(const Reward& reward, engine::GameObject* row);
    engine::Routine Closing();
};
