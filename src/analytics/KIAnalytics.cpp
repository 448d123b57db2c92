/*
 * Adds the purchase's revenue and currency, or a milestone's number, to a copy of the hub's map
 * and hands it to Event, so the caller's map stays unchanged.
 */
#include "analytics/KIAnalytics.h"

void KIAnalytics::EvIAPurchase(const AnalyticsParameters& dictionary, float value,
                               const std::string& currency) {
    AnalyticsParameters withRevenue = dictionary;
    withRevenue.Set("revenue", value).Set("currency", currency);
    Event(KIAnalyticsOperation::EvIAPurchase, withRevenue);
}

void KIAnalytics::Milestone(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary,
                            int32_t value) {
    AnalyticsParameters withValue = dictionary;
    withValue.Set("value", value);
    Event(operation, withValue);
}
