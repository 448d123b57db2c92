/*
 * Offers the player a continue, for gold, for a video or for free, and turns the answer into a
 * rewind or a decline. OnShow picks the bonus, price and button set and starts two routines, a
 * countdown that declines by itself and a watcher that reveals the video button. The pay, video,
 * free and decline paths meet in HideWithCheck, which releases the pause, stops the routines and
 * plays a closing animation; ClosePopup then removes the popup. closing_ marks an answered offer
 * and purchasePending_ a payment still waiting for its reply, and taps and routines test them
 * before acting.
 */
#include "levelflow/popups/KPopupLevelRewind.h"

#include <algorithm>

#include "analytics/EvCurrencyChange.h"
#include "analytics/EvRewindUsed.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/ABTestingController.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/messages/LevelRewindOfferShownMessage.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/ContextualType.h"
#include "shop/KShopController.h"
#include "shop/ShopManager.h"
#include "shop/offers/RewindOffer.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

void PlaySound(const char* clip) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}

// For components the owning game object is switched, so a label or button disappears as a whole.
// Handles to game objects take the plain overload above, which wins over the template.
template <class T>
void SetActive(const engine::Handle<T>& component, bool on) {
    if (auto* c = component.get()) c->gameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* l = label.get()) l->SetText(text);
}

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

void LogRewindUsed(int32_t level, const std::string& currency, const std::string& source) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvRewindUsed(level, pipeline->GetGroupId("", -1), 0, currency, source));
}

void CloseLoading() {
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
}

// The HUD's booster button of a booster reward kind.
int32_t BoosterButtonFor(int32_t rewardType) {
    if (rewardType == static_cast<int32_t>(RewardType::shockwave)) return KHUD::RedBoosterIndex;
    if (rewardType == static_cast<int32_t>(RewardType::thunderbolt)) return KHUD::GreenBoosterIndex;
    // superstorm ends up here, but so would a kind that is no booster at all. Callers therefore
    // test IsBoosterReward before they use the result.
    return KHUD::BlueBoosterIndex;
}

bool IsBoosterReward(RewardType type) {
    return type == RewardType::superstorm || type == RewardType::thunderbolt || type == RewardType::shockwave;
}

int32_t JewelsInLevel() {
    const KMain* main = KMain::Instance();
    return main ? main->specialArenaItemsInLevel() : 0;
}

int32_t CurrencyCollected() {
    const KMain* main = KMain::Instance();
    return main && main->shooterCollectableSpawnSystem ? main->shooterCollectableSpawnSystem->CollectedThisLevel() : 0;
}

}  // namespace

// ---- Life of the popup ------------------------------------------------------------------------

void KPopupLevelRewind::Awake() {
    // HideWithCheck only starts a closing animation; the removal comes with this event. Without an
    // animator HideWithCheck calls ClosePopup itself.
    engine::AnimationEvents::Register(*this, "ClosePopup", std::function<void()>([this] { ClosePopup(); }));
}

void KPopupLevelRewind::OnEnable() {
    // The first enable belongs to the opening (OnShow does its work); later ones are the popup
    // coming back from under another one, the shop for instance.
    if (!sawFirstEnable_) {
        sawFirstEnable_ = true;
        return;
    }
    if (shown_ && !closing_) BecomeActive();
}

void KPopupLevelRewind::OnDisable() {}

// Runs at the opening and again on a return from under another popup. The countdown is started
// with 0, which hides the timer and ends without declining, so a player coming back from the shop
// is under no time limit. At the opening OnShow replaces it with the real countdown afterwards.
void KPopupLevelRewind::BecomeActive() {
    StopRoutines();
    if (KDebug::isTestModeActive) {
        if (auto* a = animator.get()) a->SetEnabled(false);
        if (auto* g = defaultRoot.get()) g->SetAlpha(0);
        if (auto* g = jewelRewindRoot.get()) g->SetAlpha(1);
        return;
    }
    if (RewindOffer::IsFreeRewindReady) {
        // Cleared before use, so one granted free rewind answers one offer and the next opening is
        // a normal one.
        RewindOffer::IsFreeRewindReady = false;
        if (auto* g = wholeRoot.get()) g->SetAlpha(0);
        freeRewindPending_ = true;
        StartCoroutine(FreeRewindNextFrame());
        return;
    }
    countDownTimer = 0;
    StartCountdown(0);
    adWatcher_ = StartCoroutine(AdWatcher());
}

