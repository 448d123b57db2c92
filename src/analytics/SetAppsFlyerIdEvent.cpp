/*
 * Gives the record its fixed name, schema version and highest priority, and stores the id.
 */
#include "analytics/SetAppsFlyerIdEvent.h"

#include <utility>

namespace FHAnalytics {

SetAppsFlyerIdEvent::SetAppsFlyerIdEvent(std::string appsflyer_id_)
    : SnowPlowFieldsEvent("set_appsflyer_id", "1-0-0", 1000),
      appsflyer_id(std::move(appsflyer_id_)) {}

}  // namespace FHAnalytics
