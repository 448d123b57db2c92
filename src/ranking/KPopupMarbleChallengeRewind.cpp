/*
 * Offers a player who is losing a marble challenge level a way to go on, for gold, for a video or
 * with a free rewind. OnShow picks one of three views, pauses the level, raises the shared Opened
 * flags and guards the buttons while they fade in. Answers pass through HideWithCheck, which sets
 * closing_, lifts the pause and decides whether a declined offer returns in another view; accepted
 * ones also call Continue. Hide, called by the closing animation, then lowers the flags, closes
 * the popup and opens the next view, if one was chosen.
 */
#include "ranking/KPopupMarbleChallengeRewind.h"

#include <algorithm>

#include "analytics/EvCurrencyChange.h"
#include "analytics/EvRewindUsed.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/HalloweenGhostsFade.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/ContextualType.h"
#include "shop/ShopManager.h"
#include "shop/offers/RewindOffer.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using Skin = KSpecialSkinEdition::SkinType;

namespace {

void PlaySound(const char* clip) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip, 1, 1);
}

void Show(const engine::Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

// Takes a component's handle and switches its whole object, so whatever else sits on that object
// goes with it.
template <class T>
void Show(const engine::Handle<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject().SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* l = label.get()) l->SetText(text);
}

int32_t CurrencyCollected() {
    const KMain* main = KMain::Instance();
    return main && main->shooterCollectableSpawnSystem ? main->shooterCollectableSpawnSystem->CollectedThisLevel() : 0;
}

int32_t ContinuesUsed() {
    const KMain* main = KMain::Instance();
    return main ? main->rewindCounter : 0;
}

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

void CloseLoading() {
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
}

void SetBoostersInteractable(bool on) {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(on);
}

// Both offers share the level's "a continue offer is open" flag: the level holds its end-game
// roll-in and the shop's rewind offer is sold while it is set.
void SetOpened(bool on) {
    KPopupMarbleChallengeRewind::Opened = on;
    KPopupLevelRewind::Opened = on;
}

}  // namespace

int32_t KPopupMarbleChallengeRewind::RunLevelsCompleted() {
    const std::optional<KArenaData> arena = KArenaData::GetArenaDataFromDevice();
    if (!arena) return 0;
    // The level's start moved the run's scores into the backup and zeroed them.
    const auto won = [](const std::vector<KArenaData::KArenaLevel>& levels) {
        return static_cast<int32_t>(
            std::count_if(levels.begin(), levels.end(), [](const KArenaData::KArenaLevel& l) { return l.score > 0; }));
    };
    // The larger of the two counts and not their sum, so a level that is in both lists counts
    // once. With the current scores all 0 and a backup of 300, 120 and 0, the result is max(0, 2)
    // = 2. Without a backup the current list alone counts.
    return std::max(won(arena->arenaLevels), arena->arenaLevelsBackup ? won(*arena->arenaLevelsBackup) : 0);
}

void KPopupMarbleChallengeRewind::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupMarbleChallengeRewind::OnEnable() {
    // Later enables are the offer coming back from under another popup (the shop).
    if (!sawFirstEnable_) {
        sawFirstEnable_ = true;
        return;
    }
    if (!shown_ || closing_) return;
    if (RewindOffer::IsFreeRewindReady) {
        // Cleared before use, as OnShow reads the same flag and one free rewind must not be spent
        // twice.
        RewindOffer::IsFreeRewindReady = false;
        if (engine::CanvasGroup* whole = wholeRoot.get()) whole->SetAlpha(0);
        StartCoroutine(FreeRewindNextFrame());
        return;
    }
    if (rewindPopupNumber == 1) adWatcher_ = StartCoroutine(AdWatcher());
}

// A popup that went through Hide has released the level already, and the next offer that Hide
// opened may have set the pause and the flags again. Clearing them here would let the level run
// under that offer, hence the test of hidden_.
void KPopupMarbleChallengeRewind::OnDestroy() {
    // Taken away unanswered (all popups closed, the scene left): the level must not stay held.
    if (!shown_ || hidden_) return;
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, false);
    SetOpened(false);
}

