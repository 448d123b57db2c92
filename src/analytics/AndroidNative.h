#pragma once

#include <string>

namespace FHAnalytics {

// The Android advertising id for the device context; empty elsewhere.
class AndroidNative {
public:
    static std::string GetAdvertisingID();
};

// The iOS advertising and vendor identifiers for the device context; empty elsewhere.
class IOSNative {
public:
    static std::string GetIDFA();
    static std::string GetIDFV();
};

}  // namespace FHAnalytics
