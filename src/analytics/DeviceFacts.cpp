/*
 * Collects what the platform reports about the device, then turns it into a DeviceContext.
 * OfThisDevice fills the plain fields from the platform classes, the clock and the system calls,
 * and ToContext derives the categories and codes from them through DeviceContext's static
 * functions. OfThisDevice leaves gpu, isHacked and dpi at their defaults, so a caller that knows
 * them sets them between the two steps.
 */
#include "analytics/DeviceFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "analytics/AndroidNative.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "foundation/VersionInfo.h"

namespace FHAnalytics {

namespace {

// The processor's model name, with the machine's architecture after it ("... x86_64").
std::string ProcessorDescription() {
    std::string description;
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        // The file repeats this line for each logical processor, so the loop stops at the first.
        // Without such a line the description stays empty and only the machine name is returned.
        if (line.rfind("model name", 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon != std::string::npos) description = line.substr(line.find_first_not_of(' ', colon + 1));
        break;
    }
    utsname names{};
    if (uname(&names) == 0) {
        // CpuType searches for "ARM", which "aarch64" does not contain, so the added word is what
        // makes such a machine count as ARM. With no model name the result is "ARM64 aarch64".
        const std::string machine = names.machine;
        // The kernel calls 64-bit ARM "aarch64".
        description += (description.empty() ? "" : " ") + (machine == "aarch64" ? "ARM64 " + machine : machine);
    }
    return description;
}

int32_t RamSizeMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 when it cannot tell; 0 then stands for an unknown size.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, because the byte count outgrows 32 bits: 2097152 pages of 4096
    // bytes are 8589934592 bytes, or 8192 MB.
    return static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

DeviceFacts DeviceFacts::OfThisDevice(const ITimeProvider& clock) {
    DeviceFacts facts;
    facts.platform = PlatformInfo::IsAndroid() ? DeviceContext::Platform::Android
                     : PlatformInfo::IsIOS()   ? DeviceContext::Platform::IOS
                                               : DeviceContext::Platform::Other;
    // The three identifiers are asked for on every platform; ToContext decides which of them are
    // passed on.
    facts.advertisingId = AndroidNative::GetAdvertisingID();
    facts.idfa = IOSNative::GetIDFA();
    facts.idfv = IOSNative::GetIDFV();
    facts.buildVersion = std::string(VersionInfo::ApplicationVersion());
    facts.processorDescription = ProcessorDescription();
    // The pointer size describes this build, not the processor: a 32-bit build on a 64-bit machine
    // gives false.
    facts.is64Bit = sizeof(void*) == 8;
    facts.deviceId = DeviceInfo::GetDeviceID();
    facts.systemLanguage = PlatformInfo::GetSystemLanguage();
    facts.model = DeviceInfo::GetDeviceModel();
    const double offsetMinutes = (clock.Now() - clock.UtcNow()).TotalMinutes();
    // Now and UtcNow are separate calls, so their difference can fall just short of a whole
    // minute. Rounding turns 119.9999 into 120, where the cast alone would give 119.
    facts.timezoneOffsetMinutes = static_cast<int64_t>(std::llround(offsetMinutes));
    facts.osVersion = PlatformInfo::GetOperatingSystem();
    facts.ramSizeMb = RamSizeMb();
    // The game's screen stands upright: the shorter side is the width.
    facts.screenWidth = DeviceInfo::GetActualHeight();
    facts.screenHeight = DeviceInfo::GetActualWidth();
    return facts;
}

DeviceContext DeviceFacts::ToContext() const {
    using Platform = DeviceContext::Platform;
    DeviceContext context;
    // An empty text adds no key, so the identifiers of another platform, campaign, medium and
    // source are absent from the JSON rather than blank. RAM size and resolution are written even
    // when they are 0. The order of the calls is the order of the keys.
    context.SetAdvertisingID(platform == Platform::Android ? advertisingId : std::string())
        .SetBuildVersion(buildVersion)
        .SetCampaign("")
        .SetCpuType(DeviceContext::CpuType(processorDescription, is64Bit))
        .SetDeviceCategory(DeviceContext::DeviceCategory(platform, model, screenWidth, screenHeight, dpi))
        .SetDeviceId(deviceId)
        .SetDeviceLanguage(DeviceContext::DeviceLanguage(systemLanguage))
        .SetDeviceManufacturer(DeviceContext::DeviceManufacturer(model))
        .SetDeviceModel(model)
        .SetDeviceTimezone(DeviceContext::DeviceTimezone(timezoneOffsetMinutes))
        .SetGpu(gpu)
        .SetIDFA(platform == Platform::IOS ? idfa : std::string())
        .SetIDFV(platform == Platform::IOS ? idfv : std::string())
        .SetIsHacked(isHacked)
        .SetMedium("")
        .SetOsVersion(osVersion)
        .SetRamSize(ramSizeMb)
        .SetScreenResolution(screenWidth, screenHeight)
        .SetSource("");
    return context;
}

}  // namespace FHAnalytics
