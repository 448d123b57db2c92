#include "events/legacy/RazoRaviver.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayerPrefs.h"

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
