#pragma once

// What the game runs on. For now only whether it runs inside the engine's editor, which this
// desktop build never does.
class PlatformInfo {
public:
    static bool IsEditor() { return false; }
};
