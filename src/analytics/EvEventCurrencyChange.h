#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// A live event's own currency changed: which event, the stash before, the amount and the
// currency's name.
class EvEventCurrencyChange : public FHAnalytics::SnowPlowFieldsEvent<EvEventCurrencyChange> {
public:
    EvEventCurrencyChange(std::string event_name, int32_t stash, int32_t amount, std::string collectable_id)
        : SnowPlowFieldsEvent("event_currency_change", "1-0-0", 0),
          event_name(std::move(event_name)),
          stash(stash),
          amount(amount),
          collectable_id(std::move(collectable_id)) {}

    std::string event_name;
    int32_t stash;
    int32_t amount;
    std::string collectable_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("event_name", event_name);
        f.field("stash", stash);
        f.field("amount", amount);
        f.field("collectable_id", collectable_id);
    }
};
