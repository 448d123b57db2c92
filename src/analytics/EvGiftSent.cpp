/*
 * Fills a gift record by moving in the caller's gift, reason and group id.
 */
#include "analytics/EvGiftSent.h"

#include <utility>

namespace FHAnalytics {

EvGiftSent::EvGiftSent(std::string gift_, std::string reason_, std::string group_id_)
    : SnowPlowFieldsEvent("gift_sent", "1-0-0", 0),
      gift(std::move(gift_)),
      reason(std::move(reason_)),
      group_id(std::move(group_id_)) {}

}  // namespace FHAnalytics
