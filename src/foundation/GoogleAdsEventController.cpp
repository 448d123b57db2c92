/*
 * Keeps each event's counter in the preferences, under the event's own name as key.
 */
#include "foundation/GoogleAdsEventController.h"

#include "engine/Prefs.h"

int32_t GoogleAdsEventController::Trigger(const std::string& event, int32_t count) {
    // A stored 4 becomes 5 with count -1.
    const int32_t value = count == -1 ? Count(event) + 1 : count;
    engine::Prefs::SetInt(event, value);
    return value;
}

int32_t GoogleAdsEventController::Count(const std::string& event) { return engine::Prefs::GetInt(event, 0); }
