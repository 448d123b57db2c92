#pragma once

#include <cstdint>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "events/legacy/LiveEventType.h"
#include "foundation/GameResource.h"

// Where one edition of a configured event stands; stored as its number.
enum class LiveEventState : int32_t {
    Unavailable = 0,
    Comming = 1,  // the window has not begun
    Ready = 2,
    Started = 3,
    Ended = 4,
    Completed = 5,
};

// One configured event as the backend delivers it; the service keeps one per kind.
// Its window is on the UTC clock.
struct LiveEventConfig {
    ::LiveEventType LiveEventType = ::LiveEventType::RankingEvent;
    engine::DateTime ActivationStartTime = engine::DateTime::MinValue;
    engine::DateTime ActivationEndTime = engine::DateTime::MinValue;
    // 0 or less: a run lasts until ActivationEndTime.
    int32_t DurationHours = 0;
    int32_t VersionNumber = 0;
    int32_t MinLevelRequired = 0;
    // Carried and stored; nothing grants it.
    std::vector<GameResource> EndEventReward;
    // The kind's own settings, passed through unread.
    engine::Json EventSpecificConfig;
    // A completed or unavailable event keeps its controller.
    bool KeepAlive = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("LiveEventType", LiveEventType);
        f.field("ActivationStartTime", ActivationStartTime);
        f.field("ActivationEndTime", ActivationEndTime);
        f.field("DurationHours", DurationHours);
        f.field("VersionNumber", VersionNumber);
        f.field("MinLevelRequired", MinLevelRequired);
        f.field("EndEventReward", EndEventReward);
        f.field("EventSpecificConfig", EventSpecificConfig);
        f.field("KeepAlive", KeepAlive);
    }
};
