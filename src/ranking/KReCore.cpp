#include "ranking/KReCore.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "map/quests/RETypeDeterminator.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/ScavangerHunt.h"

namespace {

std::string DateText(const engine::DateTime& date) {
    return date.ToIsoString();
}

engine::DateTime ReadDate(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return engine::DateTime::MinValue;
    return engine::DateTime::ParseRoundTrip(it->get<std::string>()).value_or(engine::DateTime::MinValue);
}

int32_t IntMember(const nlohmann::json& record, const char* key, int32_t fallback) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return fallback;
    return it->get<int32_t>();
}

// The event object of a stored kind; the kinds without a class of their own yet share the
// empty event's rules but keep their kind.
std::shared_ptr<KReCore> MakeEvent(KReType type) {
    std::shared_ptr<KReCore> event;
    if (type == KReType::ScavangerHunt)
        event = std::make_shared<ScavangerHunt>();
    else
        event = std::make_shared<DummyRankingEvent>();
    event->Type = type;
    return event;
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

bool KReCore::IsLevelCompleted(int32_t level) const {
    const int32_t slot = GetLevelMaskIndex(level);
    if (slot < 0 || slot >= static_cast<int32_t>(CurrentProgress.size())) return false;
    return CurrentProgress[static_cast<size_t>(slot)] > 0;
}

void KReCore::Load() {
    std::shared_ptr<KReCore> event = std::make_shared<DummyRankingEvent>();
    const std::string text = KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT);
    if (!text.empty()) {
        auto parsed = engine::JsonRecord::ParseText(text);
        if (parsed && parsed->is_object()) {
            const nlohmann::json& record = *parsed;
            auto kind = engine::JsonRecord::FromJson<RETypeDeterminator>(*parsed);
            if (kind) {
                event = MakeEvent(kind->Type);
            } else {
                engine::Log::Warning("The stored ranking event's kind does not read: " + kind.error());
            }
            event->EventID = IntMember(record, "EventID", 0);
            event->LastPlayerPosition = IntMember(record, "LastPlayerPosition", 49);
            auto progress = record.find("CurrentProgress");
            if (progress != record.end() && progress->is_array())
                for (const auto& value : *progress)
                    if (value.is_number_integer()) event->CurrentProgress.push_back(value.get<int32_t>());
            const int32_t state = record.value("State", 0);
            if (state >= 0 && state <= static_cast<int32_t>(KReState::RewardReady))
                event->State = static_cast<KReState>(state);
            event->ServerId = IntMember(record, "ServerId", 0);
            event->League = IntMember(record, "League", 0);
            if (auto collected = record.find("RewardCollected"); collected != record.end() && collected->is_boolean())
                event->RewardCollected = collected->get<bool>();
            event->Score = IntMember(record, "Score", 0);
            event->StartLevel = IntMember(record, "StartLevel", 0);
            event->MaxLevel = IntMember(record, "MaxLevel", 0);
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
                             {"EventID", EventID},
                             {"CurrentProgress", CurrentProgress},
                             {"LastPlayerPosition", LastPlayerPosition},
                             {"State", static_cast<int32_t>(State)},
                             {"ServerId", ServerId},
                             {"League", League},
                             {"RewardCollected", RewardCollected},
                             {"Score", Score},
                             {"StartLevel", StartLevel},
                             {"MaxLevel", MaxLevel},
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

std::string KReCore::GetRankingEventCurrencyName() const {
    using Skin = KSpecialSkinEdition::SkinType;
    switch (KGameSettings::Skin) {
        case Skin::SUMMER: return "Shell";
        case Skin::WINTER: return "Mistletoe";
        case Skin::VALENTINES: return "Heart";
        case Skin::EASTER: return "Jewel";
        default: return "JewelCarnivalDefaultCurrency";
    }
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
    using State = ReJcDoubleBoosterCore::State;
    const State before = reJcDoubleBoosterCore.state;
    reJcDoubleBoosterCore.state = state;
    if (save) Save();
    auto* analytics = KAnalyticsController::Instance();
    if (!analytics) return;
    if (state == State::Activated && before != State::Activated) analytics->JewelCarnivalDoubleBoosterStarted();
    if (before == State::Activated && state == State::Ended) analytics->JewelCarnivalDoubleBoosterEnded();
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

int32_t KReCore::GetMinLevel() const {
    return IsUserJourney ? KGameSettings::ReStartLevelUserJourney : KGameSettings::ReStartLevel;
}

void KReCore::LoadEvent(const std::string& json) {
    try {
        const nlohmann::json config = nlohmann::json::parse(json);
        const int32_t type = config.at("Type").get<int32_t>();
        const int32_t id = config.at("Id").get<int32_t>();
        const int64_t ticksStart = config.at("TicksStart").get<int64_t>();
        const int64_t ticksEnd = config.at("TicksEnd").get<int64_t>();
        const int32_t ornaments = config.at("QualificationOrnaments").get<int32_t>();
        const int32_t reward = config.at("QualificationReward").get<int32_t>();
        const int32_t rewardCount = config.at("QualificationRewardCount").get<int32_t>();
        const bool userJourney = config.contains("IsUserJourney") && config["IsUserJourney"].get<bool>();
        const int32_t finished = KPlayer::GetLevelScoresCount();

        std::shared_ptr<KReCore> current = KPlayer::RankingEvent;
        // A running journey event is never replaced by a configured one.
        if (current && current->IsUserJourney && current->State != KReState::Unavailable && !userJourney) return;
        if (!current || id != current->ServerId || type != static_cast<int32_t>(current->Type)) {
            if (type != static_cast<int32_t>(KReType::JewelCarnival) && type != static_cast<int32_t>(KReType::MedalRace))
                return;
            current = MakeEvent(static_cast<KReType>(type));
            current->StartLevel = std::max(1, finished + 1);
            current->MaxLevel = KMetaData::GetNumberOfAllLevels();
            KPlayer::RankingEvent = current;
        }
        current->IsUserJourney = userJourney;
        if (finished < current->GetMinLevel()) return;
        current->ServerId = id;
        current->Type = static_cast<KReType>(type);
        current->DateStart = engine::DateTime(ticksStart, engine::DateTimeKind::Utc);
        current->DateEnd = engine::DateTime(ticksEnd, engine::DateTimeKind::Utc);
        current->QualificationOrnaments = ornaments;
        current->QualificationReward = reward;
        current->QualificationRewardCount = rewardCount;
        // The skin is chosen by the event's kind, which may have changed.
        KPlayer::ClearCachedSkin(KSkinEvent::JewelCarnival);
        KQuestSidebarTimerData::SetJewelCarnivalData(current->DateStart);
        current->UpdateState(false, -1, -1);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Load event failed ") + e.what());
    }
}
