#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "events/legacy/LiveEventType.h"
#include "player/ListenerList.h"

// What every older timed event carries in its record: its kind, window, edition, entry level and
// lifecycle flags. The subclasses add their own members and decide about time.
class LiveEvent {
public:
    virtual ~LiveEvent() = default;

    // Raised with the event when it starts running and when it ends.
    static inline ListenerList<const LiveEvent&> OnEventStart;
    static inline ListenerList<const LiveEvent&> OnEventEnd;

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
};
