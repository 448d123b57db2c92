#pragma once

#include <cstdint>

#include "player/PlayerPrefBool.h"
#include "player/PlayerPrefInt.h"

// The stored logging switches of the two event trackers. The game settings own one instance.
class AnalyticsGameSettings {
public:
    int32_t GametunerLoggingLevel() const { return gametunerLoggingLevelPref.Get(); }
    // Stores the level. The trackers take it up once they exist.
    void SetGametunerLoggingLevel(int32_t level) const { gametunerLoggingLevelPref.Set(level); }
    bool GametunerLoggingEnabled() const { return gametunerLoggingEnabledPref.Get(); }
    void SetGametunerLoggingEnabled(bool enabled) const { gametunerLoggingEnabledPref.Set(enabled); }

    const PlayerPrefVariables::PlayerPrefInt gametunerLoggingLevelPref{
        KPlayerPrefs::GAMETUNER_LOGGING_LEVEL, KPlayerPrefs::GAMETUNER_LOGGING_LEVEL_DEFAULT};
    const PlayerPrefVariables::PlayerPrefBool gametunerLoggingEnabledPref{
        KPlayerPrefs::GAMETUNER_LOGGING_ENABLED};
};
