#pragma once

#include <cstdint>
#include <string>

#include "engine/JsonRecord.h"

namespace FHAnalytics {

// The maker's event context: where an event stands in the install's sequence and its session.
// Keys in the order they are set; the empty text adds nothing.
class EventContext {
public:
    EventContext& SetEventIndex(int32_t eventIndex);
    EventContext& SetEventSessionIndex(int32_t eventSessionIndex);
    EventContext& SetPreviousEventName(const std::string& previousEvent);
    EventContext& SetSendboxMode(bool sandboxMode);
    EventContext& SetSessionID(const std::string& sessionID);
    EventContext& SetSessionTimePassed(float sessionTimePassed);

    // {"schema": the event context's address, "data": the keys set}
    engine::Json Build() const;

private:
    engine::Json data_ = engine::Json::object();
};

}  // namespace FHAnalytics
