/*
 * Turns hub operations into named events and hands them to the attribution SDK. Event and
 * Milestone look up the operation's row in the operation table, drop what the row does not assign
 * to them and pass the rest to TrackEvent, which tests the name against the exclusion patterns and
 * turns the values into text. Purchases with revenue take their own way through AFInAppPurchase,
 * past both the table and the patterns. The functions here keep no state but the pattern list.
 */
#include "analytics/KAnalyticsAppsFlyer.h"

#include <array>

#include "analytics/AnalyticsOperationTable.h"
#include "engine/Pattern.h"

using AnalyticsOperations::AppsFlyer;

namespace {

// Milestones that stay away from the attribution service, and six names no operation sends.
const std::array<engine::Pattern, 18>& ExclusionPatterns() {
    // Built on the first call and kept until the program ends, so the patterns are not constructed
    // again for each event. The count is part of the type: a new pattern means changing 18 here
    // and in the return type.
    static const std::array<engine::Pattern, 18> patterns = {
        engine::Pattern("^(EvAppLoaded|EvCharmedChestOpened|EvCharmedChestStarted|EvStarChestFull|"
                        "EvStarChestOpened|EvStarChestStarted|UAAppinstall1)$"),
        engine::Pattern("^UAAdWatched(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UABoosterBuy(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UABoosteUsed(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UAGoldSpend(2|3|4|5|10|25|50)$"),
        engine::Pattern("^UAInAppPurchase(2|3|4|5)$"),
        engine::Pattern("^UALevelPass(1|2|3|4|5|6|8|10|12|14|16|18|20|25|30|40|50|60|70|80|90)$"),
        engine::Pattern("^UAQuestComplete(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UARefillArenaLivesAds(1|2|3|4|5|10|25)$"),
        engine::Pattern("^UARefillLivesAds(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UARefillLivesBuy(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UARewindWithAd(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UARewindWithGold(1|2|3|4|5|10|25|50)$"),
        engine::Pattern("^UASendLives(1|2|3|4|5)$"),
        engine::Pattern("^UASessionStart(5|10|15|20|25|50)$"),
        engine::Pattern("^UAShareGarden(1|2|3|4|5)$"),
        engine::Pattern("^UATotalMinutes(5|10|15|20|25|30|40|60|90|180)$"),
        engine::Pattern("^UAUpgradeGarden(1|2|3|4|5|10|25|50)$"),
    };
    return patterns;
}

}  // namespace

// The patterns are anchored at both ends, so only a whole name counts: UAGoldSpend2 is excluded,
// UAGoldSpend20 is not.
bool KAnalyticsAppsFlyer::IsTrackingException(std::string_view name) {
    for (const engine::Pattern& pattern : ExclusionPatterns())
        if (pattern.Finds(name)) return true;
    return false;
}

platform::AttributionValues KAnalyticsAppsFlyer::GetDictString(const AnalyticsParameters* dictObj) {
    platform::AttributionValues values;
    if (!dictObj) return values;
    values.reserve(dictObj->size());
    for (const auto& [key, value] : dictObj->Entries())
        values.emplace_back(key, AnalyticsParameters::TextForm(value));
    return values;
}

void KAnalyticsAppsFlyer::TrackEvent(const std::string& name, const AnalyticsParameters* dictionary) {
    // Tested before the map is converted, so an excluded event costs no text conversion.
    if (IsTrackingException(name)) return;
    platform::Attribution().SendEvent(name, GetDictString(dictionary));
}

void KAnalyticsAppsFlyer::AFInAppPurchase(double af_revenue, const std::string& af_content_type,
                                          const std::string& af_content_id, const std::string& af_currency,
                                          const std::string& af_order_id, const std::string& /*signiture*/,
                                          const std::string& /*purchaseData*/) {
    // The conversion to text is inside the block too, so its exceptions do not reach the purchase
    // flow either. Price and revenue carry the same text because the quantity is fixed at 1;
    // change the three together.
    try {
        const std::string revenue = AnalyticsParameters::TextForm(af_revenue);
        platform::Attribution().SendEvent("af_purchase", {{"af_revenue", revenue},
                                                          {"af_content_type", af_content_type},
                                                          {"af_content_id", af_content_id},
                                                          {"af_price", revenue},
                                                          {"af_quantity", "1"},
                                                          {"af_currency", af_currency},
                                                          {"af_order_id", af_order_id}});
    } catch (...) {
        // The purchase itself stands; only its report to the attribution service is lost.
    }
}

// The amount and currency are ignored: this event obeys the table like the others, and revenue
// goes out through AFInAppPurchase.
void KAnalyticsAppsFlyer::EvIAPurchase(const AnalyticsParameters& dictionary, float, const std::string&) {
    Event(KIAnalyticsOperation::EvIAPurchase, dictionary);
}

void KAnalyticsAppsFlyer::Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) {
    // A row holds one appsFlyer value, so an operation can pass here or in Milestone, never in
    // both.
    if (AnalyticsOperations::RowOf(operation).appsFlyer != AppsFlyer::Forwarded) return;
    TrackEvent(std::string(AnalyticsOperations::EventNameOf(operation)), dictionary);
}

void KAnalyticsAppsFlyer::Milestone(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary,
                                    int32_t value) {
    if (AnalyticsOperations::RowOf(operation).appsFlyer != AppsFlyer::Milestone) return;
    // The number joins the name without a separator: a row named UAGoldSpend with value 10 gives
    // UAGoldSpend10, which TrackEvent holds back, while value 20 gives UAGoldSpend20, which it
    // sends.
    TrackEvent(std::string(AnalyticsOperations::EventNameOf(operation)) + std::to_string(value), dictionary);
}
