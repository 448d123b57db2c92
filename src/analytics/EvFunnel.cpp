/*
 * Fills a funnel record by moving in the caller's step, type and funnel name.
 */
#include "analytics/EvFunnel.h"

namespace FHAnalytics {

EvFunnel::EvFunnel(std::string step_, std::string type_, std::string funnel_)
    : SnowPlowFieldsEvent("funnel", "1-0-0", 100),
      step(std::move(step_)),
      type(std::move(type_)),
      funnel(std::move(funnel_)) {}

}  // namespace FHAnalytics
