#include "liveops/LiveOps.h"

#include <cctype>
#include <map>

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "engine/Log.h"

namespace {

std::string NoCurrencyGroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

}  // namespace

bool LiveOps<>::ShouldOverrideConfig(const LiveOpsConfig* config) {
    if (!config) return false;
    const std::string text = StoredText(config->Key());
    if (text.empty()) return true;
    auto stored = engine::JsonRecord::ParseText(text);
    // An unreadable stored copy counts as none.
    if (!stored.ok() || !stored.value().is_object()) return true;
    const engine::Json& old = stored.value();
    if (config->MinVersion > VersionInfo::Current().ToInt()) return false;
    if (config->MinLevel > KPlayer::GetLevelScoresCount()) return false;
    const bool oldDebug = old.value("IsDebug", false);
    const bool oldEnded = old.value("HasEnded", false);
    if (!config->IsDebug && oldDebug && !oldEnded) return false;
    if (config->Version == LiveOpsConfig::kAlwaysReplaceVersion) return true;
    return config->Version > old.value("Version", 0);
}

bool LiveOps<>::IsActiveConfig(const LiveOpsConfig* config) {
    if (!config || KPlayer::GetLevelScoresCount() < config->MinLevel) return false;
    const engine::DateTime now = engine::DateTime::Now();
    if (now.Ticks() < config->Start.Ticks() || now.Ticks() > config->End.Ticks()) return false;
    return !config->HasEnded;
}

void LiveOps<>::LogAnalyticsStartEvent() const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    const auto* config = BaseConfig();
    pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", Key, config ? config->Version : 0, 0, false, "",
                                                   NoCurrencyGroupId()));
}

void LiveOps<>::LogAnalyticsEndEvent() const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", Key, false, "", 0, 0, 0, NoCurrencyGroupId(), 0));
}

std::string LiveOps<>::StoredText(const std::string& storeKey) {
    return KPlayerPrefs::GetString(storeKey, "", true);
}

void LiveOps<>::MatchNamesIgnoringCase(engine::Json& object, const engine::Json& names) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::map<std::string, std::string> byLower;
    for (auto it = names.begin(); it != names.end(); ++it) byLower[lower(it.key())] = it.key();
    engine::Json renamed = engine::Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto found = byLower.find(lower(it.key()));
        const std::string& name = found != byLower.end() ? found->second : it.key();
        // An exact spelling wins over another case of the same name.
        if (!renamed.contains(name) || name == it.key()) renamed[name] = it.value();
    }
    object = std::move(renamed);
}

void LiveOps<>::LogUnreadable(const std::string& storeKey, const std::string& error) {
    engine::Log::Warning("Unreadable live-op record " + storeKey + ": " + error);
}
