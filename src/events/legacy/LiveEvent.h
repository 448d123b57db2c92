#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "events/legacy/LiveEventType.h"
#include "player/ListenerList.h"

// What every older timed event carries in its record: its kind, window, edition, entry level and
// lifecycle flags. The subclasses add their own members and decide about time.
class LiveEvent {
public:
    virtual ~LiveEvent() = default;

    LiveEvent() = default;
    LiveEvent(LiveEventType type, engine::DateTime activationStart, engine::DateTime activationEnd, int32_t daysPlayed,
              int32_t version, std::vector<engine::DateTime> daysPlayedOn, int32_t minLevelRequired, bool active)
        : liveEventType(type),
          activationStartTime(activationStart),
          activationEndTime(activationEnd),
          versionNumber(version),
          minLevel(minLevelRequired),
          isActive(active),
          daysPlayed_(daysPlayed),
          daysPlayedOn_(std::move(daysPlayedOn)) {}
    LiveEvent(LiveEventType type, engine::DateTime activationStart, engine::DateTime activationEnd,
              engine::DateTime startedAt, int32_t daysPlayed, int32_t version, int32_t minLevelRequired, bool active,
              bool runStarted, bool ended, engine::DateTime endTime)
        : liveEventType(type),
          activationStartTime(activationStart),
          activationEndTime(activationEnd),
          timeStarted(startedAt),
          versionNumber(version),
          minLevel(minLevelRequired),
          isActive(active),
          isStarted(runStarted),
          hasEnded(ended),
          eventEndTime(endTime),
          daysPlayed_(daysPlayed) {}

    // Raised with the event when it starts running, when it ends, and when its goal is reached
    // with nothing left to claim. Screens subscribe while they are enabled.
    static inline ListenerList<const LiveEvent&> OnEventStart;
    static inline ListenerList<const LiveEvent&> OnEventEnd;
    static inline ListenerList<const LiveEvent&> OnEventComplete;

    LiveEventType liveEventType = LiveEventType::RankingEvent;
    engine::DateTime activationStartTime = engine::DateTime::MaxValue;
    engine::DateTime activationEndTime = engine::DateTime::MinValue;
    engine::DateTime timeStarted = engine::DateTime::MinValue;
    // Compared by absolute value; the backend raises it for a new edition.
    int32_t versionNumber = 0;
    // A stored copy below this edition is replaced even while it runs.
    int32_t minimumForcedVersionNumber = 0;
    int32_t minLevel = 0;
    bool isActive = false;
    bool isStarted = false;
    bool isCompleted = false;
    bool hasEnded = false;
    engine::DateTime eventEndTime = engine::DateTime::MinValue;
    int32_t durationHours = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("liveEventType", liveEventType);
        f.field("activationStartTime", activationStartTime);
        f.field("activationEndTime", activationEndTime);
        f.field("timeStarted", timeStarted);
        f.field("versionNumber", versionNumber);
        f.field("minimumForcedVersionNumber", minimumForcedVersionNumber);
        f.field("minLevel", minLevel);
        f.field("isActive", isActive);
        f.field("isStarted", isStarted);
        f.field("isCompleted", isCompleted);
        f.field("hasEnded", hasEnded);
        f.field("eventEndTime", eventEndTime);
        f.field("durationHours", durationHours);
    }

    // Counts the calendar day of `date` once, however often it is played.
    void RegisterDayPlayed(engine::DateTime date) {
        const engine::DateTime day = date.Date();
        for (const engine::DateTime& known : daysPlayedOn_)
            if (known == day) return;
        daysPlayedOn_.push_back(day);
        daysPlayed_ = static_cast<int32_t>(daysPlayedOn_.size());
    }
    engine::DateTime GetEndTime() const { return eventEndTime; }
    void SetEndTime(engine::DateTime date) { eventEndTime = date; }
    int32_t GetDaysPlayed() const { return daysPlayed_; }
    void SetDaysPlayed(int32_t days) { daysPlayed_ = days; }
    const std::vector<engine::DateTime>& GetDaysPlayedOn() const { return daysPlayedOn_; }
    void SetDaysPlayedOn(std::vector<engine::DateTime> days) { daysPlayedOn_ = std::move(days); }

private:
    // The player's own record of play; never part of the event's JSON.
    int32_t daysPlayed_ = 0;
    std::vector<engine::DateTime> daysPlayedOn_;
};
