/*
 * Holds one notification's place, identity, type and status, and lists them for a JSON visitor.
 */
#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A notification was shown or answered: where, which and how.
class EvNotification : public SnowPlowFieldsEvent<EvNotification> {
public:
    // All four arguments are strings, so only their order tells message_id from message_type.
    EvNotification(std::string screen, std::string message_id, std::string message_type, std::string status);

    std::string screen;
    std::string message_id;
    std::string message_type;
    std::string status;

    template <class F>
    void JsonFields(F& f) {
        f.field("screen", screen);
        f.field("message_id", message_id);
        f.field("message_type", message_type);
        f.field("status", status);
    }
};

}  // namespace FHAnalytics