void KPopupLevelRewind::Update() {
    const float dt = engine::Time::deltaTime();
    for (float& elapsed : guardTimers_) {
        // The first timer to reach fadeDuration lifts the guard for all. With a fadeDuration of
        // 0.5, timers at 0.4 and 0.1 and a frame of 0.1, the older one ends it although the newer
        // stands at 0.2. The list is then emptied, so no leftover timer can cut a later guard
        // short.
        elapsed += dt;
        if (elapsed >= fadeDuration) accidentalClickDetection = false;
    }
    if (!accidentalClickDetection) guardTimers_.clear();
    // Read anew each frame, so the label follows gold bought in the shop while the offer is open.
    SetText(goldText, std::to_string(KPlayer::GetPlayerGold(true)));
}

int32_t KPopupLevelRewind::Counter() const {
    const KMain* main = KMain::Instance();
    return main ? main->rewindCounter : 0;
}

// ---- Building the offer -----------------------------------------------------------------------

void KPopupLevelRewind::OnShow(const Parameters&) {
    sawFirstEnable_ = true;
    shown_ = true;
    // Called before the offer is built. What it starts is provisional: the countdown and, for a
    // paid offer, the ad watcher are started again below, once the values they read are settled.
    BecomeActive();
    KMain* main = KMain::Instance();
    KHUD* hud = KHUD::Instance();
    const int32_t level = KMetaData::CurrentLevel();
    const bool arena = KArenaData::arenaPlaying;
    const int32_t c = Counter();

    // 1. Taps meant for the board right before the offer came up must not buy or decline.
    SetActive(clickBlocker, true);
    if (auto* b = clickBlocker.get())
        b->onClick.AddListener([self = handle<KPopupLevelRewind>()] {
            if (KPopupLevelRewind* p = self.get()) p->TapGuarded();
        });
    accidentalClickDetection = true;
    accidentalClickDetectedAllready = false;
    // Exactly one timer at zero, whatever an earlier showing left behind, so the guard lasts the
    // full fadeDuration.
    guardTimers_.assign(1, 0.f);

    // 2.
    ShowBoosterLayout(false);
    KMain::GF(KMain::GameFlow::FORWARD);
    PlaySound("ohNoEndLevel");
    if (auto* g = defaultRoot.get()) g->SetAlpha(KDebug::isTestModeActive ? 0.f : 1.f);
    if (auto* g = jewelRewindRoot.get()) g->SetAlpha(1);
    Opened = true;

    // 3., 4.
    ChooseBonus();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelRewindOfferShownMessage{c});

    // 5. The first levels of the variant continue for nothing and carry no bonus.
    firstLevelsVariant = ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll) && level >= 1 &&
                         level <= kFirstLevelsVariantLast && !arena;
    if (firstLevelsVariant) buyReward.reset();

    // 6.
    if (buyReward) {
        if (auto* row = rewardItem.get()) row->SetRewardItemData(*buyReward);
        ShowBoosterLayout(true);
    }

    // 7.
    rewindPrice = rewindPriceToShow = firstLevelsVariant ? 0 : (main ? main->AdjustedRewindPrice() : 0);
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, true);

    // 8.
    Wire(closeButton, &KPopupLevelRewind::CloseWithSecondViews);
    Wire(closeButton2, &KPopupLevelRewind::CloseDirectly);
    Wire(closeButtonCurrencyView, &KPopupLevelRewind::CloseDirectly);

    // 9.
    const int32_t fails = KLevelBalanceSystem::GetLevelFailCount(level);
    engine::Log::Info("PopupLevelRewind: " + std::to_string(level) + "_" + std::to_string(c) + "_" +
                      std::to_string(fails));

    // 10. The free early continue is a first continue on an early level never failed before.
    paidOffer = level > kFreeRewindLastLevel || c > 0 || fails > 0 || arena;
    SetActive(freeButton, !paidOffer);
    SetActive(payPopupButton, paidOffer);
    SetActive(crossImage, false);
    SetActive(watchAdButton, false);
    ShowLayout(false);
    if (paidOffer) {
        Wire(watchAdButton, &KPopupLevelRewind::ShowAd);
        if (PlatformInfo::GetPlatform() == PlatformInfo::Platform::Web) ShowLayout(true);
        for (const auto* button : {&payPopupButton, &payPopupButton2, &payButtonCurrencyView})
            Wire(*button, &KPopupLevelRewind::PayForRewind);
        const std::string price = std::to_string(rewindPriceToShow);
        SetText(buttonGoldAmmount, price);
        SetText(buttonGoldAmmount2, price);
        SetText(payButtonCurrencyViewText, price);
        SetText(payButtonText, KLocalization::Get("rewind_continue"));
        if (firstLevelsVariant) {
            // The pay buttons take the free continue instead of charging nothing through the
            // backend.
            for (const auto* button : {&payPopupButton, &payPopupButton2, &payButtonCurrencyView}) {
                // Wire adds a listener and does not replace one. Without this removal a tap would
                // still reach PayForRewind first and send a purchase of 0 gold.
                if (auto* b = button->get()) b->onClick.RemoveAllListeners();
                Wire(*button, &KPopupLevelRewind::FreeRewind);
            }
            SetText(payButtonText, KLocalization::Get("free"));
            SetActive(buttonGoldAmmount, false);
            SetActive(crossImage, true);
        }
        // Stopping the old watcher keeps a single one running, and the new one starts with
        // paidOffer and buyReward already decided for this showing.
        StopCoroutine(adWatcher_);
        adWatcher_ = StartCoroutine(AdWatcher());
    } else {
        Wire(freeButton, &KPopupLevelRewind::FreeRewind);
    }

    // 11.
    Wire(buyGoldButton, &KPopupLevelRewind::OpenShop);

    // 12.
    ShowDescription(level);

    // 13.
    if (hud) hud->SetBoosterButtonsInteractable(false);
    StartCountdown(kCountdownSeconds);

    // 14.
    int32_t jewels = JewelsInLevel();
    // An active double booster counts each jewel twice: 7 jewels in the level show as "-14". Only
    // the label is affected; ShowRankingView asks JewelsInLevel again for its own decision.
    const auto& event = KPlayer::RankingEvent;
    if (event && event->Type == KReType::JewelCarnival && event->reJcDoubleBoosterCore.IsActive()) jewels *= 2;
    SetText(textOrnament, "-" + std::to_string(jewels));
}

