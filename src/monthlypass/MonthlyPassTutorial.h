#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "monthlypass/MonthlyPassMessages.h"

namespace engine {
class GameObject;
}

namespace MonthlyPass::View {

// The pass's part of the tutorial popup: one hole and catcher per onboarding step.
class MonthlyPassTutorial : public engine::Component {
public:
    engine::Handle<engine::GameObject> bannerMask, firstRewardMask, questsTabMask;
    engine::Handle<engine::Button> bannerButton, firstRewardButton, questsTabButton;
    engine::UIEvent<> BannerClicked, FirstRewardClaimed, QuestsTabClicked;

    // The widget's objects under `parent` (a rect transform filling the popup), hidden.
    static MonthlyPassTutorial& Build(engine::GameObject& parent);

    // Each shows its step's hole and catcher at the position. A tap tells the event's
    // listeners registered by now and posts the step's messages.
    void ActivateBannerTutorial(engine::Vector3 bannerPosition);
    void ActivateFirstRewardTutorial(engine::Vector3 firstRewardPosition);
    void ActivateQuestsTabTutorial(engine::Vector3 questsTabPosition);

    void Awake() override;
};

}  // namespace MonthlyPass::View
