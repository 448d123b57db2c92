#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Log.h"

// The game's debug switches and its log wrappers. The wrappers write only while the main switch
// is on; it is off unless the command line asks for it (--debug) before the game starts.
// Which group of debug output is wanted.
enum class KDebugGroup : int32_t {
    None = 0,
    All = 1,
    RankingEvent = 2,
};

class KDebug {
public:
    // The main switch: the log wrappers and the debug behaviours of the game test it.
    static inline bool isKumbaDebugActive = false;
    // The level editor's tools are on.
    static inline bool isLevelEditorActive = false;
    // The advertisement mediation's own debugger is on.
    static inline bool isAdsMediationDebugActive = false;
    // Hides parts of the level result popups, for recordings.
    static inline bool isTestModeActive = false;
    // Sends backend requests to the developer's service on this machine.
    static inline bool isLocalServerTestingActive = false;
    static inline KDebugGroup ActiveDebugGroup = KDebugGroup::RankingEvent;

    // Info level of the engine log, while the switch is on.
    static void Log(std::string_view message);
    // Warning level of the engine log, while the switch is on.
    static void LogWarning(std::string_view message);
    // Error level of the engine log, while the switch is on.
    // The error's trace names the caller's place.
    static void LogError(std::string_view message, engine::SourcePlace where = engine::SourcePlace::Current());
};
