/*
 * Carries the egg-hatching event from opening to outcome and keeps its stored records.
 * UpdateAndCheckActiveStatus opens and closes the event by clock and level, StartEvent queues the
 * popups, EventStarted begins the countdown, and EndEvent settles success or failure by whether
 * the hatchery still holds an egg. Current hands out the one event that LiveOpsService holds,
 * while beastData is shared by the whole class. The catalogue read by the constructors supplies
 * the eggs for the nest, which is stored so that it stays the same between visits.
 */
#include "events/razoraviver/RazoRaviver.h"

#include <algorithm>
#include <memory>
#include <string>

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/AdPlacement.h"
#include "shop/SegmentationManager.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Only puts the popup in line for later; without a popup controller the request is dropped
// silently.
void Queue(PopupType type, std::vector<std::any> parameters = {}) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(type, std::move(parameters));
}

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

}  // namespace

RazoRaviver::RazoRaviver() {
    liveEventType = LiveEventType::RazoRaviver;
    minLevel = KMetaData::razoRaviverMinLevel;
    LoadAvailableBeasts();
}

RazoRaviver::RazoRaviver(engine::DateTime activationStart, engine::DateTime activationEnd, int32_t version,
                         int32_t minLevelRequired, int32_t durationHoursOfEgg) {
    liveEventType = LiveEventType::RazoRaviver;
    activationStartTime = activationStart;
    activationEndTime = activationEnd;
    versionNumber = version;
    minLevel = minLevelRequired;
    durationHours = durationHoursOfEgg;
    LoadAvailableBeasts();
}

// ---- The event's record ----

std::string RazoRaviver::GetPlayerPrefsData() { return KPlayerPrefs::GetRazoRaviverEventData(); }

void RazoRaviver::SetPlayerPrefsData(const std::string& json) { KPlayerPrefs::SetRazoRaviverEventData(json); }

std::optional<RazoRaviver> RazoRaviver::Parse(const std::string& json) {
    // An empty record is the normal case of nothing saved yet and passes without a log line; only
    // text that does not read is worth a warning. Both give nullopt.
    if (json.empty()) return std::nullopt;
    auto parsed = engine::JsonRecord::Parse<RazoRaviver>(json);
    if (!parsed) {
        engine::Log::Warning("The beast-hatching event's record does not read: " + parsed.error());
        return std::nullopt;
    }
    return std::move(*parsed);
}

// The fallback argument is built even when the record reads, and its constructor loads the
// catalogue, so a call costs more than the parse. Current calls this once and then keeps the
// result.
RazoRaviver RazoRaviver::LoadEventFromPlayerPrefs() { return Parse(GetPlayerPrefsData()).value_or(RazoRaviver{}); }

void RazoRaviver::SaveEventToPlayerPrefs() const {
    // A failure while serialising skips the write, so the previously stored record stays in place.
    try {
        SetPlayerPrefsData(engine::JsonRecord::ToText(*this));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error serializing razo raviver data for save: ") + e.what());
    }
}

RazoRaviver* RazoRaviver::Current() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    if (!liveOps) return nullptr;
    // Loaded on first use and then shared, so that changes made through one caller are seen by the
    // next. The returned pointer is owned by LiveOpsService and stays valid only while that event
    // is held.
    if (!liveOps->RazoRaviver_) liveOps->RazoRaviver_ = std::make_shared<RazoRaviver>(LoadEventFromPlayerPrefs());
    return liveOps->RazoRaviver_.get();
}

// ---- Its course ----

bool RazoRaviver::UpdateAndCheckActiveStatus() {
    // The order of the checks matters: an expired egg is settled first, then the window and the
    // level are tested, and only then may the event open. The clock is read once so that all tests
    // see the same moment.
    const engine::DateTime now = TimeProvider::Current().Now();
    // A running egg keeps its countdown after the window closed.
    if (eventEndTime - now <= engine::TimeSpan() && isStarted && !hasEnded && !isCompleted) {
        EndEvent();
        return false;
    }
    if (now < activationStartTime || now > activationEndTime || KPlayer::GetLevelScoresCount() < minLevel) {
        // isStarted is left alone, so a running egg is still ended by the check above once its
        // countdown is over.
        isActive = false;
        return false;
    }
    if (!isActive) {
        // Opening needs a moment strictly inside the window, whereas an event already active stays
        // so at the exact start or end. An event that was completed or ended does not open again.
        if (isCompleted || hasEnded || now == activationStartTime || now == activationEndTime) return false;
        isActive = true;
    }
    // Settles a completion noted since the last check. EndEvent clears isActive and sets hasEnded,
    // so this call returns false and later ones stop at the test above instead of ending the event
    // twice.
    if (isCompleted) EndEvent();
    return isActive;
}

