#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Reward.h"

// The sticker event: two groups of four stickers, a 12-hour chest window once a group is complete,
// and the offer sold in that window. Its whole state lives in the key-value store.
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
    // The player must have completed at least this many levels.
    static constexpr int32_t MinCompletedLevels = 23;
    // The same rule as the most completed levels that are still too few.
    static constexpr int32_t MinPassedLevels = MinCompletedLevels - 1;
    static constexpr int32_t ChestHours = 12;

    // Also starts the event on first sight: a player of segmentation 2 begins with a group. The
    // answer is made from the values read on entry.
    static State StickersState();
    // The collecting popup while collecting, the offer while a sticker chest waits (queued);
    // nothing otherwise.
    static void OpenStickerPopup();
    // The gifts of the offer for the stickers held ("stickeroffer_1" with 4, else
    // "stickeroffer_3"), without gold unless asked.
    static std::vector<Reward> GetReward(bool includeGold);
    // Ends the phase: the count goes back to the start of `phase`'s group, the chest closes.
    static void resetEvent(int32_t phase);
    // With 0 or 4 stickers and no chest window: fewer than four hard levels lie ahead.
    static bool notEnoughHardlevels();
    // Hard levels after the completed ones, up to 4, not counting the game's last level.
    static int32_t Hardlevelsleft();
};

using StickerEventState = KStickers::State;
