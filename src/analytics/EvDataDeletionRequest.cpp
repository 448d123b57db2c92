/*
 * Supplies the data deletion event's fixed name to the base constructor.
 */
#include "analytics/EvDataDeletionRequest.h"

namespace FHAnalytics {

EvDataDeletionRequest::EvDataDeletionRequest() : SnowPlowAnalyticEvent("data_deletion_request", "1-0-0", 0) {}

}  // namespace FHAnalytics