void RazoRaviver::StartEvent() {
    // The new round starts with a cleared hatchery. The countdown does not begin here but in
    // EventStarted.
    if (beastData) beastData->ClearHatchery();
    Queue(PopupType::PopupRazoRaviverChooseEgg);
    Queue(PopupType::PopupRazoRaviverStart);
    Queue(PopupType::PopupRazoRaviverCollection);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvRazoRaviverStarted(versionNumber);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", "RazoRaviver", versionNumber, 0, false, "", GroupId()));
    if (auto* segmentation = SegmentationManager::Instance()) segmentation->InitAdData(RazoRaviverAd::Name, true);
}

void RazoRaviver::EventStarted() {
    // A duration of zero would make the egg expire at once, so it becomes a full day.
    if (durationHours == 0) durationHours = 24;
    const engine::DateTime now = TimeProvider::Current().Now();
    // End and start come from the same reading of the clock, so they lie exactly durationHours
    // apart. Saving afterwards lets the countdown go on after a restart.
    eventEndTime = now.AddHours(durationHours);
    isStarted = true;
    timeStarted = now;
    SaveEventToPlayerPrefs();
}

void RazoRaviver::EndEvent() {
    isActive = false;
    hasEnded = true;
    auto* analytics = KAnalyticsController::Instance();
    // An egg still in the hatchery means it was not raised in time, and a missing beast record
    // counts as failure too. This has to be decided before ClearHatchery below, which changes the
    // hatchery that the test reads.
    if (!beastData || beastData->hatchery.HasEgg()) {
        Queue(PopupType::PopupRazoRaviverFailed);
        if (analytics) analytics->EvRazoRaviverFailed(versionNumber);
    } else {
        isCompleted = true;
        Queue(PopupType::PopupRazoRaviverSuccess);
        ShowRewards(true, 0);
        if (analytics) analytics->EvRazoRaviverCompleted(versionNumber);
    }
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", "RazoRaviver", false, "", 0, 0, 0, GroupId(), 0));
    if (beastData) beastData->ClearHatchery();
    // Both records are written: the event's, so that hasEnded holds after a restart, and the
    // beasts', so that the cleared hatchery does too.
    SaveEventToPlayerPrefs();
    SaveBeastData();
}

// Queues the end reward when isFinal is set, ignoring evolvingStage, and otherwise the set for
// that stage. A missing configuration is logged and no reward popup is queued.
void RazoRaviver::ShowRewards(bool isFinal, int32_t evolvingStage) const {
    std::vector<Reward> rewards;
    if (isFinal) {
        if (!endEventReward) {
            engine::Log::Error("RazoRaviver: the configuration has no end reward; none is shown");
            return;
        }
        rewards = *endEventReward;
    } else {
        if (!evolutionRewards || evolutionRewards->empty()) {
            engine::Log::Error("RazoRaviver: the configuration has no evolution rewards; none is shown");
            return;
        }
        // The empty case is ruled out above because last would be -1 and std::clamp needs a lower
        // bound no higher than the upper.
        const int32_t last = static_cast<int32_t>(evolutionRewards->size()) - 1;
        // Stages count from 1, and out-of-range ones take the nearest set: with three sets, stages
        // 0 and 1 give index 0, stage 3 gives 2, and stage 7 also gives 2.
        rewards = (*evolutionRewards)[static_cast<size_t>(std::clamp(evolvingStage - 1, 0, last))];
    }
    // The parameters travel as std::any, which keeps the exact type; the string and the number are
    // therefore spelled out, as a bare literal would be stored as const char*.
    Queue(PopupType::PopupDeepLinkReward, {rewards, true, std::string("razoRaviver"), int32_t{1}});
}

engine::DateTime RazoRaviver::GetEndTimeAdjusted() const {
    // MinValue means that no countdown has begun. The answer is then the end an egg would have if
    // started now: at 10:00 with 24 hours, 10:00 the next day. The duration comes from the held
    // event, or from this one without a service.
    if (eventEndTime != engine::DateTime::MinValue) return eventEndTime;
    const RazoRaviver* held = Current();
    return TimeProvider::Current().Now().AddHours((held ? held : this)->durationHours);
}

