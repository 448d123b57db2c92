#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
// The desktop build's collector is the game's log: each record sent is one line
// "Pipeline <event> <version> priority <n> <json>".
class SnowPlowAnalyticsManager : public PersistentMonoSingleton<SnowPlowAnalyticsManager>,
                                 public ISelfInstantiatingMonoSingleton {
public:
    enum class GuidPriority : int32_t { none = 0, level = 100, inapp = 1000 };
    // Currency name -> amount still to be reported under a purchase's GUID.
    using GuidContents = std::map<std::string, int32_t>;

    static constexpr std::string_view kLogPrefix = "Pipeline ";

    // Starts the pipeline once the privacy policy is accepted (asked every second).
    void Init(bool isSandboxEnabled);

    template <class T>
    void LogEvent(T record) {
        LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent>(std::make_shared<T>(std::move(record))));
    }
    void LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent> analyticEvent);

    bool initFinished() const { return initFinished_; }
    size_t delayedEventCount() const { return delayedEvents_.size(); }

    // `id` unless it is empty; a new GUID for the empty text.
    static std::string SetGroupId(const std::string& id);
    void GuidQueue(GuidPriority priority, const std::string& guid, std::optional<GuidContents> content);
    void ClearGuid(GuidPriority guidp);
    // The group id for a change of `currency` by `amount` (the empty text and -1 for none): the
    // level's GUID during a level; the purchase GUID that still owes this change, which the change
    // uses up; a fresh GUID (and a warning) when nothing pending fits.
    std::string GetGroupId(const std::string& currency, int32_t amount);

private:
    struct PendingGroup {
        std::string guid;
        std::optional<GuidContents> contents;
    };

    engine::Routine InitAnalyticsAfterTos();
    static void Send(const SnowPlowAnalyticEvent& analyticEvent);
    std::optional<std::string> TakeGroupId(const std::string& currency, int32_t amount);

    bool sandbox_ = false;
    bool initStarted_ = false;
    bool initFinished_ = false;
    std::deque<std::shared_ptr<const SnowPlowAnalyticEvent>> delayedEvents_;
    // Highest priority first.
    std::map<GuidPriority, std::vector<PendingGroup>, std::greater<>> guidList_;
};

}  // namespace FHAnalytics
