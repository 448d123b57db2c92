/*
 * Declares a row that is filled from a ViewData and afterwards updates itself from bus messages,
 * so a claim or premium activation needs no call from its owner.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/Subscription.h"
#include "monthlypass/MonthlyPassRewardView.h"

namespace MonthlyPass::View {

// One row of the track: the milestone's number, its free and its premium cell.
class MonthlyPassMilestoneView : public engine::Component {
public:
    // PremiumActivated is also held in each cell's data; IsClaimable() reads both, so they have to
    // agree.
    struct ViewData {
        int32_t MilestoneNumber = 0;
        MonthlyPassRewardView::ViewData Regular;
        MonthlyPassRewardView::ViewData Premium;
        bool PremiumActivated = false;
        bool OnboardingFlowInProgress = false;
    };

    static constexpr float Height = 150;

    // Filled by Create() and checked before use, since the objects behind them may be gone.
    engine::Handle<MonthlyPassRewardView> normalRewardView, premiumRewardView;
    engine::Handle<engine::Text> numberText;
    engine::Handle<engine::GameObject> claimedIcon;

    static MonthlyPassMilestoneView* Create(engine::GameObject& parent, int32_t number);

    void Initialize(ViewData data);
    const ViewData& Data() const { return _data; }
    void UpdateUI();
    bool IsClaimable() const;
    bool IsClaimed() const;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void OpenFirstRewardTutorial();

    ViewData _data;
    // Not cleared on disabling, so enabling again does not subscribe twice.
    bool _subscribed = false;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
};

}  // namespace MonthlyPass::View
