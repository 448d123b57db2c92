#pragma once

#include <cstdint>

#include "ranking/KReType.h"

// The ranking event the player takes part in. For now its state and the flags the player state
// and the level read; the kinds and their state machine join it with the ranking events.
class KReCore {
public:
    enum class KReState : int32_t {
        Unavailable = 0,
        Qualification = 1,
        Rankings = 2,
        CalculatingRankings = 3,
        RewardReady = 4,
    };

    virtual ~KReCore() = default;

    KReState State = KReState::Unavailable;
    // The kind of event (its skin is named after it).
    KReType Type = KReType::JewelCarnival;
    // The level being entered is an event level.
    bool IsSkinEnabled = false;

    bool IsActive() const { return State != KReState::Unavailable; }
    // Ornaments the event hangs on a level's marbles; an event without ornaments has none.
    virtual int32_t GetOrnamentCountForLevel(int32_t /*level*/) const { return 0; }
    // Ornaments show while the event qualifies or ranks.
    virtual bool AreOrnementsActiveForLevel(int32_t /*level*/) const {
        return State == KReState::Qualification || State == KReState::Rankings;
    }
};
