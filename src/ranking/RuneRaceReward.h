#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Reward.h"
#include "liveops/KDailyPrizeData.h"
#include "shell/popups/IRewardPreviewable.h"

// The reward chest of the rune race's leaderboard: the chest of the player's place, which shows
// what the place pays and, once the results are in, is the button that claims it.
class RuneRaceReward : public engine::Component, public IRewardPreviewable {
public:
    // One template per group of places: 1st, 2nd, 3rd, 4th to 11th, 12th and below.
    static constexpr std::array<const char*, 5> TemplateNames = {"RuneRaceReward1", "RuneRaceReward2", "RuneRaceReward3",
                                                                 "RuneRaceReward4", "RuneRaceReward5"};
    static constexpr const char* ReadyTemplateName = "RuneRaceRewardReady";
    static constexpr const char* AnimatorName = "RuneRaceReward";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> rewardImage;
    engine::SpritePtr openedSprite;
    // What the chest shows again when a preview closes.
    engine::SpritePtr closedSprite;
    engine::Handle<engine::Button> previewButton;
    std::string rewardReadyTemplate = ReadyTemplateName;
    float fadeDelay = 0.5f;
    float claimBubbleDelay = 0.4f;
    std::vector<Reward> rewards;

    void Init(const std::vector<KDailyPrizeData::DPRewardItem>& positionRewards, std::function<void()> callback,
              bool isRewardReady);
    void SetOpened();
    // The "ready to claim" bubble Init made; none otherwise.
    engine::GameObject* ReadyBubble() const { return readyBubble_.get(); }

    engine::Transform* Point() override { return &transform(); }
    std::vector<Reward> Rewards() override { return rewards; }
    // While its contents show, the chest stands open.
    void PreviewOpen() override;
    void PreviewClose() override;

    // Reward items as the previews show them.
    static std::vector<Reward> ToRewards(const std::vector<KDailyPrizeData::DPRewardItem>& items);

    static void RegisterTemplates();

private:
    engine::Routine ReadyBubbleIn();
    engine::Handle<engine::GameObject> readyBubble_;
    std::function<void()> callback_;
};
