#pragma once

#include <cstdint>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"

// The player's progress in a season of the seasonal ticket, stored on the device and on the
// backend. `timeSaved` (UTC) is stamped at every save and picks the newer of the two copies.
struct SeasonalTicketData {
    SeasonalTicketData() = default;
    explicit SeasonalTicketData(int32_t season) : versionNumber(season) {}

    engine::DateTime timeSaved = engine::DateTime::MinValue;
    int32_t nextRewardIndex = 0;
    int32_t currentTutorialPhase = 0;
    // The level window and per-level progress, kept as it was read until the ticket's levels
    // are built.
    engine::Json levelData = engine::Json::object();
    int32_t currentRewardLevel = 0;
    bool isTicketActive = false;
    std::vector<int32_t> purchasedTickets;
    std::vector<int32_t> claimedFreeRewardIndexes;
    std::vector<int32_t> claimedTicketRewardIndexes;
    int32_t versionNumber = 0;
    int32_t beastEvolutionStage = 0;

    // Kept for the callers that clear before choosing a copy; the record has nothing to clear.
    void ClearData() {}

    template <class F>
    void JsonFields(F& f) {
        f.field("timeSaved", timeSaved);
        f.field("nextRewardIndex", nextRewardIndex);
        f.field("currentTutorialPhase", currentTutorialPhase);
        f.field("levelData", levelData);
        f.field("currentRewardLevel", currentRewardLevel);
        f.field("isTicketActive", isTicketActive);
        f.field("purchasedTickets", purchasedTickets);
        f.field("claimedFreeRewardIndexes", claimedFreeRewardIndexes);
        f.field("claimedTicketRewardIndexes", claimedTicketRewardIndexes);
        f.field("versionNumber", versionNumber);
        f.field("beastEvolutionStage", beastEvolutionStage);
    }
};