// Picks at most one bonus, none in the arena. Lives come first: on a first continue with no lives
// left the booster rules are not even looked at. Otherwise a booster needs a high enough counter,
// a valid kind and an unlocked button; with a starting value of 2, counters 0 and 1 give nothing
// and 2 gives the booster. The result also steers the ad, since AdWatcher keeps the video button
// hidden while a bonus is set.
void KPopupLevelRewind::ChooseBonus() {
    buyReward.reset();
    if (KArenaData::arenaPlaying) return;
    const int32_t c = Counter();
    if (c == 0 && KPlayer::lives <= 0 && KGameSettings::rewindRewardLivesActive) {
        buyReward = Reward(RewardType::infinity_lives, KGameSettings::rewindRewardLivesAmount);
        return;
    }
    const int32_t type = KGameSettings::rewindRewardBoosterType;
    if (KGameSettings::rewindRewardBoosterActive && c >= KGameSettings::rewindRewardBoosterStartingAt &&
        IsBoosterReward(static_cast<RewardType>(type)) && KHUD::IsUnlocked(BoosterButtonFor(type)))
        buyReward = Reward(static_cast<RewardType>(type), KGameSettings::rewindRewardBoosterAmount);
}

void KPopupLevelRewind::ShowDescription(int32_t level) {
    auto* service = LiveOpsService::Instance();
    const SeasonalTicket* ticket = service ? service->seasonalTicket.get() : nullptr;
    // The order of the tests matters: service and ticket are checked for null before the ticket is
    // asked anything. A level that already has progress on the ticket counts as plain too.
    const bool plain = KArenaData::arenaPlaying || !service || !ticket || !ticket->CanPlayerProgress() ||
                       ticket->HasProgressFor(level);
    if (plain) {
        SetActive(descriptionSeasonalTicket, false);
        SetActive(description, true);
        SetText(description, KLocalization::Get("rewind_description"));
    } else {
        SetActive(description, false);
    }
}

