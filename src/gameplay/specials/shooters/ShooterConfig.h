#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/specials/chakra/ChakraConfigs.h"
#include "gameplay/specials/shooters/ShooterCollectableConfig.h"

// The shooters' configuration: built-in defaults, then the copy stored on the device under
// "ShootersConfigLocalData" (device-wide), replaced by the backend's "ShooterConfig" whenever
// that one carries another version.
class ShooterConfig {
public:
    int32_t Version = 0;
    // Built in: neither a remote nor a stored configuration changes it.
    int32_t MinimumLevel = 41;
    ChakraGunConfig chakraGunConfig;
    ChakraBounceConfig chakraBounceConfig;
    ChakraDefrostConfig chakraDefrostConfig;
    ChakraDegummyConfig chakraDegummyConfig;
    ChakraDefaultConfig chakraDefaultConfig;
    ShooterCollectableConfig shooterCollectableConfig;
    // Minutes of the try-out period that starts when a shooter's item is created.
    int32_t ShooterTryTutorialDuration = 10;

    // Applies the stored copy when one reads.
    void Init();
    // The stored copy; none when absent or unreadable.
    static std::optional<ShooterConfig> GotPlayerPrefsData();
    // Takes over everything but MinimumLevel and stores the result.
    void UpdateData(const ShooterConfig& newData);
    // Applies the backend's text unless it does not read or has the stored copy's version.
    // Only equality counts: a lower version replaces the stored one too.
    void TryUpdateShootersConfigData(const std::string& jsonFromWeb);
    // The text as a configuration; a text that does not read is logged and gives none.
    static std::optional<ShooterConfig> GotValidRemoteData(const std::string& jsonFromWeb);

    template <class F>
    void JsonFields(F& f) {
        f.field("Version", Version);
        f.field("MinimumLevel", MinimumLevel);
        f.field("ChakraGunConfig", chakraGunConfig);
        f.field("ChakraBounceConfig", chakraBounceConfig);
        f.field("ChakraDefrostConfig", chakraDefrostConfig);
        f.field("ChakraDegummyConfig", chakraDegummyConfig);
        f.field("ChakraDefaultConfig", chakraDefaultConfig);
        f.field("ShooterCollectableConfig", shooterCollectableConfig);
        f.field("ShooterTryTutorialDuration", ShooterTryTutorialDuration);
    }
};
