/*
 * Holds a sent gift and its reason, set by the constructor and listed by JsonFields.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A gift was sent: what and why.
class EvGiftSent : public SnowPlowFieldsEvent<EvGiftSent> {
public:
    // Three texts in a row: the compiler cannot catch a swapped pair.
    EvGiftSent(std::string gift, std::string reason, std::string group_id);

    std::string gift;
    std::string reason;
    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("gift", gift);
        f.field("reason", reason);
        f.field("group_id", group_id);
    }
};

}  // namespace FHAnalytics
