#pragma once

#include <optional>

#include "events/razoraviver/BeastData.h"

// The beast-hatching event. So far its beast record: the one in play, the device's copy, and
// the save that stamps it and sends it to the backend.
class RazoRaviver {
public:
    // The event's current record; none until the device's or the backend's copy was chosen.
    static inline std::optional<BeastData> beastData;

    // The stored record, or a new one when none is stored or it does not read (logged).
    static BeastData GetBeastDataLocal();
    // Stamps the current record's save time, stores it and sends it to the backend.
    static void SaveBeastData();

    static void ResetForTests() { beastData.reset(); }
};