void KPopupMarbleChallengeRewind::OnShow(const Parameters& params) {
    sawFirstEnable_ = true;
    shown_ = true;
    int32_t view = 1;
    // A missing parameter, or one of another type, for which any_cast gives null, leaves view 1.
    // The clamp turns 0 into 1 and 8 into 3.
    if (!params.empty())
        if (const auto* number = std::any_cast<int32_t>(&params[0])) view = *number;
    view = std::clamp(view, 1, 3);

    // 1.
    if (const int32_t collected = CurrencyCollected(); collected > 0)
        SetText(currencyLoseAmountText, "-" + std::to_string(collected));
    if (auto* fader = engine::World::Current().FindObjectOfType<HalloweenGhostsFade>())
        ghostsFader = fader->handle<HalloweenGhostsFade>();

    // 2.
    ShowView(view);

    // 3.
    KMain::GF(KMain::GameFlow::FORWARD);
    PlaySound("ohNoEndLevel");
    SetOpened(true);

    // 4.
    const KMain* main = KMain::Instance();
    // Without a level the price falls back to 6, which is below 7 and so shows the discount mark
    // too.
    rewindPrice = main ? main->AdjustedRewindPrice() : 6;
    SetText(rewindPriceText, std::to_string(rewindPrice));
    Show(fakeDiscount, rewindPrice < 7);

    // 5.
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, true);
    Wire(closeButton, &KPopupMarbleChallengeRewind::Decline);
    Wire(rewindButton, &KPopupMarbleChallengeRewind::PayForRewind);

    // 6.
    if (engine::Animator* a = animator.get()) {
        a->Play("WinterWonderland_in", 0, 0);
        if (view == 1) a->Play("WinterWonderlandPopupRewindLoop", 1, 0);
    }
    SetText(rewindAmount, "50%");
    SetText(firstRewindDescription, KLocalization::Get("rewind_description"));

    // 7.
    accidentalClickDetection = true;
    accidentalClickDetectedAllready = false;
    if (engine::CanvasGroup* group = fadeCanvasGroup.get()) {
        // Still interactable: the guard below swallows (and counts) the early clicks.
        group->SetAlpha(0);
    }
    StartCoroutine(FadeInButtons());

    // Comes last, after the pause and the flags are set, because the free rewind closes the offer
    // along the same path as an answer, which undoes both.
    if (RewindOffer::IsFreeRewindReady) {
        RewindOffer::IsFreeRewindReady = false;
        if (engine::CanvasGroup* whole = wholeRoot.get()) whole->SetAlpha(0);
        StartCoroutine(FreeRewindNextFrame());
    }
}

void KPopupMarbleChallengeRewind::ShowView(int32_t view) {
    rewindPopupNumber = view;
    const bool halloweenSkin = KGameSettings::Skin == Skin::HALLOWEEN;
    if (halloweenSkin) {
        Show(title, false);
        Show(halloween, true);
    }
    Show(currencyRoot, view == 3);
    if (view == 3) {
        // This also turns off what the Halloween branch above has just turned on.
        for (const auto* seasonal : {&title, &halloween, &halloweenFirst, &halloweenSecond}) Show(*seasonal, false);
        Show(firstRewindPopup, false);
        Show(secondRewindPopup, false);
        Show(watchAdButton, false);
        return;
    }
    const bool first = view == 1;
    // View and skin together choose one of four panels and switch the other three off. View 2
    // under the Halloween skin, for example, shows halloweenSecond alone.
    Show(first ? firstRewindPopup : secondRewindPopup, !halloweenSkin);
    Show(first ? secondRewindPopup : firstRewindPopup, false);
    Show(halloweenFirst, halloweenSkin && first);
    Show(halloweenSecond, halloweenSkin && !first);
    // Hidden until AdWatcher finds a video ready. View 2 starts no watcher, so there the button
    // stays hidden.
    Show(watchAdButton, false);
    if (first) {
        Wire(watchAdButton, &KPopupMarbleChallengeRewind::ShowAd);
        adWatcher_ = StartCoroutine(AdWatcher());
    }
}

