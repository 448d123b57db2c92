/*
 * Builds the rewind_used event from the level, the amount spent, its currency and its source,
 * storing the values unchecked.
 */
#include "analytics/EvRewindUsed.h"

namespace FHAnalytics {

EvRewindUsed::EvRewindUsed(int32_t level_, std::string group_id_, int32_t gold_spent_, std::string currency_,
                           std::string source_)
    : SnowPlowFieldsEvent("rewind_used", "1-0-0", 100),
      level(level_),
      group_id(std::move(group_id_)),
      gold_spent(gold_spent_),
      currency(std::move(currency_)),
      source(std::move(source_)) {}

}  // namespace FHAnalytics
