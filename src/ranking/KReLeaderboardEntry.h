#pragma once

#include <cstdint>
#include <string>

// One row of a ranking event's leaderboard.
struct KReLeaderboardEntry {
    static constexpr const char* BotId = "-1";

    std::string Name;
    // A real player's social id; "-1" for a simulated opponent.
    std::string FBID;
    int32_t Score = 0;
    // The player's own row.
    bool IsMe = false;
    // When a simulated opponent's score last moved (date-time ticks).
    int64_t LastBotUpdate = 0;

    bool operator==(const KReLeaderboardEntry&) const = default;
    bool IsBot() const { return FBID == BotId; }

    template <class F>
    void JsonFields(F& f) {
        f.field("Name", Name);
        f.field("FBID", FBID);
        f.field("Score", Score);
        f.field("IsMe", IsMe);
        f.field("LastBotUpdate", LastBotUpdate);
    }
};
