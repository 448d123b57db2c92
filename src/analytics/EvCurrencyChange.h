#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A change of one of the player's currencies. Making the record also logs the player's state
// (trigger "currency_change"), so that reaches the pipeline first.
class EvCurrencyChange : public SnowPlowFieldsEvent<EvCurrencyChange> {
public:
    // The value's name is sent as currency_id.
    enum class CurrencyTypes : int32_t {
        none = 0,
        gold = 1,
        lives = 2,
        livesOO = 3,
        potions = 4,
        booster1 = 5,
        booster2 = 6,
        booster3 = 7,
        booster4 = 8,
        booster5 = 9,
        booster6 = 10,
        gem = 11,
        alchemist_tickets = 12,
    };

    // Also reports the change to the second tracker at once; it drops it before consent.
    EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount, std::string group_id,
                     std::string_view reason);
    // A change with no reason: none is sent.
    EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount, std::string group_id, std::nullopt_t);

    // The stash before the change.
    int64_t stash;
    int32_t amount;
    std::string currency_id;
    std::string group_id;
    std::optional<std::string> reason;

    template <class F>
    void JsonFields(F& f) {
        f.field("stash", stash);
        f.field("amount", amount);
        f.field("currency_id", currency_id);
        f.field("group_id", group_id);
        f.field("reason", reason);
    }

    // booster1 for 1 ... booster6 for 6; none for any other index.
    static CurrencyTypes GetBoosterTypeFromIndex(int32_t index);
    // What the player held before a change of `amount`.
    static int64_t GetBoosterStash(CurrencyTypes currencyTypes, int32_t amount);
    static std::string Name(CurrencyTypes currencyTypes);

private:
    EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount, std::string group_id,
                     std::optional<std::string> reason, int);
    void Report() const;
};

}  // namespace FHAnalytics
