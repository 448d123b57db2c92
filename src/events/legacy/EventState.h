#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "events/legacy/LiveEventConfig.h"

// The stored course of one edition of one configured event through its window. Times are UTC,
// except the days played, which are the player's local calendar days.
class EventState {
public:
    EventState() = default;
    explicit EventState(LiveEventConfig config) : eventConfig(std::move(config)) {}

    LiveEventConfig eventConfig;
    LiveEventState CurrentState = LiveEventState::Unavailable;
    // Created on first use.
    std::optional<std::vector<engine::DateTime>> DaysPlayedOn;

    ::LiveEventType EventType() const { return eventConfig.LiveEventType; }
    int32_t EventVersion() const { return eventConfig.VersionNumber; }
    int32_t DurationHours() const { return eventConfig.DurationHours; }
    bool KeepAlive() const { return eventConfig.KeepAlive; }
    const engine::Json& EventSpecificConfig() const { return eventConfig.EventSpecificConfig; }
    // A run without its own length follows the configured window.
    engine::DateTime StartTime() const;
    void SetStartTime(engine::DateTime start) { startTime_ = start; }
    engine::DateTime EndTime() const;
    bool FinalGoalReached() const { return finalGoalReached_; }
    // Reaching the goal is acted on at once.
    void SetFinalGoalReached(bool reached);

    // Advances the state on the UTC clock and the player's completed levels.
    void Update();
    // Adds today's local calendar day once.
    void RegisterDayPlayed();
    void SetEventStarted();
    void SetEventCompleted();

    // "{kind}EventState".
    static std::string StoreKey(::LiveEventType type);
    void SaveLocal() const;
    // The stored state of the configuration's kind; none when absent, empty or unreadable (logged).
    static std::optional<EventState> LoadLocal(const LiveEventConfig& config);

    engine::Json ToJson() const;
    // Takes "eventConfig", "StartTime", "CurrentState", "DaysPlayedOn" and "FinalGoalReached" in
    // the order of the text; the other keys are written for information only.
    static engine::Result<EventState> FromJson(const engine::Json& json);

private:
    engine::DateTime startTime_ = engine::DateTime::MinValue;
    bool finalGoalReached_ = false;
};
