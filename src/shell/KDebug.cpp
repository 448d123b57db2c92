/*
 * Each wrapper returns at once while the main switch is off; otherwise it passes the message to
 * the engine's log and swallows any exception, so logging cannot fail the caller.
 */
#include "shell/KDebug.h"

#include "engine/Log.h"

void KDebug::Log(std::string_view message) {
    if (!isKumbaDebugActive) return;
    try {
        engine::Log::Info(message);
    } catch (...) {
        // Logging never takes the caller down.
    }
}

void KDebug::LogWarning(std::string_view message) {
    if (!isKumbaDebugActive) return;
    try {
        engine::Log::Warning(message);
    } catch (...) {
    }
}

void KDebug::LogError(std::string_view message, engine::SourcePlace where) {
    if (!isKumbaDebugActive) return;
    try {
        engine::Log::Error(message, where);
    } catch (...) {
    }
}
