#include "analytics/EvError.h"

namespace FHAnalytics {

EvError::EvError(std::string error_, std::string origin_, std::string stack_trace_)
    : SnowPlowFieldsEvent("error", "1-0-0", 0),
      error(std::move(error_)),
      origin(std::move(origin_)),
      stack_trace(std::move(stack_trace_)) {}

}  // namespace FHAnalytics
