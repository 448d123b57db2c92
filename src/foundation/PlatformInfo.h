#pragma once

// What the game runs on. For now whether it runs inside the engine's editor, which this desktop
// build never does, and whether it is the social-network web build, which keeps its key-value
// store in a dictionary on the backend instead of on the device.
class PlatformInfo {
public:
    static bool IsEditor() { return false; }
    static bool IsWebGLPlatform() {
#if defined(__EMSCRIPTEN__)
        return true;
#else
        return false;
#endif
    }
};
