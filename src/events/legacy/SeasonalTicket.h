#pragma once

#include <cstdint>
#include <map>

#include "engine/DateTime.h"

// The season ticket: a legacy event whose levels each add progress to a ticket while it runs.
// For now what the level's popups read: whether it can take progress and which levels hold some.
class SeasonalTicket {
public:
    struct LevelData {
        int32_t firstLevel = 0;
        int32_t lastLevel = 0;
        // Level -> progress the level has added.
        std::map<int32_t, int32_t> levelProgress;

        // A level of the ticket's window was played: a first win counts 2, a win after a loss
        // 1, a loss enters the level with 0. Levels outside the window are ignored.
        void LevelPlayed(int32_t level, bool completed) {
            if (level < firstLevel || level > lastLevel) return;
            auto found = levelProgress.find(level);
            if (completed) {
                if (found == levelProgress.end())
                    levelProgress[level] = 2;
                else if (found->second == 0)
                    found->second = 1;
            } else if (found == levelProgress.end()) {
                levelProgress[level] = 0;
            }
        }
    };
    struct Data {
        LevelData levelData;
        // The ticket was bought, for the season numbered `versionNumber`.
        bool isTicketActive = false;
        int32_t versionNumber = 0;
    };

    bool isStarted = false;
    bool isActive = false;
    int32_t minLevel = 0;
    // UTC.
    engine::DateTime activationEndTime = engine::DateTime::MinValue;
    Data seasonalTicketData;
    // The event's season, and its window on the local clock.
    int32_t version = 0;
    engine::DateTime timeStarted = engine::DateTime::MinValue;
    engine::DateTime eventEndTime = engine::DateTime::MinValue;

    // The player holds a bought ticket of this season.
    bool IsTicketActive() const {
        return seasonalTicketData.isTicketActive && seasonalTicketData.versionNumber == version;
    }

    // Started and active.
    bool CanPlayerProgress() const { return isStarted && isActive; }
    // Whether the map shows the ticket; its post-end period and unclaimed rewards come with the
    // ticket's own screens, so for now while it can progress.
    bool IsEventActiveInScene() const { return CanPlayerProgress(); }
    bool HasProgressFor(int32_t level) const {
        const auto& progress = seasonalTicketData.levelData.levelProgress;
        auto found = progress.find(level);
        return found != progress.end() && found->second > 0;
    }
};
