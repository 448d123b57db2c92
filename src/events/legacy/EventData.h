#pragma once

#include <cstdint>
#include <memory>

#include "engine/DateTime.h"

// The player data of one configured event, for the edition it belongs to.
class EventData {
public:
    virtual ~EventData() = default;

    engine::DateTime TimeSaved = engine::DateTime::MinValue;
    int32_t EventVersion = 0;

    // The data to keep when both a device copy (this) and a remote copy exist.
    virtual std::shared_ptr<EventData> Merge(const std::shared_ptr<EventData>& conflictedData) = 0;
};
