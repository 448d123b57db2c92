#pragma once

// What the game runs on. The answers that are fixed for a build are decided at compile time.
class PlatformInfo {
public:
    // The social-network web build (web player or its desktop wrapper). The SDL2 desktop and
    // headless builds are not: they keep the key-value store on the device.
    static bool IsWebGLPlatform();
};
