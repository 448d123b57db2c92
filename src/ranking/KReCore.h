#pragma once

#include <cstdint>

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
    // The level being entered is an event level.
    bool IsSkinEnabled = false;

    bool IsActive() const { return State != KReState::Unavailable; }
};
