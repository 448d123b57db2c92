#include "ranking/KReCore.h"

#include <nlohmann/json.hpp>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/DummyRankingEvent.h"

namespace {

std::string DateText(const engine::DateTime& date) {
    return date.ToIsoString();
}

engine::DateTime ReadDate(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return engine::DateTime::MinValue;
    return engine::DateTime::ParseRoundTrip(it->get<std::string>()).value_or(engine::DateTime::MinValue);
}

}  // namespace

void KReCore::Load() {
    auto event = std::make_shared<DummyRankingEvent>();
    const std::string text = KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT);
    if (!text.empty()) {
        auto parsed = engine::JsonRecord::ParseText(text);
        if (parsed && parsed->is_object()) {
            const nlohmann::json& record = *parsed;
            const int32_t state = record.value("State", 0);
            if (state >= 0 && state <= static_cast<int32_t>(KReState::RewardReady))
                event->State = static_cast<KReState>(state);
            event->DateStart = ReadDate(record, "DateStart");
            event->DateEnd = ReadDate(record, "DateEnd");
        } else {
            engine::Log::Warning("The stored ranking event does not read; starting without one");
        }
    }
    KPlayer::RankingEvent = event;
}

void KReCore::Save() const {
    nlohmann::json record = {{"Type", static_cast<int32_t>(Type)},
                             {"State", static_cast<int32_t>(State)},
                             {"DateStart", DateText(DateStart)},
                             {"DateEnd", DateText(DateEnd)}};
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, record.dump());
}

void KReCore::UpdateState(bool somethingChanged, int32_t /*progress*/, int32_t /*score*/) {
    if (somethingChanged) Save();
}

bool KReCore::ShowPopups() {
    if (popupsToShow.empty()) return false;
    auto pending = std::move(popupsToShow);
    popupsToShow.clear();
    if (auto* popups = KSingletonePopupController::Instance())
        for (auto& [type, parameters] : pending) popups->ShowPopupLater(type, std::move(parameters));
    return true;
}

bool KReCore::NeedsReSyncAtStart(engine::DateTime utcNow, bool checkStart) const {
    if (State != KReState::Unavailable) return true;
    const bool started = !checkStart || utcNow > DateStart;
    return started && utcNow.AddDays(-7) < DateEnd;
}
