#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "liveops/KTCRewardItem.h"
#include "shell/popups/KPopup.h"

// The offer to continue a lost level: pay gold, watch a rewarded video, take the free continue of
// the early levels, buy gold, or decline (the marbles then run into the hole). A countdown
// declines by itself, and a short guard after opening swallows taps meant for the board.
class KPopupLevelRewind : public KPopup {
public:
    static constexpr const char* kTemplate = "PopupLevelRewind";
    static constexpr int32_t kCountdownSeconds = 15;
    // Above this level, and on any later continue, the offer is paid.
    static constexpr int32_t kFreeRewindLastLevel = 15;
    static constexpr int32_t kFirstLevelsVariantLast = 4;

    // From showing until the closing has finished; the level keeps running its paths meanwhile,
    // so a taken continue moves at once.
    static inline bool Opened = false;
    // Popups of this kind that caught a guarded tap since the level started.
    static inline int32_t accidentalClickCounter = 0;

    static void RegisterTemplate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnShow(const Parameters& params) override;
    // Declines.
    void Hide() override;
    // The end of every out-animation: the level is free again and the popup leaves.
    void ClosePopup();

    void PayForRewind();
    void AfterPurchase(bool connect, bool sync);
    void ShowAd();
    void GiveReward();
    void FreeRewind();
    void GiveBuyReward();
    void QuitContinue();
    void HideWithCheck(bool declined);
    void HandleRewind(const std::string& rewindType, int32_t coinsUsed);
    // Starts another tap-guard timer; it can only end the guard, never start it again.
    void EnableClicks();

    // The close button: the currency and ranking views first, then the decline.
    void CloseWithSecondViews();
    // The second views' close buttons decline at once.
    void CloseDirectly();

    // Gold is being taken and the backend has not answered yet.
    bool PurchasePending() const { return purchasePending_; }

    // True while taps are swallowed; the first swallowed tap of this popup is counted.
    bool TapGuarded();

    int32_t rewindPrice = 0;
    int32_t rewindPriceToShow = 0;
    int32_t countDownTimer = 0;
    std::optional<Reward> buyReward;
    bool _secondVersion = false;
    std::string _closeReason = "Normal";
    bool accidentalClickDetection = true;
    bool accidentalClickDetectedAllready = false;
    bool _currencyViewDisplayedAlready = false;
    // How long the tap guard lasts, in frame time.
    float fadeDuration = 0.5f;
    // The paid offer (not only the free button) is shown.
    bool paidOffer = false;
    bool firstLevelsVariant = false;

    engine::Handle<engine::Button> closeButton2, closeButtonCurrencyView, freeButton, payPopupButton, payPopupButton2,
        payButtonCurrencyView, watchAdButton, buyGoldButton, clickBlocker;
    engine::Handle<engine::Text> timerTxt, goldText, buttonGoldAmmount, buttonGoldAmmount2, payButtonCurrencyViewText,
        currencyLoseAmountText, description, textOrnament, payButtonText;
    engine::Handle<engine::GameObject> regularBckgrnd, extendedBckgrnd, rewindWithoutBooster, rewindWithBooster,
        descriptionSeasonalTicket, jewelObj, clashObj, crossImage, timerObj;
    engine::Handle<engine::CanvasGroup> defaultRoot, jewelRewindRoot, wholeRoot;
    engine::Handle<KTCRewardItem> rewardItem;
    engine::Handle<engine::Animator> animator;

private:
    int32_t Counter() const;
    // Coming up, or back from under another popup: a free continue bought in the shop is taken,
    // else the countdown rests until OnShow sets it and the video watcher runs.
    void BecomeActive();
    void ShowLayout(bool extended);
    void ShowBoosterLayout(bool withBooster);
    bool ShowRankingView(bool currencyViewShown);
    void Decline();
    void OpenShop();
    void ChooseBonus();
    void ShowDescription(int32_t level);
    void StartCountdown(int32_t seconds);
    void StopRoutines();
    engine::Routine Countdown();
    engine::Routine AdWatcher();
    engine::Routine FreeRewindNextFrame();
    // A button that first asks the guard.
    void Wire(const engine::Handle<engine::Button>& button, void (KPopupLevelRewind::*action)());

    std::vector<float> guardTimers_;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle adWatcher_;
    bool closing_ = false;
    bool closedPopup_ = false;
    bool shown_ = false;
    bool sawFirstEnable_ = false;
    bool freeRewindPending_ = false;
    bool rankingViewShown_ = false;
    // Gold is being taken by the backend; the countdown waits for the answer.
    bool purchasePending_ = false;
};
