#include "analytics/SnowPlowAnalyticsManager.h"

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/ClientTracker.h"
#include "analytics/TrackerLog.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace FHAnalytics {

namespace {

struct CollectorAddress {
    std::string host;
    bool https = true;
};

// The developer's collector from the desktop settings file, when it names one.
std::optional<CollectorAddress> DesktopCollector() {
    const std::string path =
        (std::filesystem::path(engine::Paths::DataFolder()) / SnowPlowAnalyticsManager::kDesktopSettingsFile).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::JsonRecord::ParseText(text.str());
    if (!json || !json->is_object() || !json->contains("collectorEndpoint") ||
        !(*json)["collectorEndpoint"].is_string()) {
        engine::Log::Error("Pipeline: " + path + " has no \"collectorEndpoint\" text; using the built-in collector");
        return std::nullopt;
    }
    std::string value = (*json)["collectorEndpoint"].get<std::string>();
    CollectorAddress address;
    if (value.starts_with("http://")) {
        address.https = false;
        value = value.substr(7);
    } else if (value.starts_with("https://")) {
        value = value.substr(8);
    }
    while (!value.empty() && value.back() == '/') value.pop_back();
    if (value.empty() || value.find_first_of("/?# ") != std::string::npos) {
        engine::Log::Error("Pipeline: \"collectorEndpoint\" in " + path +
                           " is not a host[:port]; using the built-in collector");
        return std::nullopt;
    }
    address.host = value;
    return address;
}

}  // namespace

std::string& SnowPlowAnalyticsManager::productionEndpoint() {
    static std::string host = "collector.marble.invalid";
    return host;
}

bool SnowPlowAnalyticsManager::useHttps() const {
    return !(debug && KDebug::isKumbaDebugActive);
}

std::string SnowPlowAnalyticsManager::endpointUrl() const {
    return debug && KDebug::isKumbaDebugActive ? std::string(debugEndpoint) : productionEndpoint();
}

void SnowPlowAnalyticsManager::Init(bool isSandboxEnabled) {
    if (initStarted_) return;
    initStarted_ = true;
    sandbox_ = isSandboxEnabled;
    StartCoroutine(InitAnalyticsAfterTos());
}

engine::Routine SnowPlowAnalyticsManager::InitAnalyticsAfterTos() {
    while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await engine::WaitForSeconds(1);
    TrackerLog::SetLevel(KGameSettings::GametunerLoggingLevel());
    TrackerLog::SetEnabled(KGameSettings::GametunerLoggingEnabled());
    CollectorAddress collector{endpointUrl(), useHttps()};
    if (auto desktop = DesktopCollector()) collector = *desktop;
    ClientTracker::Init(collector.host, analyticsAppID, std::string(StoreName(PlatformInfo::GetPlayingStore())),
                        sandbox_, collector.https, std::nullopt, "");
    initFinished_ = true;
    // Records logged while waiting go first, in the order they were logged.
    while (!delayedEvents_.empty()) {
        auto next = std::move(delayedEvents_.front());
        delayedEvents_.pop_front();
        LogEvent(std::move(next));
    }
}

void SnowPlowAnalyticsManager::LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent> analyticEvent) {
    if (!analyticEvent) return;
    if (!initFinished_) {
        delayedEvents_.push_back(std::move(analyticEvent));
        return;
    }
    Send(*analyticEvent);
}

void SnowPlowAnalyticsManager::Send(const SnowPlowAnalyticEvent& analyticEvent) {
    ClientTracker::LogEvent(analyticEvent.EventName(), analyticEvent.SchemaVersion(), analyticEvent.Parameters(),
                            analyticEvent.Priority(), std::nullopt);
}

std::string SnowPlowAnalyticsManager::SetGroupId(const std::string& id) {
    if (!id.empty()) return id;
    engine::Random& random = engine::Random::Global();
    const uint64_t high = random.NextUInt64();
    const uint64_t low = random.NextUInt64();
    // Version 4, variant 10xx.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0x0FFF),
                  static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

void SnowPlowAnalyticsManager::GuidQueue(GuidPriority priority, const std::string& guid,
                                         std::optional<GuidContents> content) {
    guidList_[priority].push_back(PendingGroup{guid, std::move(content)});
}

void SnowPlowAnalyticsManager::ClearGuid(GuidPriority guidp) {
    guidList_.erase(guidp);
}

std::optional<std::string> SnowPlowAnalyticsManager::TakeGroupId(const std::string& currency,
                                                                 int32_t amount) {
    if (guidList_.empty()) return std::nullopt;
    auto top = guidList_.begin();
    std::vector<PendingGroup>& group = top->second;
    if (group.empty()) return std::nullopt;
    if (top->first == GuidPriority::level) return group.front().guid;
    auto owing = std::find_if(group.begin(), group.end(), [&](const PendingGroup& pending) {
        if (!pending.contents) return false;
        auto found = pending.contents->find(currency);
        return found != pending.contents->end() && found->second == amount;
    });
    if (owing == group.end()) return std::nullopt;
    std::string guid = owing->guid;
    owing->contents->erase(currency);
    if (owing->contents->empty()) {
        group.erase(owing);
        if (group.empty()) guidList_.erase(top);
    }
    return guid;
}

std::string SnowPlowAnalyticsManager::GetGroupId(const std::string& currency, int32_t amount) {
    if (auto guid = TakeGroupId(currency, amount)) return *guid;
    engine::Log::Warning("Guid error: no pending group for " + currency + " " + std::to_string(amount));
    return SetGroupId("");
}

}  // namespace FHAnalytics