void RazoRaviver::SetTestEvent() {
    const engine::DateTime now = TimeProvider::Current().Now();
    const std::optional<RazoRaviver> stored = Parse(GetPlayerPrefsData());
    // The window runs from a day ago to a day ahead and the level needed is 0, so the event can
    // open at once. The version carries on from the stored record, or is 1 without one.
    RazoRaviver test(now.AddDays(-1), now.AddDays(1), stored ? stored->versionNumber : 1, 0, 24);
    LiveOpsService* liveOps = LiveOpsService::Instance();
    if (!liveOps) return;
    try {
        liveOps->SetLegacyLiveOpsData(engine::JsonRecord::ToText(test), LiveEventType::RazoRaviver);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RazoRaviver: the test event was not taken: ") + e.what());
    }
    // Replaces the held event by one read from the stored record, even if the hand-over above
    // threw. Pointers taken from Current before this should be fetched again.
    liveOps->RazoRaviver_ = std::make_shared<RazoRaviver>(LoadEventFromPlayerPrefs());
}

// ---- The catalogue ----

void RazoRaviver::LoadAvailableBeasts() {
    // Starts from an empty catalogue so that a repeated load does not double it. If the folder
    // cannot be listed it stays empty and the loaded flag is false; a single bad file is merely
    // skipped.
    availableBeasts_.clear();
    const std::string folder = std::string(resourcesPath) + "/ScriptableObjects";
    auto entries = engine::Resources::List(folder);
    if (!entries) {
        engine::Log::Error("RazoRaviver: no beast catalogue at " + folder + ": " + entries.error());
        availableBeastsLoaded_ = false;
        return;
    }
    for (const engine::ResourceEntry& entry : *entries) {
        auto json = engine::Resources::LoadJson(entry.path);
        if (!json) continue;
        auto beast = engine::JsonRecord::FromJson<RazoRaviverBeast>(*json);
        if (!beast) {
            engine::Log::Error("RazoRaviver: the beast definition " + entry.path + " does not read: " + beast.error());
            continue;
        }
        availableBeasts_.push_back(std::move(*beast));
    }
    availableBeastsLoaded_ = true;
}

// Gives the first match in catalogue order, whatever its evolution stage. The pointer leads into
// availableBeasts_, so a new load of the catalogue makes it invalid.
const RazoRaviverBeast* RazoRaviver::FindAvailableBeast(BeastType type, BeastSubType subType) const {
    for (const RazoRaviverBeast& beast : availableBeasts_)
        if (beast.beastType == type && beast.beastSubType == subType) return &beast;
    return nullptr;
}

std::vector<RazoRaviverBeast> RazoRaviver::GetAllowedBeasts() const {
    using Skin = KSpecialSkinEdition::SkinType;
    // A seasonal skin narrows the nest to its own type, so under WINTER only Christmas eggs
    // remain; other skins draw from CommonBeasts.
    auto allowed = [](BeastType type) {
        switch (KGameSettings::Skin) {
            case Skin::HALLOWEEN: return type == BeastType::Halloween;
            case Skin::WINTER: return type == BeastType::Christmas;
            case Skin::EASTER: return type == BeastType::Easter;
            default: return std::find(CommonBeasts.begin(), CommonBeasts.end(), type) != CommonBeasts.end();
        }
    };
    std::vector<RazoRaviverBeast> out;
    for (const RazoRaviverBeast& beast : availableBeasts_)
        if (beast.evolutionStage == EvolutionStage::Egg && allowed(beast.beastType)) out.push_back(beast);
    return out;
}

