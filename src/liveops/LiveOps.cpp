/*
 * Supplies the shared groundwork of live ops: whether a delivered config replaces the stored one,
 * whether a config is running now, the start and end events, the building of services and the
 * request for player data. Configs are judged against the player's scored levels and the
 * TimeProvider clock. Stored records are read as text from the player preferences and parsed here,
 * so a damaged one can be told from a missing one.
 */
#include "liveops/LiveOps.h"

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace {

std::string NoCurrencyGroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

}  // namespace

bool LiveOpsUserHasLevel(int32_t minLevel) {
    return KPlayer::GetLevelScoresCount() >= minLevel;
}

// The order of the tests matters. A missing or unreadable stored copy is replaced before version
// and level are looked at, so those limits hold back a config just where it would displace a
// readable one.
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
    auto member = [&old](const char* name) -> const engine::Json* {
        for (auto it = old.begin(); it != old.end(); ++it)
            if (engine::detail::EqualsIgnoringCase(it.key(), name)) return &it.value();
        return nullptr;
    };
    auto flag = [&member](const char* name) {
        const engine::Json* value = member(name);
        return value && value->is_boolean() && value->get<bool>();
    };
    // A stored debug config that has not ended holds its place against a normal one, even one with
    // kAlwaysReplaceVersion, which is tested later. A missing or non-boolean flag reads as false.
    if (!config->IsDebug && flag("IsDebug") && !flag("HasEnded")) return false;
    if (config->Version == LiveOpsConfig::kAlwaysReplaceVersion) return true;
    const engine::Json* version = member("Version");
    // A missing or non-integer version counts as 0. Equal versions do not replace, so sending the
    // same config again changes nothing.
    const int64_t storedVersion = version && version->is_number_integer() ? version->get<int64_t>() : 0;
    return config->Version > storedVersion;
}

bool LiveOps<>::IsActiveConfig(const LiveOpsConfig* config) {
    if (!config || !LiveOpsUserHasLevel(config->MinLevel)) return false;
    const int64_t now = LocalNow().Ticks();
    // Both limits belong to the event: the config is still active at the exact tick of End.
    if (now < config->Start.Ticks() || now > config->End.Ticks()) return false;
    return !config->HasEnded;
}

engine::DateTime LiveOps<>::LocalNow() {
    return TimeProvider::Current().Now();
}

void LiveOps<>::LogBaseStartEvent() const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    const auto* config = BaseConfig();
    pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", Key, config ? config->Version : 0, 0, false,
                                                   "", NoCurrencyGroupId()));
}

void LiveOps<>::LogBaseEndEvent() const {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    pipeline->LogEvent(
        FHAnalytics::EvEventEnded("MapNormal", Key, false, "", 0, 0, 0, NoCurrencyGroupId(), 0));
}

bool LiveOps<>::TryBuildServices(const std::function<void()>& build) {
    try {
        BuildServices(build);
        return true;
    } catch (const std::exception& e) {
        // The failure stops here with false and a log entry, while a direct call of BuildServices
        // lets the exception through.
        engine::Log::Error(Key + " built without its services: " + e.what());
        return false;
    }
}

void LiveOps<>::BuildServices(const std::function<void()>& build) {
    // Cleared first, so the text left afterwards belongs to this build; a success leaves it empty.
    servicesError_.clear();
    try {
        build();
    } catch (const std::exception& e) {
        servicesError_ = e.what();
        throw;
    }
}

std::string LiveOps<>::StoredText(const std::string& storeKey) {
    return KPlayerPrefs::GetString(storeKey, "", true);
}

void LiveOps<>::LogUnreadable(const std::string& storeKey, const std::string& error) {
    engine::Log::Error("Unreadable live-op record " + storeKey + ": " + error);
}

namespace liveops_detail {

void RequestPlayerData(const std::string& key, std::function<void(const std::string&, bool)> done) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) {
        // Without a backend the answer comes before this function returns, so callers must be
        // ready for `done` to run at once.
        done("", false);
        return;
    }
    // Copies of the callback share this one pointer, so the first answer empties it for all of
    // them and later answers are ignored. It is emptied before the call, so an answer arriving
    // from inside `done` is dropped too.
    auto once = std::make_shared<std::function<void(const std::string&, bool)>>(std::move(done));
    auto answer = [once](const std::optional<std::string>& text, bool success) {
        if (!*once) return;
        auto call = std::move(*once);
        *once = nullptr;
        call(text.value_or(""), success);
    };
    backend->StartCoroutine(backend->GetLiveOpsPlayerData(key, answer));
}

}  // namespace liveops_detail
