#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/SnowPlowAnalyticEvent.h"
#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

namespace FHAnalytics {

// The event pipeline's one entry: records wait until the privacy policy is accepted and the
// pipeline has started, then go out in the order they were logged. It also hands out group ids,
// GUIDs that tie together the events of one level or one purchase. Main thread only.
//
// Once consent is given, records go to the main tracker (ClientTracker), which sends them to the
// maker's collector, and all but four of them to the second tracker. The collector's host and the
// second tracker's API key are settings; a developer points a desktop run elsewhere with
// "collectorEndpoint" (and gives a key with "secondTrackerApiKey") in
// <data folder>/analytics_settings.json.
//
// It also fetches the player's unique analytics id from the backend and hands it to both
// trackers, the analytics hub and the attribution SDK.
class SnowPlowAnalyticsManager : public PersistentMonoSingleton<SnowPlowAnalyticsManager>,
                                 public ISelfInstantiatingMonoSingleton {
public:
    enum class GuidPriority : int32_t { none = 0, level = 100, inapp = 1000 };
    // Currency name -> amount still to be reported under a purchase's GUID.
    using GuidContents = std::map<std::string, int32_t>;

    // The application id of the trackers and the middle of every event schema address.
    static constexpr const char* analyticsAppID = "vuduzuvozid";
    // A collector on the developer's own machine.
    static constexpr const char* debugEndpoint = "127.0.0.1:9090";
    // The desktop file whose "collectorEndpoint" ("http://127.0.0.1:9090", or a bare host for
    // HTTPS) takes the place of the production host.
    static constexpr const char* kDesktopSettingsFile = "analytics_settings.json";

    // The events the second tracker gets through typed calls instead of LogEvent.
    static constexpr std::array<std::string_view, 4> GametunerSpecialEvents = {"ad_started", "ad_watched",
                                                                                "currency_change", "purchase"};

    // The host of the maker's collector; a placeholder that reaches nothing.
    static std::string& productionEndpoint();
    // The second tracker's API key, 16 letters and digits; a placeholder until configured.
    // Never logged.
    static std::string& ApiKey();
    static bool IsApiKey(const std::string& key);
    // Set in the engine's editor only; with the debug switch it selects the local collector.
    bool debug = false;
    bool useHttps() const;
    std::string endpointUrl() const;

    // Starts the pipeline once the privacy policy is accepted (asked every second).
    void Init(bool isSandboxEnabled);

    template <class T>
    void LogEvent(T record) {
        LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent>(std::make_shared<T>(std::move(record))));
    }
    void LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent> analyticEvent);

    bool initFinished() const { return initFinished_; }
    bool IsInitedWithUID() const { return isInitedWithUID_; }
    void IsInitedWithUID(bool value) { isInitedWithUID_ = value; }
    const std::string& uid() const { return uid_; }
    // Fetches the unique id again while it is missing, at most once a minute (the map and the home
    // screen, when they start).
    void CheckInitialisationFromMap();
    // Local ticks of the last fetch CheckInitialisationFromMap started.
    static inline int64_t lastUpdateCheck = 0;
    size_t delayedEventCount() const { return delayedEvents_.size(); }

    // `id` unless it is empty; a new GUID for the empty text.
    static std::string SetGroupId(const std::string& id);
    void GuidQueue(GuidPriority priority, const std::string& guid, std::optional<GuidContents> content);
    void ClearGuid(GuidPriority guidp);
    // The group id for a change of `currency` by `amount` (the empty text and -1 for none): the
    // level's GUID during a level; the purchase GUID that still owes this change, which the change
    // uses up; a fresh GUID (and a warning) when nothing pending fits.
    std::string GetGroupId(const std::string& currency, int32_t amount);

    // A copy of the shop's gift table entry of the package; empty when it has none.
    static GuidContents PackageContents(const std::string& packageName);
    // What a purchased package holds, under the collector's names; absent when nothing is known.
    static std::optional<GuidContents> GetPackageContents(const std::string& package_name);

    // The start-up without its second of waiting and without the unique id, for tests of other
    // parts that want a running pipeline at once; consent must have been given.
    void InitWithoutUniqueIdForTests(bool isSandboxEnabled);
    // Forgets the last re-fetch (tests).
    static void ResetForTests() { lastUpdateCheck = 0; }

private:
    struct PendingGroup {
        std::string guid;
        std::optional<GuidContents> contents;
    };

    engine::Routine InitAnalyticsAfterTos();
    engine::Routine GetUserUniqueId();
    void StartTrackers();
    void FinishInit();
    void OnUniqueId(bool success, const std::string& id);
    static void Send(const SnowPlowAnalyticEvent& analyticEvent);
    std::optional<std::string> TakeGroupId(const std::string& currency, int32_t amount);

    bool sandbox_ = false;
    bool initStarted_ = false;
    bool initFinished_ = false;
    bool isInitedWithUID_ = false;
    std::string uid_;
    std::deque<std::shared_ptr<const SnowPlowAnalyticEvent>> delayedEvents_;
    // Highest priority first.
    std::map<GuidPriority, std::vector<PendingGroup>, std::greater<>> guidList_;
};

}  // namespace FHAnalytics
