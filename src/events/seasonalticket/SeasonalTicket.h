#pragma once

#include <optional>

#include "events/seasonalticket/SeasonalTicketData.h"

// The seasonal ticket event. So far the player's ticket record: the one in play, the device's
// copy, and the save that stamps it and sends it to the backend.
class SeasonalTicket {
public:
    // Set once the backend answered or there was no player id to ask with.
    static inline bool isRemoteDataReceived = false;
    // The record in play; none until one was set.
    static inline std::optional<SeasonalTicketData> seasonalTicketData;

    // The stored record, or new data for season 0 when none is stored or it does not read.
    static SeasonalTicketData GetSeasonalTicketDataLocal();
    // Takes a record; nothing gives new data for season 0.
    static void SetSeasonalTicketData(std::optional<SeasonalTicketData> data);
    // The stored record (cleared when asked) becomes the one in play.
    static void SetLocalSeasonalTicketData(bool clearExistingData);
    // Stamps the record in play, stores it and sends it to the backend.
    static void SaveSeasonalTicketData();

    static void ResetForTests() {
        isRemoteDataReceived = false;
        seasonalTicketData.reset();
    }
};
