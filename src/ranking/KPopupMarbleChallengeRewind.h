#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

class HalloweenGhostsFade;

// The continue offer after a lost marble-challenge level. Declining walks the player through
// what the loss costs: view 1 (the offer), view 2 (the run's progress is lost) when the run has
// won levels, view 3 (the shooter currency is lost) when some was collected, then the loss. Each
// view offers the gold continue again at the same price; view 1 also a video.
class KPopupMarbleChallengeRewind : public KPopup {
public:
    static constexpr const char* kPopupName = "PopupMarbleChallengeRewind";
    // The buttons wait this long before they fade in.
    static constexpr float kButtonsDelay = 1.25f;

    static void RegisterTemplate();
    // The run's levels won so far, wherever the level's start put their scores.
    static int32_t RunLevelsCompleted();

    // True while an offer is open.
    static inline bool Opened = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The view number (1, 2 or 3); 1 when missing.
    void OnShow(const Parameters& params) override;
    // The end of the closing animation.
    void Hide() override;

    void Decline();
    void PayForRewind();
    void AfterPurchase(bool connect, bool sync);
    void ShowAd();
    void GiveAdReward();
    void HideWithCheck(bool declined);

    engine::Handle<engine::Button> rewindButton, watchAdButton;
    int32_t rewindPrice = 0;
    int32_t rewindPopupNumber = 1;
    engine::Handle<engine::GameObject> firstRewindPopup, secondRewindPopup, currencyRoot;
    engine::Handle<engine::Text> firstRewindDescription, rewindAmount, rewindPriceText, currencyLoseAmountText;
    engine::Handle<engine::GameObject> fakeDiscount;
    engine::Handle<engine::GameObject> title, halloween, halloweenFirst, halloweenSecond;
    engine::Handle<HalloweenGhostsFade> ghostsFader;
    bool openNextRewind = false;
    int32_t _viewToShowNext = 0;
    bool accidentalClickDetection = true;
    bool accidentalClickDetectedAllready = false;
    engine::Handle<engine::CanvasGroup> fadeCanvasGroup, wholeRoot;
    float fadeDuration = 0.35f;
    engine::Handle<engine::Animator> animator;

    // Gold is with the backend and no answer has come yet.
    bool PurchasePending() const { return purchasePending_; }

private:
    // A button's click: ignored (and the first one counted) while the buttons fade in.
    void Wire(const engine::Handle<engine::Button>& button, void (KPopupMarbleChallengeRewind::*action)());
    bool ClickGuarded();
    void ShowView(int32_t view);
    void OpenShop();
    void Continue(const std::string& type, int32_t coinsUsed);
    engine::Routine FadeInButtons();
    engine::Routine AdWatcher();
    engine::Routine FreeRewindNextFrame();

    engine::RoutineHandle adWatcher_;
    bool shown_ = false;
    bool sawFirstEnable_ = false;
    bool closing_ = false;
    bool hidden_ = false;
    bool purchasePending_ = false;
};