// Picks at most three eggs for the nest, leaving out subtypes the player already has, but only as
// long as more than three remain.
std::vector<RazoRaviverBeast> RazoRaviver::GetBeastsForNest() const {
    std::vector<RazoRaviverBeast> eggs = GetAllowedBeasts();
    // Highest subtype first, with equal ones kept in catalogue order. The order matters because
    // both the removal and the final cut work from the front.
    std::stable_sort(eggs.begin(), eggs.end(), [](const RazoRaviverBeast& a, const RazoRaviverBeast& b) {
        return a.beastSubType > b.beastSubType;
    });
    const BeastData collected = beastData ? *beastData : GetBeastDataLocal();
    auto isCollected = [&](BeastSubType subType) {
        const auto& all = collected.beastiary.collection;
        return std::any_of(all.begin(), all.end(), [&](const RazoRaviverBeast& b) { return b.beastSubType == subType; });
    };
    size_t i = 0;
    // With five eggs of which the second and fourth are collected, the second goes, then the
    // fourth, and the loop stops at three. After an erase i stays put, since the next egg has
    // moved into that place.
    while (eggs.size() > 3) {
        // Every remaining egg has been looked at and is uncollected, so the first three are kept.
        if (i >= eggs.size()) {
            eggs.resize(3);
            break;
        }
        if (isCollected(eggs[i].beastSubType))
            eggs.erase(eggs.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return eggs;
}

// Returns the stored nest when it is usable, so the player meets the same eggs on each visit;
// otherwise draws a new one and stores it.
std::vector<RazoRaviverBeast> RazoRaviver::GetEggs() const {
    const std::string stored = KPlayerPrefs::GetRandomizedEggs();
    if (!stored.empty() && stored != "null") {
        auto eggs = engine::JsonRecord::Parse<std::vector<RazoRaviverBeast>>(stored);
        if (!eggs) {
            engine::Log::Error("RazoRaviver: the stored nest does not read: " + eggs.error());
        } else if (!eggs->empty()) {
            // One unknown egg is enough to discard the whole nest. Only type and subtype are
            // compared, not the rest of the stored definition.
            const bool allKnown = std::all_of(eggs->begin(), eggs->end(), [this](const RazoRaviverBeast& egg) {
                return FindAvailableBeast(egg.beastType, egg.beastSubType) != nullptr;
            });
            if (allKnown) return std::move(*eggs);
            // An older catalogue's nest: its eggs could not be raised.
            engine::Log::Warning("RazoRaviver: the stored nest holds eggs the catalogue no longer has; a new nest");
        }
    }
    std::vector<RazoRaviverBeast> eggs = GetBeastsForNest();
    KPlayerPrefs::SetRandomizedEggs(engine::JsonRecord::ToText(eggs));
    return eggs;
}

// GetEggs takes this text for no nest, the same as an empty string, and draws a new one on its
// next call.
void RazoRaviver::ClearStoredNest() { KPlayerPrefs::SetRandomizedEggs("null"); }

// ---- The player's beasts ----

bool RazoRaviver::HasBeasts() {
    // The record in memory wins over the stored one. When only the stored one exists it is parsed
    // for this answer alone and not kept in beastData; text that does not read counts as no
    // beasts.
    if (beastData) return !beastData->beastiary.collection.empty();
    const std::string stored = KPlayerPrefs::GetRazoRaviverBeastData();
    if (stored.empty()) return false;
    auto record = engine::JsonRecord::Parse<BeastData>(stored);
    return record && !record->beastiary.collection.empty();
}

// Reads the device's copy without touching beastData. Nothing stored and an unreadable record both
// come back as an empty BeastData, so the caller cannot tell them apart.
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
    // Without a record in memory nothing is written, so the stored one is not overwritten by an
    // empty one.
    if (!beastData) return;
    std::string text;
    try {
        // The time stamp goes on a copy first and reaches beastData only after the text was made,
        // so a failed serialisation leaves the record in memory unchanged.
        BeastData stamped = *beastData;
        stamped.timeSaved = TimeProvider::Current().UtcNow();
        text = engine::JsonRecord::ToText(stamped);
        beastData->timeSaved = stamped.timeSaved;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RazoRaviver: the beast data could not be serialised: ") + e.what());
        return;
    }
    // The device and the backend get the same text with the same stamp. The device comes first and
    // is written even without a web service.
    KPlayerPrefs::SetRazoRaviverBeastData(text);
    if (KDBWebService* client = KDBWebService::Instance()) client->SetRazoRaviverBeastData(text);
}

void RazoRaviver::LoadBeastData(bool clearHatchery) {
    // Readers never meet an empty record while the backend's answer is on its way.
    BeastData local = GetBeastDataLocal();
    if (clearHatchery) local.ClearHatchery();
    // Set before the request goes out. The hatchery is already cleared in this copy if asked for,
    // and the same flag is passed on with the request.
    beastData = std::move(local);
    if (KDBWebService* client = KDBWebService::Instance()) client->GetRazoRaviverBeastData(clearHatchery, false);
}
