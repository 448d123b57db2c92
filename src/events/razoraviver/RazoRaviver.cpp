#include "events/razoraviver/RazoRaviver.h"

#include <algorithm>
#include <string>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

BeastData RazoRaviver::GetBeastDataLocal() {
    const std::string stored = KPlayerPrefs::GetRazoRaviverBeastData();
    if (stored.empty()) return BeastData{};
    auto record = engine::JsonRecord::Parse<BeastData>(stored);
    if (!record) {
        engine::Log::Error("RazoRaviver: the stored beast data does not read: " + record.error());
        return BeastData{};
    }
    return std::move(*record);
}

void RazoRaviver::SaveBeastData() {
    if (!beastData) return;
    beastData->timeSaved = TimeProvider::Current().UtcNow();
    const std::string text = engine::JsonRecord::ToText(*beastData);
    KPlayerPrefs::SetRazoRaviverBeastData(text);
    if (KDBWebService* client = KDBWebService::Instance()) client->SetRazoRaviverBeastData(text);
}
std::string RazoRaviver::GetPlayerPrefsData() {
    return KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true);
}

void RazoRaviver::SetPlayerPrefsData(const std::string& json) {
    KPlayerPrefs::SetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, json, true);
}

std::optional<RazoRaviver> RazoRaviver::Parse(const std::string& json) {
    if (json.empty()) return std::nullopt;
    auto parsed = engine::JsonRecord::Parse<RazoRaviver>(json);
    if (!parsed) {
        engine::Log::Warning("The beast-hatching event's record does not read: " + parsed.error());
        return std::nullopt;
    }
    return *parsed;
}

RazoRaviver RazoRaviver::LoadEventFromPlayerPrefs() {
    return Parse(GetPlayerPrefsData()).value_or(RazoRaviver{});
}

bool RazoRaviver::UpdateAndCheckActiveStatus() {
    const engine::DateTime now = TimeProvider::Current().Now();
    if (isActive && eventEndTime != engine::DateTime::MinValue && now >= eventEndTime) {
        isActive = false;
        hasEnded = true;
        OnEventEnd.Invoke(*this);
    } else if (!isActive && !hasEnded && now >= activationStartTime && now < activationEndTime &&
               KPlayer::GetLevelScoresCount() >= minLevel) {
        isActive = true;
        isStarted = true;
        if (timeStarted == engine::DateTime::MinValue) timeStarted = now;
        if (eventEndTime == engine::DateTime::MinValue) eventEndTime = now.AddHours(durationHours);
        OnEventStart.Invoke(*this);
    }
    return isActive;
}

engine::DateTime RazoRaviver::GetEndTimeAdjusted() const {
    if (eventEndTime != engine::DateTime::MinValue) return eventEndTime;
    return TimeProvider::Current().Now().AddHours(durationHours);
}

bool RazoRaviver::HasBeasts() {
    const std::string stored = KPlayerPrefs::GetRazoRaviverBeastData();
    if (stored.empty()) return false;
    auto record = engine::JsonRecord::Parse<BeastData>(stored);
    return record && !record->beastiary.collection.empty();
}

void RazoRaviver::ShowRewards(bool isFinal, int32_t evolvingStage) const {
    std::vector<Reward> rewards;
    if (isFinal) {
        if (!endEventReward) return;
        rewards = *endEventReward;
    } else {
        if (!evolutionRewards || evolutionRewards->empty()) return;
        const int32_t last = static_cast<int32_t>(evolutionRewards->size()) - 1;
        rewards = (*evolutionRewards)[static_cast<size_t>(std::clamp(evolvingStage - 1, 0, last))];
    }
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupDeepLinkReward,
                           {rewards, true, std::string("razoRaviver"), int32_t{1}});
}

void RazoRaviver::LoadBeastData(bool clearHatchery) {
    if (KDBWebService* client = KDBWebService::Instance()) {
        client->GetRazoRaviverBeastData(clearHatchery, false);
        return;
    }
    BeastData local = GetBeastDataLocal();
    if (clearHatchery) local.ClearHatchery();
    beastData = std::move(local);
}
