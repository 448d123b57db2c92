#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// The promotion of the maker's other game. Parameters: 0 the scene to load after closing (any
// value, its text), then, only with exactly three parameters, 1 true for a forced watch and 2 the
// reward action (std::function<void()>) run by the closing after the watch. The backup
// advertisement opens it so; the map opens it without parameters.
class KPopupCrosspromotion : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupCrosspromotion";
    static constexpr int32_t kWatchSeconds = 20;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> xbutton;
    int32_t _watchTime = kWatchSeconds;
    std::string _sceneToLoad;
    std::function<void()> _adCallBack;
    bool _shouldGiveReward = false;
    bool _unclosable = false;

    static void RegisterTemplate();
    // The backup advertisement: one frame later the popup over the others, watched for the
    // reward.
    static void ShowAsBackupAdvertisement(std::function<void()> afterWatchAction);

    void Awake() override;
    void OnShow(const Parameters& param) override;
    void ClosePopup();
    void Hide() override;

private:
    engine::Routine Countdown();
};

// The animated variant; nothing opens it yet.
class KPopupCrossPromoAnimation : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupCrossPromoAnimation";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> imageAnimator;

    static void RegisterTemplate();
    void Awake() override;
    void OnShow(const Parameters& param) override;
    void HideAnim();
    void Hide() override;
};

// The promotion's buttons: the promoted game's store page and this game's social page.
class KVisitKumbaButton : public engine::Component {
public:
    void VisitShop();
    void OpenLioraUrl();
    // The store address by the settings: the tracking link when tracking is on.
    static std::string ShopAddress();
};
