#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/Store.h"

namespace FHAnalytics {

// The typed reports of the second tracker: the rewarded ad's start and end, currency changes and
// purchases. They go straight to the tracker, which drops them until it is initialised.
class GametunerAnalyticsWrapper {
public:
    static void TrackAdStarted(const std::string& groupId, const std::string& placement, const std::string& crossPromo,
                               const std::string& screen);
    static void TrackAdWatched(const std::string& groupId, const std::string& placement, bool rewarded,
                               const std::string& crossPromo, const std::string& screen);
    static void TrackCurrencyChange(int64_t stash, int64_t amount, const std::string& currencyId,
                                    const std::string& groupId, const std::optional<std::string>& reason,
                                    const std::string& gameMode, const std::string& screen);
    static void TrackPurchase(const std::string& transactionType, const std::string& transactionId,
                              const std::string& packageName, int32_t gold, const std::string& paidCurrency,
                              double paidAmount, const std::string& screen, const std::string& placeOfShopOpening,
                              const std::string& gameMode, bool first, const std::string& payload, Store provider,
                              const std::map<std::string, int32_t>& items, int32_t segment1,
                              const std::string& segment2);
};

}  // namespace FHAnalytics
