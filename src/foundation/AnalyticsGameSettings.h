#pragma once

#include <cstdint>

#include "analytics/TrackerLog.h"
#include "player/PlayerPrefBool.h"
#include "player/PlayerPrefInt.h"

// The stored logging switches of the two event trackers. The game settings own one instance.
class AnalyticsGameSettings {
public:
    int32_t GametunerLoggingLevel() const { return gametunerLoggingLevelPref.Get(); }
    // Stores the level and gives it to the main tracker's log.
    void SetGametunerLoggingLevel(int32_t level) const {
        gametunerLoggingLevelPref.Set(level);
        FHAnalytics::TrackerLog::SetLevel(level);
    }
    bool GametunerLoggingEnabled() const { return gametunerLoggingEnabledPref.Get(); }
    void SetGametunerLoggingEnabled(bool enabled) const {
        gametunerLoggingEnabledPref.Set(enabled);
        FHAnalytics::TrackerLog::SetEnabled(enabled);
    }

    const PlayerPrefVariables::PlayerPrefInt gametunerLoggingLevelPref{
        KPlayerPrefs::GAMETUNER_LOGGING_LEVEL, KPlayerPrefs::GAMETUNER_LOGGING_LEVEL_DEFAULT};
    const PlayerPrefVariables::PlayerPrefBool gametunerLoggingEnabledPref{
        KPlayerPrefs::GAMETUNER_LOGGING_ENABLED};
};
