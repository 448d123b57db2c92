/*
 * Reads the event's record from player preferences and moves it through its start and end by the
 * game clock. UpdateAndCheckActiveStatus() changes the object in memory and notifies listeners,
 * while storing the record is a separate step through SetPlayerPrefsData().
 */
#include "events/legacy/RazoRaviver.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/razoraviver/BeastData.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

std::string RazoRaviver::GetPlayerPrefsData() {
    return KPlayerPrefs::GetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, "", true);
}

void RazoRaviver::SetPlayerPrefsData(const std::string& json) {
    KPlayerPrefs::SetString(KPlayerPrefs::WILD_WONDERS_EVENT_DATA, json, true);
}

std::optional<RazoRaviver> RazoRaviver::Parse(const std::string& json) {
    // Nothing stored is an ordinary case and passes without a log line; only text that fails to
    // parse is reported.
    if (json.empty()) return std::nullopt;
    auto parsed = engine::JsonRecord::Parse<RazoRaviver>(json);
    if (!parsed) {
        engine::Log::Warning("The beast-hatching event's record does not read: " + parsed.error());
        return std::nullopt;
    }
    return *parsed;
}

RazoRaviver RazoRaviver::LoadEventFromPlayerPrefs() {
    // The default record cannot start by itself: its window opens at MaxValue and closes at
    // MinValue, so no time falls inside it.
    return Parse(GetPlayerPrefsData()).value_or(RazoRaviver{});
}

bool RazoRaviver::UpdateAndCheckActiveStatus() {
    const engine::DateTime now = TimeProvider::Current().Now();
    // `hasEnded`, set here, bars the start branch below, so an ended event does not restart within
    // the same window.
    if (isActive && eventEndTime != engine::DateTime::MinValue && now >= eventEndTime) {
        isActive = false;
        hasEnded = true;
        OnEventEnd.Invoke(*this);
    } else if (!isActive && !hasEnded && now >= activationStartTime && now < activationEndTime &&
               KPlayer::GetLevelScoresCount() >= minLevel) {
        isActive = true;
        isStarted = true;
        if (timeStarted == engine::DateTime::MinValue) timeStarted = now;
        // The run is counted from the start, not from the window: 48 hours begun an hour before
        // the window closes still last 48 hours. An end already stored is kept.
        if (eventEndTime == engine::DateTime::MinValue) eventEndTime = now.AddHours(durationHours);
        OnEventStart.Invoke(*this);
    }
    return isActive;
}

engine::DateTime RazoRaviver::GetEndTimeAdjusted() const {
    if (eventEndTime != engine::DateTime::MinValue) return eventEndTime;
    // Before the event has an end, this is an estimate that moves forward with the clock.
    return TimeProvider::Current().Now().AddHours(durationHours);
}

bool RazoRaviver::HasBeasts() {
    const std::string stored = KPlayerPrefs::GetRazoRaviverBeastData();
    if (stored.empty()) return false;
    auto record = engine::JsonRecord::Parse<BeastData>(stored);
    // A record that does not parse counts as having no beasts.
    return record && !record->beastiary.collection.empty();
}
