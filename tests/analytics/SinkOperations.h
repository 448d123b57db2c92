#pragma once

#include <vector>

#include "analytics/KIAnalytics.h"

namespace testsupport {

// Every event operation that takes the hub's map alone, with the member that calls it.
struct MapOperation {
    KIAnalyticsOperation operation;
    void (KIAnalytics::*call)(const AnalyticsParameters&);
};

inline const std::vector<MapOperation>& MapOperations() {
    static const std::vector<MapOperation> all = {
#define SINK_MAP_OPERATION(name) {KIAnalyticsOperation::name, &KIAnalytics::name},
        KIANALYTICS_EVENT_OPERATIONS(SINK_MAP_OPERATION)
#undef SINK_MAP_OPERATION
    };
    return all;
}

}  // namespace testsupport