void KPopupLevelRewind::ShowLayout(bool extended) {
    SetActive(regularBckgrnd, !extended);
    SetActive(extendedBckgrnd, extended);
}

void KPopupLevelRewind::ShowBoosterLayout(bool withBooster) {
    SetActive(rewindWithoutBooster, !withBooster);
    SetActive(rewindWithBooster, withBooster);
}

// Routes a tap to a method through the popup's shared checks. The listener holds a handle, not a
// bare pointer, and does nothing once that yields null. TapGuarded is tested last because it
// counts the tap, and taps on an answered offer should not be counted as accidental.
void KPopupLevelRewind::Wire(const engine::Handle<engine::Button>& button, void (KPopupLevelRewind::*action)()) {
    auto* b = button.get();
    if (!b) return;
    b->onClick.AddListener([self = handle<KPopupLevelRewind>(), action] {
        KPopupLevelRewind* p = self.get();
        // Nothing more once the offer has been answered: a second tap must not pay twice.
        if (!p || p->closing_ || p->TapGuarded()) return;
        (p->*action)();
    });
}

// Tells whether a tap must be swallowed. The counter rises at most once per showing, since OnShow
// alone resets accidentalClickDetectedAllready here: five early taps add 1.
bool KPopupLevelRewind::TapGuarded() {
    if (!accidentalClickDetection) return false;
    if (!accidentalClickDetectedAllready) {
        accidentalClickDetectedAllready = true;
        ++accidentalClickCounter;
    }
    return true;
}

// Adds a timer and leaves the flag alone. The guard ends when this timer or an older one runs out;
// if it is already off, the next Update drops the timer.
void KPopupLevelRewind::EnableClicks() {
    guardTimers_.push_back(0.f);
}

// ---- Closing ----------------------------------------------------------------------------------

void KPopupLevelRewind::CloseWithSecondViews() {
    const int32_t collected = CurrencyCollected();
    if (!_currencyViewDisplayedAlready && collected > 0) {
        _currencyViewDisplayedAlready = true;
        SetText(currencyLoseAmountText, "-" + std::to_string(collected));
        _secondVersion = true;
        if (auto* a = animator.get()) a->Play("CurrencyRewind_in", -1, 0);
        return;
    }
    if (ShowRankingView(_currencyViewDisplayedAlready)) return;
    Decline();
}

void KPopupLevelRewind::CloseDirectly() {
    Decline();
}

// Returns true when the view was put up, which tells the caller to hold back the decline. It
// appears at most once per popup, and its _closeReason is added to the source logged by a later
// Decline.
bool KPopupLevelRewind::ShowRankingView(bool currencyViewShown) {
    const auto& event = KPlayer::RankingEvent;
    if (!event || !event->IsSkinEnabled || rankingViewShown_) return false;
    const bool jewels = event->Type == KReType::JewelCarnival && JewelsInLevel() > 0;
    const bool runes = event->Type == KReType::MedalRace;
    if (!jewels && !runes) return false;
    rankingViewShown_ = true;
    SetActive(jewelObj, jewels);
    SetActive(clashObj, runes);
    _closeReason = jewels ? "JewelCarnival" : "RuneRace";
    _secondVersion = true;
    if (auto* a = animator.get())
        a->Play(currencyViewShown ? "CurrencyRewind_out_ToRanked_in" : "JewelCarnivalRewind_in", -1, 0);
    return true;
}

void KPopupLevelRewind::Decline() {
    const int32_t c = Counter();
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind("x", c, 0);
    LogRewindUsed(KMetaData::CurrentLevel(), "x", "ClosedRewind" + _closeReason);
    HideWithCheck(true);
    PlaySound("Click1");
}

// Closing from outside counts as a decline but logs no rewind event. An offer already answered is
// left to its running animation.
void KPopupLevelRewind::Hide() {
    if (closing_) return;
    HideWithCheck(true);
}

