#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/Reward.h"
#include "shell/popups/PopupBase.h"

// The Secret Santa gift: collecting it starts the reveal (the owl stops, the card fades, the
// glow and the reward rows come up), after which the close button appears.
class PopupSecretSantaGift : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupSecretSantaGift";

    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Button> giftCloseButton;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> owlAnimator;
    engine::Handle<engine::GameObject> rewardsRoot;
    std::string rewardItemTemplate = "KTCRewardItem";

    PopupType popupType() const override { return PopupType::PopupSecretSantaGift; }
    void Open() override {}
    void OnShow(const Parameters& params) override;
    // The popup leaves through the manager's top popup.
    void Hide() override;
    void Collect();
    void CloseButton();

    static void RegisterTemplate();

private:
    engine::Routine Reveal(std::vector<Reward> rewards);
    engine::Routine Closing();
    bool collected_ = false;
};
