/*
 * Builds the rateit_clicked event around its one field, the caller's group id.
 */
#include "analytics/EvRateItClicked.h"

#include <utility>

namespace FHAnalytics {

EvRateItClicked::EvRateItClicked(std::string group_id_)
    : SnowPlowFieldsEvent("rateit_clicked", "1-0-0", 0), group_id(std::move(group_id_)) {}

}  // namespace FHAnalytics