void KPopupLevelRewind::QuitContinue() {
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind("timer", Counter(), 0);
    LogRewindUsed(KMetaData::CurrentLevel(), "ad", "QuitAd");
    HideWithCheck(true);
}

// declined chooses how the level goes on: the end of the game, or a fresh KEndLevel for the
// continue. closing_ is set only after the detour to the ranking view, because that view's buttons
// must still react.
void KPopupLevelRewind::HideWithCheck(bool declined) {
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, false);
    if (declined)
        KEndLevel::SetEndGameBallsEntering();
    else
        KEndLevel::Initialize();
    StopRoutines();
    engine::Animator* a = animator.get();
    // The current state decides which closing animation fits, so it is read before a new one is
    // played. The ranking view can be reached through two states, and both leave by
    // JewelCarnivalRewind_out.
    const std::string state = a ? a->GetCurrentAnimatorStateInfo(0).name : std::string();
    // Only a decline leads from the currency view on to the ranking view: a paid continue is
    // not offered a second time.
    if (state == "CurrencyRewind_in" && declined && ShowRankingView(true)) {
        PlaySound("PopupClose");
        return;
    }
    closing_ = true;
    PlaySound("PopupClose");
    if (!a) {
        ClosePopup();
        return;
    }
    if (state == "CurrencyRewind_in")
        a->Play("CurrencyRewind_out", -1, 0);
    else if (state == "JewelCarnivalRewind_in" || state == "CurrencyRewind_out_ToRanked_in")
        a->Play("JewelCarnivalRewind_out", -1, 0);
    else
        a->Play("PopupLevelRewind_out", -1, 0);
}

// Can be reached by the animation event and by a direct call, so closedPopup_ lets the removal
// happen once.
void KPopupLevelRewind::ClosePopup() {
    if (closedPopup_) return;
    closedPopup_ = true;
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, false);
    Opened = false;
    // By type: a popup shown over the offer (a connection problem) must not be the one removed.
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupLevelRewind);
}

// ---- The ways to continue ---------------------------------------------------------------------

void KPopupLevelRewind::HandleRewind(const std::string& rewindType, int32_t coinsUsed) {
    if (KMain* main = KMain::Instance()) main->HandleRewind(rewindType, coinsUsed);
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
}

void KPopupLevelRewind::PayForRewind() {
    if (purchasePending_) return;
    // Gold equal to the price is enough. While purchasePending_ is set a second tap returns above
    // and the countdown stands still, so AfterPurchase has to clear it on each outcome.
    if (KPlayer::GetPlayerGold(true) >= rewindPrice) {
        // Offline nothing is sent and no answer comes.
        purchasePending_ = InternetConnectivity::Check();
        KPlayer::RemovePlayerGold(rewindPrice, "rewind", [self = handle<KPopupLevelRewind>()](bool connect, bool sync) {
            if (KPopupLevelRewind* p = self.get()) p->AfterPurchase(connect, sync);
        });
        return;
    }
    OpenShop();
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRefill("nogold", false);
}

// Handles three outcomes. Without a connection the problem is shown and the offer stays open for
// another try; without sync the shop opens; only with both does the continue happen and the bonus
// get paid out.
void KPopupLevelRewind::AfterPurchase(bool connect, bool sync) {
    purchasePending_ = false;
    CloseLoading();
    if (!connect) {
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (!sync) {
        OpenShop();
        if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind("nogold", Counter(), 0);
        return;
    }
    const int32_t price = rewindPrice;
    // Sets closing_ first, so a tap arriving during the closing animation cannot start a second
    // continue.
    HideWithCheck(false);
    HandleRewind("gold", price);
    GiveBuyReward();
    KPlayer::SaveOnDeviceAfterRewind(price);
    if (KMain* main = KMain::Instance()) {
        main->coinsUsedCounter += price;
        ++main->rewindCounterForPaidOnly;
    }
}

void KPopupLevelRewind::GiveBuyReward() {
    if (!buyReward) return;
    KShopController::ClaimRewards({*buyReward}, "BuyViaRewind_", "BuyViaRewind_");
    // The reward may also be lives, which have no button; only a booster needs its HUD image
    // refreshed after the claim.
    if (IsBoosterReward(buyReward->type))
        if (KHUD* hud = KHUD::Instance()) hud->RefreshBoosterImages(BoosterButtonFor(static_cast<int32_t>(buyReward->type)));
}

void KPopupLevelRewind::OpenShop() {
    ShopManager::OpenShop({std::string(kTemplate), ContextualType::Rewind}, false, false, true);
}

void KPopupLevelRewind::ShowAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const char* placement = KArenaData::arenaPlaying ? ArenaRewindAd::Name : RewindAd::Name;
    ads->PlayAd(placement, [self = handle<KPopupLevelRewind>()] {
        if (KPopupLevelRewind* p = self.get()) p->GiveReward();
    }, true, placement);
}

