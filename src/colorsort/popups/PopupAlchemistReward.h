#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "shell/popups/PopupBase.h"

// The chest of the colour-sort event after its last level: the rewards are granted as it
// shows; the first tap opens the chest, the second claims and leads home.
class PopupAlchemistReward : public PopupBase {
public:
    static constexpr const char* kProduct = "alchemist";
    static void RegisterTemplate();

    engine::Handle<engine::Button> buttonGO;
    engine::Handle<engine::Text> buttonText;
    std::string rewrdTemplate;
    engine::Handle<engine::GameObject> rewardsRoot;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> chestAnimator;
    // The claim has run once.
    bool claim = false;
    std::vector<Reward> rewards;

    PopupType popupType() const override { return PopupType::PopupAlchemistReward; }
    void Awake() override;
    void Open() override;
    void OnShow(const Parameters& params) override;
    void SetButtonText(const std::string& key);

    void OpenChest();
    void Claim();

private:
    void SetTap(void (PopupAlchemistReward::*step)());
};
