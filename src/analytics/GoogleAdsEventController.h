#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The player actions counted for user acquisition. Each value's thresholds are declared with it
// (GoogleAdsCounterAttribute, in the controller's table).
enum class GoogleAdsEvent : int32_t {
    UALevelPass = 0,
    UAAdWatched = 1,
    UAGoldSpend = 2,
    UABoosterBuy = 3,
    UARewindWithGold = 4,
    UARewindWithAd = 5,
    UAAppinstall = 6,
    UAFBConnect = 7,
    UASessionStart = 8,
    UATotalMinutes = 9,
    UAUpgradeGarden = 10,
    UAQuestComplete = 11,
    UAShareGarden = 12,
    UASendLives = 13,
    UARefillLivesBuy = 14,
    UARefillLivesAds = 15,
    UARefillArenaLivesAds = 16,
    UAShopOpen = 17,
    UAInAppPurchase = 18,
    UABoosteUsed = 19,
};

// The thresholds declared with a value.
struct GoogleAdsCounterAttribute {
    std::span<const int32_t> Counters;
};

// Counts actions per device and, when a count is one of its value's thresholds, sends the
// milestone (the value's name and the count, "UAAdWatched5") to the attribution and the
// mobile-backend analytics. Counts live in the store under the value's name without user prefix,
// so they belong to the device and never reset. Consent is not looked at.
class GoogleAdsEventController {
public:
    // count -1 counts one more action (stored); any other count is reported as it is, unstored.
    static void Trigger(GoogleAdsEvent ev, int32_t count = -1);

    // Every value with its thresholds, built once.
    static const std::map<GoogleAdsEvent, std::vector<int32_t>>& Counters();
    static std::map<GoogleAdsEvent, std::vector<int32_t>> GetCounters();

    static std::string_view Name(GoogleAdsEvent ev);
    // The stored count of a value (0 when none).
    static int32_t Count(GoogleAdsEvent ev);
};