void KPopupMarbleChallengeRewind::Wire(const engine::Handle<engine::Button>& button,
                                       void (KPopupMarbleChallengeRewind::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    // The listener holds a handle and not a plain pointer, so a click that comes after the popup
    // is gone finds nothing and returns.
    b->onClick.AddListener([self = handle<KPopupMarbleChallengeRewind>(), action] {
        KPopupMarbleChallengeRewind* popup = self.get();
        // A second tap after the offer was answered must not pay or decline twice.
        if (!popup || popup->closing_ || popup->ClickGuarded()) return;
        (popup->*action)();
        PlaySound("Click1");
    });
}

// Tells the listener from Wire whether to drop a click. Early taps raise the counter once per
// showing, however many there are: three taps during the fade count as 1.
bool KPopupMarbleChallengeRewind::ClickGuarded() {
    if (!accidentalClickDetection) return false;
    if (!accidentalClickDetectedAllready) {
        accidentalClickDetectedAllready = true;
        ++KPopupLevelRewind::accidentalClickCounter;
    }
    return true;
}

engine::Routine KPopupMarbleChallengeRewind::FadeInButtons() {
    co_await engine::WaitForSeconds(kButtonsDelay);
    float elapsed = 0;
    // With a fadeDuration of 0.5, an elapsed time of 0.25 gives an alpha of 0.5. A duration of 0
    // skips the loop, and with it the division.
    while (elapsed < fadeDuration) {
        if (engine::CanvasGroup* group = fadeCanvasGroup.get()) group->SetAlpha(elapsed / fadeDuration);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (engine::CanvasGroup* group = fadeCanvasGroup.get()) {
        group->SetAlpha(1);
    }
    // The guard falls only after the delay and the whole fade, even when there is no group to
    // fade.
    accidentalClickDetection = false;
}

engine::Routine KPopupMarbleChallengeRewind::AdWatcher() {
    const AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->adsAvailable) {
        Show(watchAdButton, false);
        co_return;
    }
    // Runs until it is stopped from outside. The manager is fetched anew each second, as it may
    // have gone during the wait.
    for (;;) {
        ads = AdsManager::Instance();
        Show(watchAdButton, ads && ads->IsAdReady<RewindAd>(true));
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine KPopupMarbleChallengeRewind::FreeRewindNextFrame() {
    co_await engine::NextFrame();
    if (closing_) co_return;
    HideWithCheck(false);
    Continue("free", 0);
}

void KPopupMarbleChallengeRewind::Decline() {
    const int32_t c = ContinuesUsed();
    if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind("x", c, 0);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(
            FHAnalytics::EvRewindUsed(KMetaData::CurrentLevel(), GroupId(), 0, "x", "MarbleChallengeRewind"));
    HideWithCheck(true);
}

void KPopupMarbleChallengeRewind::OpenShop() {
    // The offer isn't closed: it waits beneath the shop, and OnEnable takes over when it comes
    // back.
    ShopManager::OpenShop({std::string(KPopupLevelRewind::kTemplate), ContextualType::Rewind}, false, false, true);
}

void KPopupMarbleChallengeRewind::PayForRewind() {
    if (purchasePending_) return;
    if (KPlayer::GetPlayerGold(true) < rewindPrice) {
        OpenShop();
        if (auto* hub = KAnalyticsController::Instance()) hub->EvRefill("nogold", false);
        return;
    }
    // Offline nothing is sent and no answer comes: the connection problem shows at once.
    purchasePending_ = InternetConnectivity::Check();
    // The pending mark is set before this call, so AfterPurchase can clear it even if the answer
    // comes back at once.
    KPlayer::RemovePlayerGold(rewindPrice, "rewind", [self = handle<KPopupMarbleChallengeRewind>()](bool connect, bool sync) {
        if (KPopupMarbleChallengeRewind* popup = self.get()) popup->AfterPurchase(connect, sync);
    });
}

void KPopupMarbleChallengeRewind::AfterPurchase(bool connect, bool sync) {
    purchasePending_ = false;
    CloseLoading();
    if (!connect) {
        // The offer stays, the level paused, until the player chooses again.
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    if (!sync) {
        if (auto* hub = KAnalyticsController::Instance()) hub->EvRewind("nogold", ContinuesUsed(), 0);
        OpenShop();
        return;
    }
    const int32_t price = rewindPrice;
    // Closes first and continues second: HideWithCheck switches the booster buttons off, and
    // Continue switches them on again.
    HideWithCheck(false);
    Continue("gold", price);
    KPlayer::SaveOnDeviceAfterRewind(price);
}

void KPopupMarbleChallengeRewind::ShowAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->PlayAd<RewindAd>(
        [self = handle<KPopupMarbleChallengeRewind>()] {
            if (KPopupMarbleChallengeRewind* popup = self.get()) popup->GiveAdReward();
        },
        true, "arenaRewind");
}

void KPopupMarbleChallengeRewind::GiveAdReward() {
    // The video's answer may arrive after the offer was closed another way; it must not give a
    // second continue.
    if (closing_) return;
    CloseLoading();
    if (auto* hub = KAnalyticsController::Instance()) {
        hub->EvAdWatched("rewind", KMetaData::CurrentLevel(), kPopupName);
        hub->EvRefill("ad", false);
    }
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvCurrencyChange(FHAnalytics::EvCurrencyChange::CurrencyTypes::lives, 1,
                                                         GroupId(), "MarbleRewindAd"));
    // Stopped before the button is hidden, or the next check could show it again.
    StopCoroutine(adWatcher_);
    Show(watchAdButton, false);
    if (engine::Button* b = watchAdButton.get()) b->onClick.RemoveAllListeners();
    // The continue raises the count again: a video does not make the next continue dearer.
    if (KMain* main = KMain::Instance()) --main->rewindCounter;
    Continue("ad", 0);
    HideWithCheck(false);
    KSaveLoad::SaveData("Rewindad", std::nullopt);
}

void KPopupMarbleChallengeRewind::Continue(const std::string& type, int32_t coinsUsed) {
    if (KMain* main = KMain::Instance()) main->HandleRewind(type, coinsUsed);
    // The level plays on, boosters and all.
    SetBoostersInteractable(true);
}

void KPopupMarbleChallengeRewind::HideWithCheck(bool declined) {
    if (closing_) return;
    closing_ = true;
    StopCoroutine(adWatcher_);
    // Only the pause ends here. The Opened flags stay raised until Hide, so an offer still counts
    // as open during the closing animation.
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, false);
    SetBoostersInteractable(false);
    openNextRewind = false;
    if (declined) {
        // A declined offer returns while there is something left to lose: levels won lead to view
        // 2, collected currency to view 3. With 5 collected and 2 levels won, view 1 leads to 2,
        // view 2 no longer counts the levels and leads to 3, and view 3 no longer counts the
        // currency and is the last. With nothing at stake view 1 is the last as well.
        const bool currencyAtStake = CurrencyCollected() > 0 && rewindPopupNumber != 3;
        const bool progressAtStake = rewindPopupNumber != 2 && RunLevelsCompleted() > 0;
        if (!progressAtStake && currencyAtStake) {
            openNextRewind = true;
            _viewToShowNext = 3;
        } else if (progressAtStake && rewindPopupNumber != 3) {
            openNextRewind = true;
            _viewToShowNext = 2;
        } else {
            // View 3 ends up here even with levels won, because the branch above turns it away;
            // otherwise it would lead back to view 2.
            KEndLevel::SetEndGameBallsEntering();
        }
    } else {
        KEndLevel::Initialize();
    }
    if (engine::Animator* a = animator.get()) a->Play("WinterWonderland_out", 0, 0);
    if (HalloweenGhostsFade* fader = ghostsFader.get()) fader->FadeGhosts("Out");
    PlaySound("PopupClose");
    // Without an animator no clip sends the Hide event, so the popup would stay open.
    if (!animator.get()) Hide();
}

void KPopupMarbleChallengeRewind::Hide() {
    if (hidden_) return;
    hidden_ = true;
    KMain::isGamePaused.Set(KMain::PauseReason::RewindPopup, false);
    // Must come before the next offer opens, because that offer's OnShow raises the pause and the
    // flags again for itself.
    SetOpened(false);
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // By type: a popup over the offer (a connection problem) must stay.
    popups->ClosePopupByType(PopupType::PopupMarbleChallengeRewind);
    // Opened after the close by type, since the next offer has the same type and could be closed
    // in its place.
    if (openNextRewind) popups->ShowPopupNow(PopupType::PopupMarbleChallengeRewind, {_viewToShowNext}, true);
}
