#pragma once

#include <string_view>

// The game's debug switches and its log wrappers. The wrappers write only while the main switch
// is on; it is off unless the command line asks for it (--debug) before the game starts.
class KDebug {
public:
    static inline bool isKumbaDebugActive = false;
    // Sends backend requests to the developer's service on this machine.
    static inline bool isLocalServerTestingActive = false;

    // Info level of the engine log, while the switch is on.
    static void Log(std::string_view message);
    // Warning level of the engine log, while the switch is on.
    static void LogWarning(std::string_view message);
    // Error level of the engine log, while the switch is on.
    static void LogError(std::string_view message);
};
