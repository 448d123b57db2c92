#pragma once

#include <cstdint>
#include <string>

#include "analytics/DeviceContext.h"
#include "foundation/ITimeProvider.h"

namespace FHAnalytics {

// What the device context is made of, as the platform answers it.
struct DeviceFacts {
    DeviceContext::Platform platform = DeviceContext::Platform::Other;
    std::string advertisingId;  // the Android advertising id
    std::string idfa, idfv;     // the iOS identifiers
    std::string buildVersion;
    std::string processorDescription;
    bool is64Bit = true;
    std::string deviceId;
    std::string systemLanguage;  // the engine's English name ("German")
    std::string model;
    int64_t timezoneOffsetMinutes = 0;
    std::string gpu;
    std::string isHacked = "Unknown";
    std::string osVersion;
    int32_t ramSizeMb = 0;
    int32_t screenWidth = 0, screenHeight = 0;
    float dpi = 0;

    // This machine's answers, with the time zone of `clock`.
    static DeviceFacts OfThisDevice(const ITimeProvider& clock);

    // The context, keys in their order: the advertising id on Android only, idfa and idfv on iOS
    // only; campaign, medium and source are never known.
    DeviceContext ToContext() const;
};

}  // namespace FHAnalytics
