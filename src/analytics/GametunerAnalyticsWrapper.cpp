/*
 * Turns typed calls about ads, currency and purchases into events of the second tracker. The ad
 * and purchase methods each fill a JSON object and pass it to LogEvent, while the currency change
 * goes through the tracker's own dedicated call. Nothing is kept between calls, so they need no
 * particular order. The key strings are what the receiving side sees, so renaming one changes the
 * reported data.
 */
#include "analytics/GametunerAnalyticsWrapper.h"

#include "engine/JsonRecord.h"
#include "platform/SecondTracker.h"

namespace FHAnalytics {

namespace {
// Shared by both ad events so that a start and its end carry the same type.
constexpr const char* kAdType = "rewarded";
}  // namespace

// All four arguments are strings, so two swapped at a call site still compile and land under the
// wrong keys.
void GametunerAnalyticsWrapper::TrackAdStarted(const std::string& groupId, const std::string& placement,
                                               const std::string& crossPromo, const std::string& screen) {
    engine::Json parameters = engine::Json::object();
    parameters["group_id"] = groupId;
    parameters["ad_placement"] = placement;
    parameters["ad_type"] = kAdType;
    parameters["crosspromo"] = crossPromo;
    parameters["custom_screen"] = screen;
    platform::SecondTracker().LogEvent("ad_started", "1-0-0", parameters, 100);
}

void GametunerAnalyticsWrapper::TrackAdWatched(const std::string& groupId, const std::string& placement,
                                               bool rewarded, const std::string& crossPromo,
                                               const std::string& screen) {
    // The same fields as the start event plus reward_claimed, which tells an ad that earned its
    // reward from one that did not.
    engine::Json parameters = engine::Json::object();
    parameters["group_id"] = groupId;
    parameters["ad_placement"] = placement;
    parameters["ad_type"] = kAdType;
    parameters["reward_claimed"] = rewarded;
    parameters["crosspromo"] = crossPromo;
    parameters["custom_screen"] = screen;
    platform::SecondTracker().LogEvent("ad_watched", "1-0-0", parameters, 100);
}

void GametunerAnalyticsWrapper::TrackCurrencyChange(int64_t stash, int64_t amount, const std::string& currencyId,
                                                    const std::string& groupId,
                                                    const std::optional<std::string>& reason,
                                                    const std::string& gameMode, const std::string& screen) {
    // The order differs from this method's own: amount goes second and stash fourth. Both are
    // int64_t, so the compiler would not notice a swap. The two kNotGiven arguments mark values
    // this wrapper does not have, and an unset reason is passed on unset.
    platform::SecondTracker().LogCurrencyChange(currencyId, amount, groupId, stash, platform::ISecondTracker::kNotGiven,
                                                platform::ISecondTracker::kNotGiven, reason, gameMode, screen);
}

void GametunerAnalyticsWrapper::TrackPurchase(const std::string& transactionType, const std::string& transactionId,
                                              const std::string& packageName, int32_t gold,
                                              const std::string& paidCurrency, double paidAmount,
                                              const std::string& screen, const std::string& placeOfShopOpening,
                                              const std::string& gameMode, bool first, const std::string& payload,
                                              Store provider, const std::map<std::string, int32_t>& items,
                                              int32_t segment1, const std::string& segment2) {
    // Begun as an explicit object so that a purchase without items still sends an empty object.
    // Two entries such as coins 500 and boosters 3 become one object with those two keys, nested
    // under package_items.
    engine::Json packageItems = engine::Json::object();
    for (const auto& [item, count] : items) packageItems[item] = count;
    engine::Json parameters = engine::Json::object();
    parameters["transaction_id"] = transactionId;
    parameters["payload"] = payload;
    parameters["payment_provider"] = std::string(StoreName(provider));
    parameters["package_name"] = packageName;
    parameters["premium_currency"] = gold;
    // Sent as received, with no rounding or conversion, so it has to be in the currency named by
    // paid_currency.
    parameters["paid_amount"] = paidAmount;
    parameters["paid_currency"] = paidCurrency;
    parameters["game_mode"] = gameMode;
    parameters["shop_placement"] = placeOfShopOpening;
    parameters["screen"] = screen;
    parameters["package_items"] = packageItems;
    // Type and id are neighbouring string parameters that go to different keys, so check their
    // order when adding a call.
    parameters["custom_transaction_type"] = transactionType;
    parameters["custom_first"] = first;
    parameters["custom_segment_1"] = segment1;
    parameters["custom_segment_2"] = segment2;
    platform::SecondTracker().LogEvent("purchase", "1-0-0", parameters, 100);
}

}  // namespace FHAnalytics
