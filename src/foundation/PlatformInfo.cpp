/*
 * Answers which platform, store and operating system the game acts as, and derives from them
 * whether advertisements may run. The state sits in function-local statics that are created on
 * first use and handed out by reference, and the setters write through those references without a
 * lock. Platform and operating-system text are independent: answering as Android leaves the text
 * alone, so the version check sees an Android version only if the text names one.
 */
#include "foundation/PlatformInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <charconv>

#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/SystemLanguage.h"

namespace {

std::optional<std::string>& OperatingSystemOverride() {
    static std::optional<std::string> text;
    return text;
}

std::string MachineOperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Unknown";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

}  // namespace

std::optional<int32_t> PlatformInfo::AndroidVersion(std::string_view text) {
    constexpr std::string_view kMarker = "Android ";
    // In "Android OS, Android 11" the first marker is followed by a letter, so the search moves on
    // and the second one yields 11.
    for (size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker, at + 1)) {
        size_t start = at + kMarker.size();
        size_t end = start;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == start) continue;
        int32_t version = 0;
        auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, version);
        // Digits too large for int32_t end the search with no version instead of trying a later
        // marker.
        if (error != std::errc() || stop != text.data() + end) return std::nullopt;
        return version;
    }
    return std::nullopt;
}

PlatformInfo::Platform& PlatformInfo::platform() {
#if defined(__EMSCRIPTEN__)
    static Platform value = Platform::Web;
#else
    static Platform value = Platform::Desktop;
#endif
    return value;
}

PlatformInfo::Platform PlatformInfo::GetPlatform() { return platform(); }

void PlatformInfo::SetPlatform(Platform value) {
#if defined(__EMSCRIPTEN__)
    // The web build overrides the requested value, so it cannot be made to answer as another
    // platform.
    value = Platform::Web;
#endif
    platform() = value;
}

std::optional<PlatformInfo::Platform> PlatformInfo::ParsePlatform(std::string_view text) {
    if (text == "desktop") return Platform::Desktop;
    if (text == "android") return Platform::Android;
    if (text == "ios") return Platform::IOS;
    if (text == "web") return Platform::Web;
    return std::nullopt;
}

bool PlatformInfo::IsDevelopmentBuild() {
    // The test override wins over the build setting, in both directions.
    if (developmentOverride()) return *developmentOverride();
#ifdef MARBLE_DEVELOPMENT_BUILD
    return MARBLE_DEVELOPMENT_BUILD != 0;
#else
    return false;
#endif
}

const char* PlatformInfo::GetPlayingPlatform() {
    switch (GetPlatform()) {
        case Platform::Android: return "Android";
        case Platform::IOS: return "iOS";
        case Platform::Web: return "WebGL";
        case Platform::Desktop: break;
    }
    return "Desktop";
}

Store PlatformInfo::GetPlayingStore() {
    switch (GetPlatform()) {
        case Platform::Android: return Store::GooglePlay;
        case Platform::IOS: return Store::AppStore;
        case Platform::Web: return Store::WebGL;
        case Platform::Desktop: break;
    }
    return Store::UnknownStore;
}

std::optional<bool>& PlatformInfo::isGPGS() {
    static std::optional<bool> value;
    return value;
}

std::optional<std::thread::id>& PlatformInfo::thread() {
    static std::optional<std::thread::id> id;
    return id;
}

const std::string& PlatformInfo::GetOperatingSystem() {
    // The machine is asked once, while the override is looked at on every call. The returned
    // reference may point into the override, so it should not be kept across
    // SetOperatingSystemForTests.
    static const std::string machine = MachineOperatingSystem();
    return OperatingSystemOverride() ? *OperatingSystemOverride() : machine;
}

void PlatformInfo::SetOperatingSystemForTests(std::optional<std::string> text) {
    OperatingSystemOverride() = std::move(text);
}

bool PlatformInfo::IsAndroidVersionLowerThan(int32_t version) {
    auto found = AndroidVersion(GetOperatingSystem());
    // A text without an Android version is never "lower", so a Linux description does not turn
    // advertisements off. The bound is exclusive: for 10, version 9 is lower and 10 is not.
    return found && *found < version;
}

bool PlatformInfo::AdsDisabledBecauseAndroidVersionTooLow() {
    return IsAndroidVersionLowerThan(KGameSettings::adsDisabledForAndroidVersionsBelow);
}

bool PlatformInfo::AdsDisabledBecauseOfDeviceModel() {
    // ModelContains is false for empty or blank text.
    return DeviceInfo::ModelContains(KGameSettings::adsDisabledForDeviceModelsContaining());
}

bool PlatformInfo::DoesPlatformSupportAds() {
    if (IsGpgs() || IsWebGLPlatform()) return false;
    return !AdsDisabledBecauseAndroidVersionTooLow() && !AdsDisabledBecauseOfDeviceModel();
}

void PlatformInfo::Init() {
    // The desktop player is not the phone build, so it has no PC-emulation feature to report.
    isGPGS() = false;
    // Must run on the main thread, since IsOnMainThread compares every later caller with the id
    // stored here.
    thread() = std::this_thread::get_id();
}

bool PlatformInfo::IsOnMainThread() {
    return !thread() || *thread() == std::this_thread::get_id();
}

void PlatformInfo::ResetForTests() {
    isGPGS().reset();
    thread().reset();
    OperatingSystemOverride().reset();
    editor() = false;
    SetPlatform(Platform::Desktop);
}

std::string PlatformInfo::GetSystemLanguage() { return SystemLanguageName(CurrentSystemLanguage()); }
