#include "analytics/AndroidNative.h"

#include "analytics/TrackerLog.h"
#include "foundation/PlatformInfo.h"

namespace FHAnalytics {

// This build runs on no phone: neither platform's identifier service exists here.
std::string AndroidNative::GetAdvertisingID() {
    if (!PlatformInfo::IsAndroid()) {
        TrackerLog::LogDebug("GetAdvertisingID is not supported on this platform");
        return {};
    }
    TrackerLog::LogDebug("Advertising ID is not collected: no advertising-id service in this build");
    return {};
}

std::string IOSNative::GetIDFA() { return {}; }
std::string IOSNative::GetIDFV() { return {}; }

}  // namespace FHAnalytics
