#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Reward.h"
#include "shell/popups/PopupBase.h"

// The birthday gift: its reward rows, the collect button, and the festive corner flags.
class PopupBirthdayGift : public PopupBase {
public:
    // The flags shrink to this share of their size once the popup is placed.
    static constexpr float kCornerFlagScale = 0.7f;

    engine::Handle<engine::GameObject> rewardsRoot;
    engine::Handle<engine::Button> collectButton;
    std::vector<engine::Handle<engine::RectTransform>> cornerFlags;
    std::string rewardItemTemplate = "KTCRewardItem";
    // The flags' size before the popup scales them; the first flag's own size once shown.
    engine::Vector2 cornerFlagSize{568, 284};
    float aspect = 1;

    PopupType popupType() const override { return PopupType::PopupBirthdayGift; }
    void OnShow(const Parameters& params) override;
    void CollectButton();

    static void RegisterTemplate();

protected:
    // The rewards of the stored gift this popup offers; none when none is stored.
    virtual std::vector<Reward> StoredRewards() const;
    // Collects the stored gift; false when none is stored.
    virtual bool CollectStored();
    // Builds the popup's template with its own look.
    template <class Popup>
    static void RegisterLook(const char* name, const char* titleKey, const char* textKey, engine::Color panel,
                             engine::Color flag);
};

// The women's day gift: the birthday popup offering the other gift.
class PopupWomensDayGift : public PopupBirthdayGift {
public:
    PopupType popupType() const override { return PopupType::PopupWomensDayGift; }
    static void RegisterTemplate();

protected:
    std::vector<Reward> StoredRewards() const override;
    bool CollectStored() override;
};
