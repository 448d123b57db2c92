#pragma once

#include <string>
#include <typeindex>

#include "engine/DateTime.h"

// Ready-made configurations that start a live op at once for a window of the tester's choosing:
// the always-replace version and the debug flag, so a regular delivery cannot replace one until
// it has ended.
class LiveOpsTestFactory {
public:
    // The configuration's JSON for that live-op class and window. A class without a test
    // configuration throws std::out_of_range.
    static std::string GetTestConfig(std::type_index liveOpsType, engine::DateTime startTime,
                                     engine::DateTime endTime);
    // A readable name of a class, for the errors.
    static std::string ClassName(std::type_index type);
};
