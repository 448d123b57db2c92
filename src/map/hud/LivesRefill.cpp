/*
 * Counts the lives that come back with time, shows them in whichever header is passed in, and runs
 * the free-life offer. Refresh does the whole count itself, from the stored
 * KPlayer::last5LivesTime to the labels and the notification time. The class holds no data of its
 * own: the state sits in KPlayer and KGameSettings, so refreshing one header after another books a
 * due life once. IsFreeLifeOffered tests for the offer, PlayFreeLife starts it and GiveRewardLife
 * books the life as the advertisement's callback.
 */
#include "map/hud/LivesRefill.h"

#include <cstdio>
#include <optional>

#include "analytics/KAnalyticsController.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}

}  // namespace

std::string LivesRefill::MinutesAndSeconds(int64_t seconds) {
    // Division and remainder keep the sign, so without this -61 would print a minus in both
    // fields.
    if (seconds < 0) seconds = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

bool LivesRefill::Refresh(const Header& header) {
    // Infinite lives end the refresh early: while they run, this method neither reads nor moves
    // the stored time.
    if (KPlayer::InfinityLivesPlayON()) {
        SetActive(header.buyLivesButton, false);
        SetLabel(header.timeLives, KPlayer::InfinityLivesTimeLeftString());
        if (LivesText* digit = header.lives.get()) digit->gameObject().SetActive(false);
        SetActive(header.livesInfinity, true);
        SetActive(header.addMoreLives, false);
        SetActive(header.freeLifeAdButton, false);
        KGameSettings::livesNotificationTime = 0;
        return true;
    }
    if (LivesText* digit = header.lives.get()) {
        digit->gameObject().SetActive(true);
        digit->Text(std::to_string(KPlayer::GetPlayerLives()));
    }
    SetActive(header.livesInfinity, false);

    const engine::DateTime now = TimeProvider::Current().Now();
    const std::optional<engine::DateTime> stored = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime);
    double elapsed = stored ? (now - *stored).TotalSeconds() : 0.0;
    if (!stored || elapsed < 0) {
        // A clock set back, or a stored time nobody can read: the lives are given, the count
        // starts again from now.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(now);
        KPlayer::AddPlayerLives(KPlayer::maxLives, kPlace, kPlace);
    }
    // With 1 of 5 lives and 3700 seconds gone, two passes leave 100 seconds and 3 lives, and the
    // stored time ends up 3600 seconds later. The remainder stays in the stored time, so frequent
    // refreshes lose no part of a period.
    while (elapsed > SecondsPerLife && KPlayer::GetPlayerLives() < KPlayer::maxLives) {
        elapsed -= SecondsPerLife;
        const engine::DateTime last = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime).value_or(now);
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(last.AddSeconds(SecondsPerLife));
        KPlayer::AddPlayerLives(1, kPlace, kPlace);
    }
    const int32_t current = KPlayer::GetPlayerLives();
    if (current < KPlayer::maxLives) {
        // With 3 lives and 100 seconds elapsed, left is 1700: the label reads 28:20 and the
        // notification time becomes 1700 + 1 * 1800 = 3500.
        const double left = SecondsPerLife - elapsed;
        SetLabel(header.timeLives, MinutesAndSeconds(static_cast<int64_t>(left)));
        // Counted for five lives whatever the maximum is, as the lives notification expects.
        KGameSettings::livesNotificationTime = left + (4 - current) * static_cast<double>(SecondsPerLife);
    } else {
        SetLabel(header.timeLives, KLocalization::Get("lives_full"));
        KGameSettings::livesNotificationTime = 0;
        SetActive(header.freeLifeAdButton, false);
    }
    SetActive(header.addMoreLives, current == 0);
    // Written a second time because the count shown above was taken before the due lives were
    // added.
    if (LivesText* digit = header.lives.get()) digit->Text(std::to_string(current));
    return false;
}

bool LivesRefill::IsFreeLifeOffered() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdReady<MapRefillAd>(true) && KPlayer::GetPlayerLives() < KPlayer::maxLives;
}

void LivesRefill::PlayFreeLife(bool newPopupType) {
    using Popups = KSingletonePopupController;
    const int32_t lives = KPlayer::GetPlayerLives();
    if (lives == 0) {
        if (auto* popups = Popups::Instance()) popups->ShowPopupNow(Popups::PopupType::PopupMoreLives, {}, newPopupType);
        return;
    }
    if (lives >= KPlayer::maxLives) return;
    // GiveRewardLife is static, so the callback holds no header that could be gone when the
    // advertisement ends.
    if (AdsManager* ads = AdsManager::Instance()) ads->PlayAd<MapRefillAd>(&LivesRefill::GiveRewardLife, true, "refill");
}

void LivesRefill::GiveRewardLife() {
    using Popups = KSingletonePopupController;
    KPlayerPrefs::SetAdRefillWatchedCount(1);
    if (auto* popups = Popups::Instance(); popups && popups->IsPopupOpened(Popups::PopupType::PopupLoading))
        popups->HidePopup();
    if (auto* analytics = KAnalyticsController::Instance()) {
        analytics->EvAdWatched("refill", 0, "SceneMapRefill");
        analytics->EvRefill("ad", true);
    }
    KPlayer::AddPlayerLives(1, "Ad" + std::to_string(KPlayer::GetLevelScoresCount()), "Ad_callout");
}
