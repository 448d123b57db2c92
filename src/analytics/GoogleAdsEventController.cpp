/*
 * Counts player actions in the preferences and reports a milestone when a count equals one of the
 * thresholds listed for that action. One compile-time table ties each enum value to its name and
 * thresholds; Name reads it by index, and Counters turns it into a map on first use. Trigger joins
 * the two: the name is both the storage key and the start of the event name, so changing a name
 * restarts its count and renames its events.
 */
#include "analytics/GoogleAdsEventController.h"

#include <algorithm>
#include <array>

#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsFirebase.h"
#include "engine/Prefs.h"

namespace {

// Only exact matches report: level 6 and level 8 send an event, level 7 does not, and nothing is
// sent past 90.
constexpr int32_t kLevelPass[] = {1,  2,  3,  4,  5,  6,  8,  10, 12, 14, 16,
                                  18, 20, 25, 30, 40, 50, 60, 70, 80, 90};
constexpr int32_t kToFifty[] = {1, 2, 3, 4, 5, 10, 25, 50};
constexpr int32_t kToFive[] = {1, 2, 3, 4, 5};
constexpr int32_t kOnce[] = {1};
constexpr int32_t kSessions[] = {5, 10, 15, 20, 25, 50};
constexpr int32_t kMinutes[] = {5, 10, 15, 20, 25, 30, 40, 60, 90, 180};

struct Declared {
    GoogleAdsEvent value;
    std::string_view name;
    // Holds a span, not a copy, so the threshold arrays must have static storage, as those above
    // do.
    GoogleAdsCounterAttribute attribute;
};

// In the values' order, so a value's row is at its number.
constexpr std::array<Declared, 20> kDeclared = {{
    {GoogleAdsEvent::UALevelPass, "UALevelPass", {kLevelPass}},
    {GoogleAdsEvent::UAAdWatched, "UAAdWatched", {kToFifty}},
    {GoogleAdsEvent::UAGoldSpend, "UAGoldSpend", {kToFifty}},
    {GoogleAdsEvent::UABoosterBuy, "UABoosterBuy", {kToFifty}},
    {GoogleAdsEvent::UARewindWithGold, "UARewindWithGold", {kToFifty}},
    {GoogleAdsEvent::UARewindWithAd, "UARewindWithAd", {kToFifty}},
    {GoogleAdsEvent::UAAppinstall, "UAAppinstall", {kOnce}},
    {GoogleAdsEvent::UAFBConnect, "UAFBConnect", {kOnce}},
    {GoogleAdsEvent::UASessionStart, "UASessionStart", {kSessions}},
    {GoogleAdsEvent::UATotalMinutes, "UATotalMinutes", {kMinutes}},
    {GoogleAdsEvent::UAUpgradeGarden, "UAUpgradeGarden", {kToFifty}},
    {GoogleAdsEvent::UAQuestComplete, "UAQuestComplete", {kToFifty}},
    {GoogleAdsEvent::UAShareGarden, "UAShareGarden", {kToFive}},
    {GoogleAdsEvent::UASendLives, "UASendLives", {kToFive}},
    {GoogleAdsEvent::UARefillLivesBuy, "UARefillLivesBuy", {kToFifty}},
    {GoogleAdsEvent::UARefillLivesAds, "UARefillLivesAds", {kToFifty}},
    {GoogleAdsEvent::UARefillArenaLivesAds, "UARefillArenaLivesAds", {kToFifty}},
    {GoogleAdsEvent::UAShopOpen, "UAShopOpen", {kToFifty}},
    {GoogleAdsEvent::UAInAppPurchase, "UAInAppPurchase", {kToFive}},
    {GoogleAdsEvent::UABoosteUsed, "UABoosteUsed", {kToFifty}},
}};

// Name indexes the table by enum value, so a misplaced row would give one action another's name
// and count. A new value needs its row at the end and the array size raised; raising the size
// alone leaves a zeroed row that fails this check.
constexpr bool InValueOrder() {
    for (size_t i = 0; i < kDeclared.size(); ++i)
        if (static_cast<size_t>(kDeclared[i].value) != i) return false;
    return true;
}
static_assert(InValueOrder(), "one declaration per value, in the values' order");

}  // namespace

std::string_view GoogleAdsEventController::Name(GoogleAdsEvent ev) {
    const auto index = static_cast<size_t>(ev);
    // A value outside the table gives an empty name; a negative one becomes a huge index and is
    // caught by the same test.
    return index < kDeclared.size() ? kDeclared[index].name : std::string_view();
}

std::map<GoogleAdsEvent, std::vector<int32_t>> GoogleAdsEventController::GetCounters() {
    std::map<GoogleAdsEvent, std::vector<int32_t>> counters;
    for (const Declared& declared : kDeclared)
        counters[declared.value].assign(declared.attribute.Counters.begin(),
                                        declared.attribute.Counters.end());
    return counters;
}

const std::map<GoogleAdsEvent, std::vector<int32_t>>& GoogleAdsEventController::Counters() {
    // Initialised on the first call, which C++ guarantees to happen once even with several
    // threads.
    static const auto counters = GetCounters();
    return counters;
}

int32_t GoogleAdsEventController::Count(GoogleAdsEvent ev) {
    return engine::Prefs::GetInt(std::string(Name(ev)), 0);
}

void GoogleAdsEventController::Trigger(GoogleAdsEvent ev, int32_t count) {
    const std::string key(Name(ev));
    if (key.empty()) return;
    if (count == -1) {
        // The new count is stored before the thresholds are checked, so steps between milestones
        // are kept. With 4 stored for UAAdWatched this writes 5 and goes on to send UAAdWatched5;
        // the next call writes 6 and sends nothing.
        count = engine::Prefs::GetInt(key, 0) + 1;
        engine::Prefs::SetInt(key, count);
    }
    // A count given by the caller skips the store, so passing the same threshold twice sends the
    // event twice.
    const auto found = Counters().find(ev);
    if (found == Counters().end() ||
        std::find(found->second.begin(), found->second.end(), count) == found->second.end())
        return;
    const std::string name = key + std::to_string(count);
    const AnalyticsParameters none;
    // The attribution side drops the names its exclusion patterns hold back.
    KAnalyticsAppsFlyer::TrackEvent(name, none);
    KAnalyticsFirebase::LogEvent(name, &none);
}
