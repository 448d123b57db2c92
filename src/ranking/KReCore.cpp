#include "ranking/KReCore.h"

#include <nlohmann/json.hpp>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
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

int32_t IntMember(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

}  // namespace

std::string KReCore::PassedLevelsString() const {
    if (CurrentProgress.empty()) return "0";
    std::string text;
    for (int32_t value : CurrentProgress) text += std::to_string(value);
    return text;
}

void KReCore::SetPassedLevelsString(const std::string& text) {
    CurrentProgress.clear();
    for (char c : text) CurrentProgress.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
}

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
            event->EventID = IntMember(record, "EventID");
            event->ServerId = IntMember(record, "ServerId");
            event->League = IntMember(record, "League");
            if (auto collected = record.find("RewardCollected"); collected != record.end() && collected->is_boolean())
                event->RewardCollected = collected->get<bool>();
            event->Score = IntMember(record, "Score");
            event->StartLevel = IntMember(record, "StartLevel");
            event->MaxLevel = IntMember(record, "MaxLevel");
            if (auto passed = record.find("PassedLevelsString"); passed != record.end() && passed->is_string())
                event->SetPassedLevelsString(passed->get<std::string>());
            event->DateStart = ReadDate(record, "DateStart");
            event->DateEnd = ReadDate(record, "DateEnd");
            auto booster = record.find("reJcDoubleBoosterCore");
            if (booster != record.end() && booster->is_object()) {
                event->reJcDoubleBoosterCore.ActivationTime = booster->value("ActivationTime", int64_t{0});
                const int32_t boosterState = booster->value("state", 0);
                if (boosterState >= 0 && boosterState <= static_cast<int32_t>(ReJcDoubleBoosterCore::State::Ended))
                    event->reJcDoubleBoosterCore.state = static_cast<ReJcDoubleBoosterCore::State>(boosterState);
            }
        } else {
            engine::Log::Warning("The stored ranking event does not read; starting without one");
        }
    }
    KPlayer::RankingEvent = event;
}

void KReCore::Save() const {
    nlohmann::json record = {{"Type", static_cast<int32_t>(Type)},
                             {"State", static_cast<int32_t>(State)},
                             {"EventID", EventID},
                             {"ServerId", ServerId},
                             {"League", League},
                             {"RewardCollected", RewardCollected},
                             {"Score", Score},
                             {"StartLevel", StartLevel},
                             {"MaxLevel", MaxLevel},
                             {"PassedLevelsString", PassedLevelsString()},
                             {"DateStart", DateText(DateStart)},
                             {"DateEnd", DateText(DateEnd)},
                             {"reJcDoubleBoosterCore",
                              {{"ActivationTime", reJcDoubleBoosterCore.ActivationTime},
                               {"state", static_cast<int32_t>(reJcDoubleBoosterCore.state)},
                               {"RemainingTime", reJcDoubleBoosterCore.RemainingTime().Ticks()}}}};
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, record.dump());
}

void KReCore::UpdateState(bool somethingChanged, int32_t /*progress*/, int32_t /*score*/) {
    somethingChanged = PostSync() || somethingChanged;
    if (!somethingChanged) return;
    Save();
    AsyncReSyncState();
}

engine::TimeSpan KReCore::RemainingTime() const {
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    switch (State) {
        case KReState::Qualification:
        case KReState::Rankings:
            return DateEnd - now;
        case KReState::CalculatingRankings:
            return DateEnd + engine::TimeSpan::FromHours(1) - now;
        default:
            return engine::TimeSpan::Zero;
    }
}

void KReCore::SaveJCstate(ReJcDoubleBoosterCore::State state, bool save) {
    reJcDoubleBoosterCore.state = state;
    if (save) Save();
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
