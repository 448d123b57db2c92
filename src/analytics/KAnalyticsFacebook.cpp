/*
 * Forwards reports to the social network's singleton: Event drops operations whose table row is
 * not AppEvent, while a purchase skips the table and keeps its value and currency, so no row can
 * switch it off.
 */
#include "analytics/KAnalyticsFacebook.h"

#include "analytics/AnalyticsOperationTable.h"
#include "social/network/KSingletoneFacebook.h"

void KAnalyticsFacebook::Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) {
    if (AnalyticsOperations::RowOf(operation).facebook != AnalyticsOperations::Facebook::AppEvent) return;
    KSingletoneFacebook::Instance().EventLog(std::string(AnalyticsOperations::EventNameOf(operation)), 0.0f,
                                              dictionary);
}

void KAnalyticsFacebook::EvIAPurchase(const AnalyticsParameters& dictionary, float value,
                                      const std::string& currency) {
    KSingletoneFacebook::Instance().EventPurchaseLog(value, currency, dictionary);
}
