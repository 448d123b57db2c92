#include "map/hud/HUDMap.h"

#include <cstdio>
#include <string>

#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

constexpr const char* kRefillPlace = "MapTime";

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->SetText(std::move(text));
}

std::string MinutesAndSeconds(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

}  // namespace

void HUDMap::Start() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Notify(CustomEventSystem::MainScreenBannerRootReadyMessage(bannerRoot));
    bus.Notify(CustomEventSystem::SceneMapHUDEventIconMessage(eventsRoot, eventIcon));
    StartCoroutine(LivesRoutine());
    if (engine::Button* buy = buyLivesButton.get()) {
        buy->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupMoreLives);
        });
    }
    IsInitialized = true;
}

engine::Routine HUDMap::LivesRoutine() {
    for (;;) {
        RefreshLives();
        co_await engine::WaitForSeconds(1.0f);
    }
}

void HUDMap::RefreshLives() {
    if (KPlayer::InfinityLivesPlayON()) {
        if (engine::Button* buy = buyLivesButton.get()) buy->gameObject().SetActive(false);
        SetLabel(timeLives, KPlayer::InfinityLivesTimeLeftString());
        if (LivesText* digit = lives.get()) digit->gameObject().SetActive(false);
        SetActive(livesInfinity, true);
        SetActive(addMoreLives, false);
        SetActive(freeLifeAdButton, false);
        KGameSettings::livesNotificationTime = 0;
        return;
    }
    if (LivesText* digit = lives.get()) {
        digit->gameObject().SetActive(true);
        digit->Text(std::to_string(KPlayer::GetPlayerLives()));
    }
    SetActive(livesInfinity, false);

    const engine::DateTime now = TimeProvider::Current().Now();
    const std::optional<engine::DateTime> stored = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime);
    double elapsed = stored ? (now - *stored).TotalSeconds() : 0.0;
    if (!stored || elapsed < 0) {
        // A clock set back, or a stored time nobody can read: the lives are given, the count
        // starts again from now.
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(now);
        KPlayer::AddPlayerLives(KPlayer::maxLives, kRefillPlace, kRefillPlace);
    }
    while (elapsed > SecondsPerLife && KPlayer::GetPlayerLives() < KPlayer::maxLives) {
        elapsed -= SecondsPerLife;
        const engine::DateTime last = TimeConverter::TryParseDateTime(KPlayer::last5LivesTime).value_or(now);
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(last.AddSeconds(SecondsPerLife));
        KPlayer::AddPlayerLives(1, kRefillPlace, kRefillPlace);
    }
    const int32_t current = KPlayer::GetPlayerLives();
    if (current < KPlayer::maxLives) {
        const double left = SecondsPerLife - elapsed;
        SetLabel(timeLives, MinutesAndSeconds(static_cast<int64_t>(left)));
        KGameSettings::livesNotificationTime = left + (4 - current) * static_cast<double>(SecondsPerLife);
    } else {
        SetLabel(timeLives, KLocalization::Get("lives_full"));
        KGameSettings::livesNotificationTime = 0;
        SetActive(freeLifeAdButton, false);
    }
    SetActive(addMoreLives, current == 0);
    if (LivesText* digit = lives.get()) digit->Text(std::to_string(current));
}
