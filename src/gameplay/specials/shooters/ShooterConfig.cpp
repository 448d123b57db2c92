#include "gameplay/specials/shooters/ShooterConfig.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayerPrefs.h"

void ShooterConfig::Init() {
    if (auto stored = GotPlayerPrefsData()) UpdateData(*stored);
}

std::optional<ShooterConfig> ShooterConfig::GotPlayerPrefsData() {
    return KPlayerPrefs::GetCollectableData<ShooterConfig>(KPlayerPrefs::SHOOTERS_CONFIG_LOCAL_DATA);
}

void ShooterConfig::UpdateData(const ShooterConfig& newData) {
    Version = newData.Version;
    chakraGunConfig = newData.chakraGunConfig;
    chakraBounceConfig = newData.chakraBounceConfig;
    chakraDefrostConfig = newData.chakraDefrostConfig;
    chakraDegummyConfig = newData.chakraDegummyConfig;
    chakraDefaultConfig = newData.chakraDefaultConfig;
    shooterCollectableConfig = newData.shooterCollectableConfig;
    ShooterTryTutorialDuration = newData.ShooterTryTutorialDuration;
    KPlayerPrefs::SetCollectableData(KPlayerPrefs::SHOOTERS_CONFIG_LOCAL_DATA, *this);
}

std::optional<ShooterConfig> ShooterConfig::GotValidRemoteData(const std::string& jsonFromWeb) {
    auto json = engine::JsonRecord::ParseText(jsonFromWeb);
    if (!json) {
        engine::Log::Error("Shooter config serialization failed: " + json.error());
        return std::nullopt;
    }
    // A text of "null" (or any non-record) carries no configuration.
    if (!json->is_object()) {
        engine::Log::Error("Shooter config serialization failed: expected an object");
        return std::nullopt;
    }
    auto config = engine::JsonRecord::FromJson<ShooterConfig>(*json);
    if (!config) {
        engine::Log::Error("Shooter config serialization failed: " + config.error());
        return std::nullopt;
    }
    return std::move(*config);
}

void ShooterConfig::TryUpdateShootersConfigData(const std::string& jsonFromWeb) {
    const std::optional<ShooterConfig> stored = GotPlayerPrefsData();
    const std::optional<ShooterConfig> remote = GotValidRemoteData(jsonFromWeb);
    if (!remote) return;
    if (stored && stored->Version == remote->Version) return;
    UpdateData(*remote);
}
