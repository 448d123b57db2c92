#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/JsonRecord.h"

namespace FHAnalytics {

// One record of the event pipeline. Its name, schema version and priority travel beside the
// data; the data are the record's own fields under their names (Parameters).
class SnowPlowAnalyticEvent {
public:
    virtual ~SnowPlowAnalyticEvent() = default;

    const std::string& EventName() const { return eventName_; }
    // "1-0-0": major, minor, patch.
    const std::string& SchemaVersion() const { return schemaVersion_; }
    // 0, 100 or 1000; higher is sent earlier.
    int32_t Priority() const { return priority_; }

    // The data, read when the record is sent. Null members are not sent.
    virtual engine::Json Parameters() const = 0;

protected:
    SnowPlowAnalyticEvent(std::string eventName, std::string schemaVersion, int32_t priority)
        : eventName_(std::move(eventName)), schemaVersion_(std::move(schemaVersion)), priority_(priority) {}

private:
    std::string eventName_;
    std::string schemaVersion_;
    int32_t priority_;
};

// A record whose data are exactly its JsonFields, in declaration order.
template <class T>
class SnowPlowFieldsEvent : public SnowPlowAnalyticEvent {
public:
    engine::Json Parameters() const override {
        return engine::JsonRecord::ToJson(static_cast<const T&>(*this));
    }

protected:
    using SnowPlowAnalyticEvent::SnowPlowAnalyticEvent;
};

}  // namespace FHAnalytics
