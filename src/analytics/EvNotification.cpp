/*
 * Fills a notification record by moving in the caller's four texts, which are kept as given with
 * no check of their values.
 */
#include "analytics/EvNotification.h"

#include <utility>

namespace FHAnalytics {

EvNotification::EvNotification(std::string screen_, std::string message_id_, std::string message_type_,
                               std::string status_)
    : SnowPlowFieldsEvent("notification", "1-0-0", 0),
      screen(std::move(screen_)),
      message_id(std::move(message_id_)),
      message_type(std::move(message_type_)),
      status(std::move(status_)) {}

}  // namespace FHAnalytics
