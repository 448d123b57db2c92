/*
 * Collects an event's position and session data through chained setters, and Build wraps the
 * result with the schema address. A setter called twice overwrites its key.
 */
#include "analytics/EventContext.h"

#include "analytics/Constants.h"

namespace FHAnalytics {

EventContext& EventContext::SetEventIndex(int32_t eventIndex) {
    data_["event_index"] = eventIndex;
    return *this;
}

EventContext& EventContext::SetEventSessionIndex(int32_t eventSessionIndex) {
    data_["event_session_index"] = eventSessionIndex;
    return *this;
}

EventContext& EventContext::SetPreviousEventName(const std::string& previousEvent) {
    // The key is left out when there is no previous event. For the same reason, empty text does
    // not clear a name set earlier.
    if (!previousEvent.empty()) data_["previous_event"] = previousEvent;
    return *this;
}

EventContext& EventContext::SetSendboxMode(bool sandboxMode) {
    data_["sandbox_mode"] = sandboxMode;
    return *this;
}

EventContext& EventContext::SetSessionID(const std::string& sessionID) {
    if (!sessionID.empty()) data_["session_id"] = sessionID;
    return *this;
}

EventContext& EventContext::SetSessionTimePassed(float sessionTimePassed) {
    data_["session_time"] = engine::JsonRecord::FloatValue(sessionTimePassed);
    return *this;
}

engine::Json EventContext::Build() const {
    // Leaves data_ as it is, so more keys can be set and Build called again.
    return engine::Json{{Constants::SCHEMA, Constants::SCHEMA_EVENT_CONTEXT()}, {Constants::DATA, data_}};
}

}  // namespace FHAnalytics
