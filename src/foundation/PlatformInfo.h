#pragma once

#include <string>

// What the game runs on. The desktop build is neither a phone build nor the editor, nor the
// social-network web build (which keeps its key-value store in a dictionary on the backend
// instead of on the device); the answers fixed for a build are decided at compile time.
class PlatformInfo {
public:
    static bool IsAndroid();
    static bool IsAmazonStore();
    static bool IsEditor();
    static bool IsWebGLPlatform() {
#if defined(__EMSCRIPTEN__)
        return true;
#else
        return false;
#endif
    }

    // The operating system's description, e.g. "Linux 6.1.0-18-amd64 x86_64".
    static std::string GetOperatingSystem();
    // The engine's name of the running platform: "Linux", "Windows", "macOS" on the desktop.
    static std::string GetRuntimePlatform();
    // The English name of the system language ("English", "German", ...; "Unknown").
    static std::string GetSystemLanguage();
};
