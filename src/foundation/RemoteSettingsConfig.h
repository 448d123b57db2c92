#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RemoteSettings.h"

// Copies the remote settings service's configuration into KGameSettings. It fetches at start-up
// and again when the map or the home screen is reached ten minutes or more after the last
// completed fetch. Until the map or the home screen has been shown once, every fetch is
// applied; after that only a configuration whose "0_version" is higher than the last applied.
// An absent key leaves its setting as it is unless the key has a default of its own.
class RemoteSettingsConfig {
public:
    // Local-clock ticks when the last fetch completed; 0 before any.
    static inline int64_t lastUpdateCheck = 0;
    // "0_version" of the last configuration applied.
    static inline int32_t version = 0;
    // The map or the home screen has asked for a refresh.
    static inline bool isMapLoaded = false;

    static constexpr int64_t kRefetchAfterTicks = 10LL * 60 * 10'000'000;

    // Built-in values of keys whose absence resets their setting.
    static constexpr std::string_view kDefaultDailyGifts =
        "{\"firstPrize\":{\"amount\":200,\"type\": 16},\"secondPrize\":{\"amount\":1,\"type\": 64},"
        "\"thirdPrizeChest\":[{\"chance\":40,\"type\": 32,\"amount\":10},{\"chance\":25,\"type\": 16,"
        "\"amount\":250},{\"chance\":15,\"type\": 64,\"amount\":1},{\"chance\":10,\"type\": 4,\"amount\":1},"
        "{\"chance\":10,\"type\": 2,\"amount\":1}]}";
    // Deployment values: the interstitial ad units of the two mobile stores.
    static constexpr std::string_view kInterstitialadUnitIdAndroid = "marble-interstitial-android";
    static constexpr std::string_view kInterstitialadUnitIdIOS = "marble-interstitial-ios";

    // Once, from the first scene's start-up: listens for completed fetches and fetches. A failure
    // is logged and the built-in settings stay.
    static void Init();
    // Asks the service for the configuration, with empty attribute records.
    static void FetchRemoteConfigData();
    // From the map and the home screen: marks the first visit and fetches again once ten
    // minutes have passed since the last completed fetch.
    static void CheckRemoteConfigFromMap();
    static void OnConfigReceived(const platform::RemoteSettingsResponse& response);
    // Applies the service's current configuration, when the version gate lets it through.
    static void UpdateConfigValues();
    // "modifiedLevels": the JSON list of the levels to download replacements of; absent or blank,
    // none. A list that does not read keeps the set as it was.
    static void ApplyModifiedLevels(const std::string& json);

    // Back to 0, 0, false and no listener (tests).
    static void ResetForTests();
    // Tests of the web build's rules on the desktop; nullopt follows the platform.
    static void SetWebBuildForTests(std::optional<bool> web) { webOverride_ = web; }

private:
    static bool IsWebBuild();
    static void ApplyFirstKeys(const platform::RemoteSettingsValues& config);
    static void ApplyRankingRewards(const platform::RemoteSettingsValues& config);
    static void ApplyGoldVaultTables(const platform::RemoteSettingsValues& config);
    static void ApplyDocuments(const platform::RemoteSettingsValues& config);

    static inline std::optional<int> subscription_;
    static inline platform::IRemoteSettings* subscribedService_ = nullptr;
    static inline std::optional<bool> webOverride_;
};
