#pragma once

#include <cstdint>

// The sticker event: its phase as the map and its sidebar read it. The event's collecting and its
// chests come with the event itself; for now its state is read from the stored record.
class KStickers {
public:
    enum class State : int32_t {
        Disabled = 0,
        NotActive = 1,
        Collecting = 2,
        // A sticker chest waits, for 12 hours after the group was completed.
        FinishedFirstGroup = 3,
        FinishedSecondGroup = 4,
        PhaseFinished = 5,
    };

    // Stickers come in groups of this many.
    static constexpr int32_t StickersPerGroup = 4;
    // The player must have passed more than this many levels.
    static constexpr int32_t MinPassedLevels = 22;
    static constexpr int32_t ChestHours = 12;

    static State StickersState();
    // The collecting popup while collecting, the offer while a sticker chest waits (queued);
    // nothing otherwise.
    static void OpenStickerPopup();
};
