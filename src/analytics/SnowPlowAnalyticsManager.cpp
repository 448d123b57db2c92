/*
 * Starts two event trackers once the privacy policy is accepted and passes the game's records to
 * them. Init runs a coroutine that waits for the acceptance, starts the trackers, asks for the
 * user's id and then opens the way for records; until then LogEvent keeps them in delayedEvents_.
 * An id that did not arrive can be asked for again through CheckInitialisationFromMap. Separately,
 * the class keeps pending groups of ids by priority, so that later currency changes can be tied to
 * the package they came from.
 */
#include "analytics/SnowPlowAnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/ClientTracker.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SetAppsFlyerIdEvent.h"
#include "analytics/misc/SnowPlowLogger.h"
#include "analytics/TrackerLog.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/TimeSpan.h"
#include "foundation/TimeProvider.h"
#include "platform/Attribution.h"
#include "platform/SecondTracker.h"
#include "player/UserOriginalId.h"
#include "shop/KShopBundle.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

namespace FHAnalytics {

namespace {

// The host carries no scheme and no trailing slash; the scheme survives only as the https flag.
struct CollectorAddress {
    std::string host;
    bool https = true;
};

// Each field falls back to its built-in value on its own, so a file may name just one of them.
struct DesktopSettings {
    std::optional<CollectorAddress> collector;
    std::optional<std::string> apiKey;
};

// An absent entry gives no address silently; one that is present but unusable is also logged.
std::optional<CollectorAddress> CollectorFrom(const engine::Json& json, const std::string& path) {
    if (!json.contains("collectorEndpoint")) return std::nullopt;
    if (!json["collectorEndpoint"].is_string()) {
        engine::Log::Error("Pipeline: \"collectorEndpoint\" in " + path + " is not a text; using the built-in collector");
        return std::nullopt;
    }
    std::string value = json["collectorEndpoint"].get<std::string>();
    CollectorAddress address;
    if (value.starts_with("http://")) {
        address.https = false;
        value = value.substr(7);
    } else if (value.starts_with("https://")) {
        value = value.substr(8);
    }
    while (!value.empty() && value.back() == '/') value.pop_back();
    // Runs after the scheme and trailing slashes are gone: "host:8080/" has become "host:8080" and
    // passes, while "host/path" still holds a slash and is refused.
    if (value.empty() || value.find_first_of("/?# ") != std::string::npos) {
        engine::Log::Error("Pipeline: \"collectorEndpoint\" in " + path +
                           " is not a host[:port]; using the built-in collector");
        return std::nullopt;
    }
    address.host = value;
    return address;
}

// The developer's collector and key from the desktop settings file, where it names them.
DesktopSettings ReadDesktopSettings() {
    const std::string path =
        (std::filesystem::path(engine::Paths::DataFolder()) / SnowPlowAnalyticsManager::kDesktopSettingsFile).string();
    std::ifstream in(path, std::ios::binary);
    // Having no such file is an ordinary case and is not logged.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::JsonRecord::ParseText(text.str());
    if (!json || !json->is_object()) {
        engine::Log::Error("Pipeline: " + path + " is not a JSON object; using the built-in settings");
        return {};
    }
    DesktopSettings settings;
    settings.collector = CollectorFrom(*json, path);
    if (json->contains("secondTrackerApiKey")) {
        const engine::Json& key = (*json)["secondTrackerApiKey"];
        // The key itself is never written to the log.
        if (key.is_string() && SnowPlowAnalyticsManager::IsApiKey(key.get<std::string>()))
            settings.apiKey = key.get<std::string>();
        else
            engine::Log::Error("Pipeline: \"secondTrackerApiKey\" in " + path +
                               " is not 16 letters and digits; using the built-in key");
    }
    return settings;
}

// The additional data the attribution SDK sends along.
platform::AttributionValues AttributionData(const std::string& uid) {
    return {{"user_id", uid}, {"installation_id", platform::SecondTracker().InstallationId()}};
}

}  // namespace

// Handed out by reference so it can be replaced. StartTrackers copies the host once, so a change
// must come before that.
std::string& SnowPlowAnalyticsManager::productionEndpoint() {
    static std::string host = "collector.marble.invalid";
    return host;
}

std::string& SnowPlowAnalyticsManager::ApiKey() {
    static std::string key = "PLACEHOLDERKEY16";
    return key;
}

bool SnowPlowAnalyticsManager::IsApiKey(const std::string& key) {
    // The character is taken as unsigned because isalnum is undefined for negative values, which a
    // plain char can hold.
    return key.size() == 16 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Tests the same condition as endpointUrl, so that scheme and host switch together; change both or
// neither.
bool SnowPlowAnalyticsManager::useHttps() const {
    return !(debug && KDebug::isKumbaDebugActive);
}

std::string SnowPlowAnalyticsManager::endpointUrl() const {
    return debug && KDebug::isKumbaDebugActive ? std::string(debugEndpoint) : productionEndpoint();
}

void SnowPlowAnalyticsManager::Init(bool isSandboxEnabled) {
    // A second call has no effect, so the sandbox choice of the first one stands.
    if (initStarted_) return;
    initStarted_ = true;
    sandbox_ = isSandboxEnabled;
    StartCoroutine(InitAnalyticsAfterTos());
}

// Asks once a second for the acceptance. Until it is given no tracker is started, and logged
// records pile up in delayedEvents_.
engine::Routine SnowPlowAnalyticsManager::InitAnalyticsAfterTos() {
    while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await engine::WaitForSeconds(1);

    StartTrackers();

    co_await engine::WaitForSeconds(1);
    auto fetch = GetUserUniqueId();
    // Awaited before FinishInit, so that an id answered by then is set on the trackers before the
    // delayed records go out.
    co_await std::move(fetch);

    // Reached after a failed fetch as well; the records are then sent without a user id set from
    // here.
    FinishInit();
}

void SnowPlowAnalyticsManager::StartTrackers() {
    const int32_t logLevel = KGameSettings::GametunerLoggingLevel();
    const bool logging = KGameSettings::GametunerLoggingEnabled();
    platform::ISecondTracker& second = platform::SecondTracker();
    TrackerLog::SetLevel(logLevel);
    TrackerLog::SetEnabled(logging);
    second.SetLogLevel(logLevel);
    if (logging)
        second.EnableLogging();
    else
        second.DisableLogging();

    const DesktopSettings desktop = ReadDesktopSettings();
    // A collector from the settings file replaces host and scheme together, so its host is not
    // combined with the built-in scheme.
    const CollectorAddress collector = desktop.collector.value_or(CollectorAddress{endpointUrl(), useHttps()});
    const std::string store(StoreName(PlatformInfo::GetPlayingStore()));
    ClientTracker::Init(collector.host, analyticsAppID, store, sandbox_, collector.https, std::nullopt, "");
    second.Init(analyticsAppID, desktop.apiKey.value_or(ApiKey()), sandbox_, std::nullopt, store);
}

void SnowPlowAnalyticsManager::FinishInit() {
    // Must be set before the loop: LogEvent would otherwise put each record back at the end of the
    // queue, and the loop would not finish.
    initFinished_ = true;
    // Records logged while waiting go first, in the order they were logged.
    while (!delayedEvents_.empty()) {
        auto next = std::move(delayedEvents_.front());
        delayedEvents_.pop_front();
        LogEvent(std::move(next));
    }
}

void SnowPlowAnalyticsManager::InitWithoutUniqueIdForTests(bool isSandboxEnabled) {
    // Does not wait for the acceptance as Init does. Without it nothing is marked as started, so a
    // later call can still succeed.
    if (initStarted_ || !KPlayerPrefs::GetPrivacyPolicyAccepted()) return;
    initStarted_ = true;
    sandbox_ = isSandboxEnabled;
    StartTrackers();
    FinishInit();
}

engine::Routine SnowPlowAnalyticsManager::GetUserUniqueId() {
    // The answer may come after this object is gone, so the callback holds a handle and looks the
    // manager up again instead of capturing this.
    engine::Handle<SnowPlowAnalyticsManager> self = handle<SnowPlowAnalyticsManager>();
    auto answered = [self](const UniqueIdResponse& response) {
        if (SnowPlowAnalyticsManager* manager = self.get())
            manager->OnUniqueId(response.IsSuccess(), response.uniqueId());
    };
    auto fetch = UserOriginalId::ForceFetch(answered);
    co_await std::move(fetch);
}

void SnowPlowAnalyticsManager::OnUniqueId(bool success, const std::string& id) {
    // The first usable id wins. A failed or empty answer changes nothing, which leaves
    // CheckInitialisationFromMap free to try again.
    if (!success || id.empty() || isInitedWithUID_) return;
    uid_ = id;
    ClientTracker::SetUserId(uid_);
    platform::SecondTracker().SetUserId(uid_);
    if (KAnalyticsController* hub = KAnalyticsController::Instance()) {
        hub->SetUserID(uid_);
        hub->EVLogUserId(uid_);
    }
    platform::IAttribution& attribution = platform::Attribution();
    attribution.SetCustomerUserId(uid_);
    attribution.SetAdditionalData(AttributionData(uid_));
    // During the start-up this record still joins the end of delayedEvents_, because initFinished_
    // is not yet set.
    LogEvent(SetAppsFlyerIdEvent(attribution.GetAppsFlyerId()));
    isInitedWithUID_ = true;
}

void SnowPlowAnalyticsManager::CheckInitialisationFromMap() {
    if (isInitedWithUID_) return;
    const int64_t now = TimeProvider::Current().Now().Ticks();
    // Allows one try a minute: after a try at 12:00:00, a call at 12:00:59 returns here and one at
    // 12:01:00 goes on.
    if (now < lastUpdateCheck + engine::TimeSpan::TicksPerMinute) return;
    // Noted before the fetch, so a failing one also has to wait out the minute.
    lastUpdateCheck = now;
    StartCoroutine(GetUserUniqueId());
}

void SnowPlowAnalyticsManager::LogEvent(std::shared_ptr<const SnowPlowAnalyticEvent> analyticEvent) {
    if (!analyticEvent) return;
    // The queue shares ownership of the record, and its fields are read in Send, so a waiting
    // record goes out with the values it has at that time.
    if (!initFinished_) {
        delayedEvents_.push_back(std::move(analyticEvent));
        return;
    }
    Send(*analyticEvent);
}

void SnowPlowAnalyticsManager::Send(const SnowPlowAnalyticEvent& analyticEvent) {
    const std::string& name = analyticEvent.EventName();
    ClientTracker::LogEvent(name, analyticEvent.SchemaVersion(), analyticEvent.Parameters(),
                            analyticEvent.Priority(), std::nullopt);
    if (KDebug::isKumbaDebugActive && !PlatformInfo::IsEditor())
        if (Misc::SnowPlowLogger* file = Misc::SnowPlowLogger::Instance())
            file->Log(name, analyticEvent.SchemaVersion(), analyticEvent.Priority(), analyticEvent);
    // Names in this list go to the first tracker, and to the debug file where that is active, but
    // not to the second tracker.
    if (std::find(GametunerSpecialEvents.begin(), GametunerSpecialEvents.end(), name) != GametunerSpecialEvents.end())
        return;
    // Each tracker gets its own map.
    platform::SecondTracker().LogEvent(name, analyticEvent.SchemaVersion(), analyticEvent.Parameters(),
                                       analyticEvent.Priority());
}

// A given id is returned unchanged; an empty one is replaced by a new random UUID.
std::string SnowPlowAnalyticsManager::SetGroupId(const std::string& id) {
    if (!id.empty()) return id;
    engine::Random& random = engine::Random::Global();
    const uint64_t high = random.NextUInt64();
    const uint64_t low = random.NextUInt64();
    // Version 4, variant 10xx.
    char text[40];
    // The version digit 4 takes the place of four random bits. For the variant, 14 bits are kept
    // and 0x8000 is added: 0xFFFF becomes 0x3FFF, then 0xBFFF, so that part starts with 8, 9, a or
    // b. The text has 36 characters and fits the buffer with its end mark.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0x0FFF),
                  static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

void SnowPlowAnalyticsManager::GuidQueue(GuidPriority priority, const std::string& guid,
                                         std::optional<GuidContents> content) {
    // Appended at the end, so among groups of one priority that match equally the oldest is found
    // first. A group without contents can be taken only under the level priority.
    guidList_[priority].push_back(PendingGroup{guid, std::move(content)});
}

void SnowPlowAnalyticsManager::ClearGuid(GuidPriority guidp) {
    guidList_.erase(guidp);
}

std::optional<std::string> SnowPlowAnalyticsManager::TakeGroupId(const std::string& currency,
                                                                 int32_t amount) {
    if (guidList_.empty()) return std::nullopt;
    // Only the first priority in the map's order is searched; when nothing matches there, the
    // later ones are not tried.
    auto top = guidList_.begin();
    std::vector<PendingGroup>& group = top->second;
    if (group.empty()) return std::nullopt;
    // A level's group answers for any currency and amount and is not used up, so repeated calls
    // get the same id.
    if (top->first == GuidPriority::level) return group.front().guid;
    auto owing = std::find_if(group.begin(), group.end(), [&](const PendingGroup& pending) {
        if (!pending.contents) return false;
        auto found = pending.contents->find(currency);
        // The amount must match exactly: a group owing 100 gems does not answer for 50.
        return found != pending.contents->end() && found->second == amount;
    });
    if (owing == group.end()) return std::nullopt;
    // Copied first, because erasing the group below destroys the original.
    std::string guid = owing->guid;
    // Each currency is answered once. From {gem: 100, shockwave: 2}, taking 100 gems leaves
    // {shockwave: 2}; taking that returns the same id and removes the group, and the priority too
    // if it was the last one.
    owing->contents->erase(currency);
    if (owing->contents->empty()) {
        group.erase(owing);
        if (group.empty()) guidList_.erase(top);
    }
    return guid;
}

// Keeps the shop's own item names, unlike GetPackageContents, and gives an empty map for an
// unknown package.
SnowPlowAnalyticsManager::GuidContents SnowPlowAnalyticsManager::PackageContents(const std::string& packageName) {
    auto found = KShopBundle::ProductGifts.find(packageName);
    return found == KShopBundle::ProductGifts.end() ? GuidContents{} : found->second;
}

std::optional<SnowPlowAnalyticsManager::GuidContents> SnowPlowAnalyticsManager::GetPackageContents(
    const std::string& package_name) {
    // The collector's names of the shop's item names.
    static const std::map<std::string, std::string> kRenames = {
        {"booster1", "superstorm"},   {"booster2", "thunderbolt"}, {"booster3", "shockwave"},
        {"booster4", "ChakraCharge"}, {"booster5", "MineField"},   {"booster6", "RainbowRush"},
        {"infinitylives", "infinity_lives"}, {"Gem", "gem"}};
    GuidContents contents;
    auto gifts = KShopBundle::ProductGifts.find(package_name);
    if (gifts != KShopBundle::ProductGifts.end()) {
        for (const auto& [item, count] : gifts->second) {
            auto renamed = kRenames.find(item);
            // Adds rather than assigns, since two items can end under one name: "Gem" 5 and "gem"
            // 3 give "gem" 8.
            contents[renamed == kRenames.end() ? item : renamed->second] += count;
        }
    }
    if (contents.empty()) return std::nullopt;
    return contents;
}

std::string SnowPlowAnalyticsManager::GetGroupId(const std::string& currency, int32_t amount) {
    if (auto guid = TakeGroupId(currency, amount)) return *guid;
    engine::Log::Warning("Guid error: no pending group for " + currency + " " + std::to_string(amount));
    // The caller gets a usable id even without a match. The new one is not queued, so asking again
    // gives a different id.
    return SetGroupId("");
}

}  // namespace FHAnalytics
