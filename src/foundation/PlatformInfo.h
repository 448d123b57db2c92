#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/Store.h"

// What the game runs on. This is the desktop player (not a phone, not the web build, no store,
// played with the mouse) unless it is told to answer as another platform: tests and the
// `--platform` option set that, so the phone and web branches of the game run here too.
class PlatformInfo {
public:
    enum class Platform { Desktop, Android, IOS, Web };
    // The platform answered as; Desktop until set (the web build itself always answers Web).
    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    // "desktop", "android", "ios", "web"; nullopt for any other text.
    static std::optional<Platform> ParsePlatform(std::string_view text);

    static bool IsAndroid() { return GetPlatform() == Platform::Android; }
    static bool IsIOS() { return GetPlatform() == Platform::IOS; }
    static bool IsAmazonStore() { return false; }
    static bool IsXiaomi() { return false; }
    static bool IsGameRoom() { return false; }
    static bool IsWebPlayer() { return false; }
    static bool IsWindowsPhone() { return false; }
    static bool IsWindowsStore() { return false; }
    static bool IsUWP() { return false; }
    static bool IsFacebook() { return false; }
    static bool isIosVersionHigherThan(double /*version*/) { return false; }
    // "Desktop", "Android", "iOS" or "WebGL".
    static const char* GetPlayingPlatform();
    // The store of the platform answered as; UnknownStore on the desktop.
    static Store GetPlayingStore();
    // A released player, never the engine's editor, unless tests ask for the editor's branches.
    static bool IsEditor() { return editor(); }
    static void SetEditorForTests(bool inEditor) { editor() = inEditor; }
    // A development build: every configuration but the release one (the debug and sanitizer
    // presets). Tests can answer either way.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuildForTests(std::optional<bool> development) { developmentOverride() = development; }
    // The web build (the social-network web player), which keeps its key-value store in a
    // dictionary on the backend; the two are the same test. A desktop or headless build is not,
    // unless it answers as the web platform.
    static bool IsFbPlatform() { return GetPlatform() == Platform::Web; }
    static bool IsWebGLPlatform() {
        return IsFbPlatform();
    }

    // Whether the device reported the PC-emulation feature of the phone build; false until Init.
    static bool IsGpgs() {
        return isGPGS().value_or(false);
    }
    // The desktop player and the web build aim with the mouse; a phone only on the PC emulation.
    static bool IsMouseInput() {
        return GetPlatform() == Platform::Desktop || IsWebGLPlatform() || IsGpgs();
    }

    // True when the operating-system text names an Android version below `version`.
    static bool IsAndroidVersionLowerThan(int32_t version);
    // Remote switches that keep advertisements off on old Android versions and on named models.
    static bool AdsDisabledBecauseAndroidVersionTooLow();
    static bool AdsDisabledBecauseOfDeviceModel();
    // False on the PC emulation, the web build, or when either switch above holds.
    static bool DoesPlatformSupportAds();

    // Once, when the first scene has loaded: reads the platform features and notes the main thread.
    static void Init();
    // True on the thread Init ran on, and anywhere before Init.
    static bool IsOnMainThread();

    // The operating system's description ("Linux 6.1.0-18-amd64").
    static const std::string& GetOperatingSystem();
    // The engine's name of the running platform.
    static std::string GetRuntimePlatform() { return "Linux"; }
    // The English name of the system language.
    static std::string GetSystemLanguage();
    // Tests set the description; nullopt goes back to the machine's.
    static void SetOperatingSystemForTests(std::optional<std::string> text);
    // Forgets Init and answers as the desktop again (tests).
    static void ResetForTests();

    // The Android version in an operating-system text, as the pattern "Android (\d+)(?:\.\d+)?"
    // finds it: the digits after the first "Android " that is followed by one. Nullopt when there
    // is none or it does not fit an integer.
    static std::optional<int32_t> AndroidVersion(std::string_view text);

private:
    static std::optional<bool>& isGPGS();
    static std::optional<std::thread::id>& thread();
    static Platform& platform();
    static bool& editor() {
        static bool value = false;
        return value;
    }
    static std::optional<bool>& developmentOverride() {
        static std::optional<bool> value;
        return value;
    }
};
