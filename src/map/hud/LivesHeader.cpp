/*
 * Gives back lives with passing time, shows them in a header and hands out a free life for a
 * watched advertisement. Refresh settles the due lives through AddDueLives, which works on the
 * stored KPlayer::last5LivesTime, and then fills the labels and sets the notification time.
 * PlayFreeLife starts the advertisement and passes GiveRewardLife as its callback, so the reward
 * does not depend on a header object. Parts that are missing are skipped, as each handle is
 * checked before use.
 */
#include "map/hud/LivesHeader.h"

#include <cstdio>
#include <optional>
#include <string>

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

// Minutes are not folded into hours: 1800 reads 30:00 and 3725 reads 62:05.
std::string MinutesAndSeconds(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

}  // namespace

double LivesHeader::AddDueLives(engine::DateTime now) {
    const std::optional<engine::DateTime> stored = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime);
    double elapsed = stored ? (now - *stored).TotalSeconds() : 0.0;
    if (!stored || elapsed < 0) {
        // Nothing can be measured from such a time: the lives are given and the count starts
        // again from now, whatever the number of clock readings.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(now);
        KPlayer::AddPlayerLives(KPlayer::maxLives, RefillPlace, RefillPlace);
    }
    // The comparison is strict, so at exactly 1800 seconds no life is due yet. With 2 of 5 lives
    // and 4000 seconds gone, two passes leave 400 seconds and 4 lives, and the stored time moves
    // on by 3600. Moving it by whole periods, not to now, keeps those 400 seconds for the next
    // refresh.
    while (elapsed > SecondsPerLife && KPlayer::GetPlayerLives() < KPlayer::maxLives) {
        elapsed -= SecondsPerLife;
        const engine::DateTime last = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime).value_or(now);
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(last.AddSeconds(SecondsPerLife));
        KPlayer::AddPlayerLives(1, RefillPlace, RefillPlace);
    }
    return elapsed;
}

bool LivesHeader::Refresh() const {
    if (KPlayer::InfinityLivesPlayON()) {
        if (engine::Button* buy = buyLivesButton.get()) buy->gameObject().SetActive(false);
        SetLabel(timeLives, KPlayer::InfinityLivesTimeLeftString());
        if (LivesText* digit = lives.get()) digit->gameObject().SetActive(false);
        SetActive(livesInfinity, true);
        SetActive(addMoreLives, false);
        SetActive(freeLifeAdButton, false);
        KGameSettings::livesNotificationTime = 0;
        return true;
    }
    // The infinite branch hides the digit, so it is switched on again here; the count is written
    // once more after the due lives are added.
    if (LivesText* digit = lives.get()) {
        digit->gameObject().SetActive(true);
        digit->Text(std::to_string(KPlayer::GetPlayerLives()));
    }
    SetActive(livesInfinity, false);

    const double elapsed = AddDueLives(TimeProvider::Current().Now());
    const int32_t current = KPlayer::GetPlayerLives();
    if (current < KPlayer::maxLives) {
        // Below the maximum the loop stops only once elapsed is at most 1800, so after a normal
        // count left lies between 0 and 1800. With 400 seconds elapsed it is 1400 and reads 23:20.
        const double left = SecondsPerLife - elapsed;
        SetLabel(timeLives, MinutesAndSeconds(static_cast<int64_t>(left)));
        // Counts the remaining lives as if five were the most, whatever the maximum.
        KGameSettings::livesNotificationTime = left + (4 - current) * static_cast<double>(SecondsPerLife);
    } else {
        SetLabel(timeLives, KLocalization::Get("lives_full"));
        KGameSettings::livesNotificationTime = 0;
        SetActive(freeLifeAdButton, false);
    }
    SetActive(addMoreLives, current == 0);
    if (LivesText* digit = lives.get()) digit->Text(std::to_string(current));
    return false;
}

bool LivesHeader::IsFreeLifeOffered() {
    const AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsAdReady<MapRefillAd>(true) && KPlayer::GetPlayerLives() < KPlayer::maxLives;
}

void LivesHeader::PlayFreeLife(bool newPopupType) {
    using Popups = KSingletonePopupController;
    const int32_t lives = KPlayer::GetPlayerLives();
    // Zero is tested first, so a player without lives gets the popup even when an advertisement is
    // ready.
    if (lives == 0) {
        if (auto* popups = Popups::Instance()) popups->ShowPopupNow(Popups::PopupType::PopupMoreLives, {}, newPopupType);
        return;
    }
    if (lives >= KPlayer::maxLives) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->PlayAd<MapRefillAd>(&LivesHeader::GiveRewardLife, true, "refill");
}

void LivesHeader::GiveRewardLife() {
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
