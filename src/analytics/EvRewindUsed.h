/*
 * Declares an event that holds two numbers and three strings and lists them for a JSON visitor in
 * JsonFields.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A rewind taken in a level, with what it cost.
class EvRewindUsed : public SnowPlowFieldsEvent<EvRewindUsed> {
public:
    EvRewindUsed(int32_t level, std::string group_id, int32_t gold_spent, std::string currency,
                 std::string source);

    int32_t level;
    std::string group_id;
    int32_t gold_spent;
    std::string currency;
    std::string source;

    // The quoted names are the keys the visitor gets, so a renamed member leaves the output as it
    // was unless its string changes too.
    template <class F>
    void JsonFields(F& f) {
        f.field("level", level);
        f.field("group_id", group_id);
        f.field("gold_spent", gold_spent);
        f.field("currency", currency);
        f.field("source", source);
    }
};

}  // namespace FHAnalytics
