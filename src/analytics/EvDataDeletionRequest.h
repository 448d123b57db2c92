#pragma once

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The player asked for their data to be deleted; the event carries no data.
class EvDataDeletionRequest : public SnowPlowAnalyticEvent {
public:
    EvDataDeletionRequest();
    engine::Json Parameters() const override { return nullptr; }
};

}  // namespace FHAnalytics
