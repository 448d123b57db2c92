#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "shell/popups/PopupBase.h"

// The reward popup: reveals what the player has just been given (by a purchase, a daily prize,
// a calendar box, a pass milestone). It grants nothing: the caller has granted already.
class PopupShopPurchase : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupShopPurchase";

    // The show call's parameters, in the order callers pass them: the rewards (a list of
    // `Reward`), the daily-gift flag, the hide-titles flag and the skin of skin items (text).
    // Only the rewards are required. A purchase of a shooter passes its `ShooterData` in place
    // of the list.
    struct PopupData {
        std::vector<Reward> rewards;
        bool dailyGift = false;
        bool hideTitles = false;
        std::string skinId;
        std::string shooterName;  // set for a bought shooter, which has no reward list

        Extensions::Parameters ToParameters() const;
        // None when the first parameter is neither a reward list nor a shooter.
        static std::optional<PopupData> From(const Parameters& params);
    };
    static Extensions::Parameters Params(std::vector<Reward> rewards, bool dailyGift = false, bool hideTitles = false,
                                         std::string skinId = {});

    // One-shot actions for the next hide: each runs once, in the order added, then the list is
    // cleared; an action added while they run waits for the next hide.
    static inline std::vector<std::function<void()>> OnHide;
    static void AddOnHide(std::function<void()> action) { OnHide.push_back(std::move(action)); }

    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> subtitle;
    engine::Handle<engine::GameObject> rewardsRoot;
    engine::Handle<engine::Button> claimButton;
    std::string rewardItemTemplate = "Utils/RewardItem";
    PopupData data;

    PopupType popupType() const override { return PopupType::PopupShopPurchase; }
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    void RunOnHide();
    bool hideRun_ = false;
};