void KPopupLevelRewind::GiveReward() {
    // The video's callback can come after the offer was answered another way; the reward is then
    // dropped, so one offer does not give two continues.
    if (closing_) return;
    CloseLoading();
    const int32_t level = KMetaData::CurrentLevel();
    if (auto* hub = KAnalyticsController::Instance()) {
        hub->EvAdWatched("rewind", level, kTemplate);
        hub->EvRefill("ad", false);
    }
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvCurrencyChange(FHAnalytics::EvCurrencyChange::CurrencyTypes::lives, 1,
                                                         GroupId(), "RewindAd"));
    SetActive(payPopupButton, false);
    SetActive(watchAdButton, false);
    ShowLayout(false);
    if (auto* b = watchAdButton.get()) b->onClick.RemoveAllListeners();
    // The continue by video is not counted: the rewind raises the counter again.
    if (KMain* main = KMain::Instance()) --main->rewindCounter;
    HandleRewind("ad", 0);
    HideWithCheck(false);
    KSaveLoad::SaveData("Rewindad", std::nullopt);
}

void KPopupLevelRewind::FreeRewind() {
    HideWithCheck(false);
    HandleRewind("free", 0);
}

// ---- Routines ---------------------------------------------------------------------------------

void KPopupLevelRewind::StopRoutines() {
    StopCoroutine(countdown_);
    StopCoroutine(adWatcher_);
}

void KPopupLevelRewind::StartCountdown(int32_t seconds) {
    StopCoroutine(countdown_);
    countDownTimer = seconds;
    countdown_ = StartCoroutine(Countdown());
}

// Shows whole seconds: a start of 3 gives "3s", "2s", "1s" and then declines. A start below 1
// leaves before the loop and so never declines, which BecomeActive relies on. _secondVersion is
// read at the end, so opening a loss view while the timer runs still cancels the automatic
// decline.
engine::Routine KPopupLevelRewind::Countdown() {
    if (countDownTimer < 1) {
        SetActive(timerObj, false);
        co_return;
    }
    SetActive(timerObj, true);
    while (countDownTimer > 0) {
        SetText(timerTxt, std::to_string(countDownTimer) + "s");
        co_await engine::WaitForSeconds(1);
        // A purchase waiting for the backend is not declined under the player's feet.
        if (!purchasePending_) --countDownTimer;
    }
    if (!_secondVersion) QuitContinue();
}

engine::Routine KPopupLevelRewind::AdWatcher() {
    // On the early levels outside the arena no video is offered, even when the continue there is
    // paid.
    if (KMetaData::CurrentLevel() <= kFreeRewindLastLevel && !KArenaData::arenaPlaying) {
        SetActive(watchAdButton, false);
        ShowLayout(false);
        co_return;
    }
    for (;;) {
        AdsManager* ads = AdsManager::Instance();
        const char* placement = KArenaData::arenaPlaying ? ArenaRewindAd::Name : RewindAd::Name;
        // Asked again every second because an ad may become ready while the offer is open. The
        // loop only reveals the button and does not hide it again; it runs until StopRoutines ends
        // it.
        if (paidOffer && ads && ads->IsAdReady(placement, true) && !buyReward) {
            SetActive(watchAdButton, true);
            ShowLayout(true);
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine KPopupLevelRewind::FreeRewindNextFrame() {
    // Lets OnShow finish first. It sets the pause after BecomeActive returns, so a rewind done at
    // once would release the pause and then see it set again.
    co_await engine::NextFrame();
    freeRewindPending_ = false;
    // The offer may have been answered during the frame waited.
    if (!closing_) FreeRewind();
}
