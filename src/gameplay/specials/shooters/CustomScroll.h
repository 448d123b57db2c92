#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The five-slot carousel in which the player picks the shooter for the next level: the middle
// slot holds the selection, and only shooters owned or in trial can be turned into it. So far
// its model: the ring of shooters, the position, the turn rule and the input decisions; the
// slots' images, the animations and the bus announcement join it with its template.
class CustomScroll : public engine::Component {
public:
    static constexpr int32_t MainSelection = 2;
    static constexpr int32_t Next = 1;
    static constexpr int32_t Previous = -1;
    static constexpr int32_t SlotCount = 5;
    static constexpr float ClickBlockerMidDistance = 120.0f;
    static constexpr float SwipeDetectionMinimumRange = 200.0f;
    static constexpr float RefResolution = 1080.0f;

    // The roster and the player's items as they are now: the playable lists and the ring,
    // and the distances scaled to a screen `screenWidth` pixels wide.
    void BuildLists(float screenWidth);

    // The ring index shown in slot `i`. Wraps by modulo, so that a roster of fewer than five
    // shooters still fills every slot.
    int32_t ToScrollIndex(int32_t i, int32_t listPos) const;
    bool IsInPossession(const ShooterData& shooter) const;
    bool IsInTrial(const ShooterData& shooter) const;
    bool IsPlayable(const ShooterData& shooter) const { return IsInPossession(shooter) || IsInTrial(shooter); }
    // The last used shooter when the ring holds it and it is playable, else "Default".
    void CheckSetListPosToLastShooter();
    // Whether a turn by `dir` brings a playable shooter into the middle.
    bool CheckCanScroll(int32_t dir) const;
    // Moves the ring by one step; the position wraps within the ring.
    void Turn(int32_t dir);

    // The shooter in slot `i`; nullptr with an empty roster.
    const ShooterData* SlotShooter(int32_t i) const;
    const ShooterData* MiddleShooter() const { return SlotShooter(MainSelection); }
    // A trial slot's end: the later of the rental's and the try-out period's end, local time.
    static engine::DateTime TrialExpiration(const ShooterData& shooter);
    // What a trial slot's countdown shows: the time left, never below zero.
    static engine::TimeSpan Remaining(engine::DateTime expiration, engine::DateTime localNow);

    // A drag from `startX` to `endX`: +1 or -1 for a swipe (the finger moved left: +1), 0 when
    // it is short enough to count as a tap.
    int32_t SwipeDirection(float startX, float endX) const;
    // A tap at `x` on a screen `screenWidth` pixels wide: +1 right of the middle band, -1 left
    // of it, 0 inside it or when the pointer is not over the input area.
    int32_t TapDirection(float x, float screenWidth, bool overInputArea) const;

    std::vector<ShooterData> _allExistingShooters;
    std::vector<ShooterData> _shootersInPossession;
    std::vector<ShooterData> _shootersInTrial;
    std::vector<ShooterData> _allExistingShootersInOrder;
    int32_t _listPos = 0;
    bool _can_scroll = false;
    float _clickBlockerMidDistance = ClickBlockerMidDistance;
    float _swipeDetectionMinimumRange = SwipeDetectionMinimumRange;
};
