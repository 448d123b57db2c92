#pragma once

#include <cstdint>

// The counts behind the hub's attribution milestones, one record per install, stored as JSON
// under "USERSTATUSAPPSFLYER" (not per user). Made with zeros on the install's first run; an
// install without it sends no attribution milestone.
struct AppsFlyerIOSUserStatus {
    int32_t GoldSpent = 0;
    int32_t RefillCount = 0;
    int32_t AdsWatched = 0;
    int32_t BoosterUsed = 0;
    int32_t LevelRewind = 0;
    int32_t LevelsPlayed = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("GoldSpent", GoldSpent);
        f.field("RefillCount", RefillCount);
        f.field("AdsWatched", AdsWatched);
        f.field("BoosterUsed", BoosterUsed);
        f.field("LevelRewind", LevelRewind);
        f.field("LevelsPlayed", LevelsPlayed);
    }
};
