/*
 * Moves one event through its states by comparing the clock, the player's completed levels and the
 * goal flag with the event's configuration, and keeps the result in the player preferences. Update
 * derives the state; SetEventStarted and SetEventCompleted set it directly and save at once,
 * whereas Update and RegisterDayPlayed leave saving to the caller. LoadLocal and FromJson rebuild
 * the state from what SaveLocal and ToJson wrote.
 */
#include "events/legacy/EventState.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

engine::DateTime EventState::StartTime() const {
    return eventConfig.DurationHours < 1 ? eventConfig.ActivationStartTime : startTime_;
}

// With a duration of 48 hours, a run started at 10:00 on the 3rd ends at 10:00 on the 5th, even if
// the activation window closes on the 4th. A duration below 1 uses the window's end instead.
engine::DateTime EventState::EndTime() const {
    return eventConfig.DurationHours < 1 ? eventConfig.ActivationEndTime
                                         : startTime_.AddHours(eventConfig.DurationHours);
}

void EventState::SetFinalGoalReached(bool reached) {
    finalGoalReached_ = reached;
    Update();
}

void EventState::Update() {
    // Completed is final. The checks after it run in order of priority, so too few completed
    // levels make even a started event Unavailable, whatever the clock says.
    if (CurrentState == LiveEventState::Completed) return;
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    if (KPlayer::GetLevelScoresCount() < eventConfig.MinLevelRequired) {
        CurrentState = LiveEventState::Unavailable;
        return;
    }
    if (now < eventConfig.ActivationStartTime) {
        CurrentState = LiveEventState::Comming;
        return;
    }
    // The window includes its start and excludes its end. Inside it, Unavailable and Comming
    // become Ready while Ready and Ended stay; past it, an event that is not Started becomes
    // Unavailable, Ended included.
    const bool insideWindow = now < eventConfig.ActivationEndTime;
    if (CurrentState != LiveEventState::Started) {
        if (!insideWindow)
            CurrentState = LiveEventState::Unavailable;
        else if (CurrentState == LiveEventState::Unavailable || CurrentState == LiveEventState::Comming)
            CurrentState = LiveEventState::Ready;
        return;
    }
    // A started run outlives the window until its own end or its goal.
    if (finalGoalReached_ || now >= EndTime()) CurrentState = LiveEventState::Ended;
}

void EventState::RegisterDayPlayed() {
    if (!DaysPlayedOn) DaysPlayedOn.emplace();
    const engine::DateTime today = TimeProvider::Current().Now().Date();
    if (std::find(DaysPlayedOn->begin(), DaysPlayedOn->end(), today) == DaysPlayedOn->end())
        DaysPlayedOn->push_back(today);
}

void EventState::SetEventStarted() {
    startTime_ = TimeProvider::Current().UtcNow();
    CurrentState = LiveEventState::Started;
    SaveLocal();
}

void EventState::SetEventCompleted() {
    CurrentState = LiveEventState::Completed;
    SaveLocal();
}

// The key holds the kind but no version, so saving a new edition overwrites the state of the one
// before.
std::string EventState::StoreKey(::LiveEventType type) {
    return std::string(LiveEventTypeName(type)) + KPlayerPrefs::EVENT_STATE_SUFFIX;
}

void EventState::SaveLocal() const {
    KPlayerPrefs::SetString(StoreKey(EventType()), engine::JsonRecord::Dump(ToJson()));
}

std::optional<EventState> EventState::LoadLocal(const LiveEventConfig& config) {
    const std::string key = StoreKey(config.LiveEventType);
    const std::string text = KPlayerPrefs::GetString(key);
    if (text.empty()) return std::nullopt;
    auto json = engine::JsonRecord::ParseText(text);
    if (!json) {
        engine::Log::Error("Stored event state " + key + " does not read: " + json.error());
        return std::nullopt;
    }
    auto state = FromJson(*json);
    if (!state) {
        engine::Log::Error("Stored event state " + key + " does not read: " + state.error());
        return std::nullopt;
    }
    // The state carries the configuration saved with it, so its version can differ from the one
    // passed in; EventService compares the two.
    return std::move(*state);
}

engine::Json EventState::ToJson() const {
    using engine::JsonRecord;
    engine::Json out = engine::Json::object();
    out["eventConfig"] = JsonRecord::ToJson(eventConfig);
    out["EventType"] = static_cast<int32_t>(EventType());
    out["EventVersion"] = EventVersion();
    // Writes the effective start, which is the window's start for a run without its own length.
    out["StartTime"] = JsonRecord::ToJson(StartTime());
    out["DurationHours"] = DurationHours();
    out["CurrentState"] = static_cast<int32_t>(CurrentState);
    out["DaysPlayedOn"] = JsonRecord::ToJson(DaysPlayedOn);
    out["FinalGoalReached"] = finalGoalReached_;
    out["KeepAlive"] = KeepAlive();
    out["EventSpecificConfig"] = EventSpecificConfig();
    return out;
}

engine::Result<EventState> EventState::FromJson(const engine::Json& json) {
    using engine::JsonRecord;
    if (!json.is_object()) return engine::Failure{"an event state is an object"};
    EventState state;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const engine::Json& value = it.value();
        if (value.is_null()) continue;
        auto fail = [&](const std::string& why) { return engine::Failure{key + ": " + why}; };
        if (key == "eventConfig") {
            auto config = JsonRecord::FromJson<LiveEventConfig>(value);
            if (!config) return fail(config.error());
            state.eventConfig = std::move(*config);
        } else if (key == "StartTime") {
            auto start = JsonRecord::FromJson<engine::DateTime>(value);
            if (!start) return fail(start.error());
            state.startTime_ = *start;
        } else if (key == "CurrentState") {
            auto current = JsonRecord::FromJson<int32_t>(value);
            if (!current) return fail(current.error());
            // Checked before the cast so that a number outside the range cannot become a state;
            // this relies on Completed being the highest value.
            if (*current < 0 || *current > static_cast<int32_t>(LiveEventState::Completed))
                return fail("no such state " + std::to_string(*current));
            state.CurrentState = static_cast<LiveEventState>(*current);
        } else if (key == "DaysPlayedOn") {
            auto days = JsonRecord::FromJson<std::vector<engine::DateTime>>(value);
            if (!days) return fail(days.error());
            state.DaysPlayedOn = std::move(*days);
        } else if (key == "FinalGoalReached") {
            auto reached = JsonRecord::FromJson<bool>(value);
            if (!reached) return fail(reached.error());
            // Runs Update on what has been read so far, so the position of this key among the
            // others can affect the resulting state.
            state.SetFinalGoalReached(*reached);
        }
    }
    return state;
}
