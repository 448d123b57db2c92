#pragma once

#include <cstdint>

// The kinds of the older timed events; stored and sent as their numbers.
enum class LiveEventType : int32_t {
    RankingEvent = 0,
    ArenaEvent = 1,
    TreasureChests = 2,
    ShootForTheStars = 3,
    CharmedChest = 4,
    Puzzle = 5,
    LeavingTheNest = 6,
    RazoRaviver = 7,
    SeasonalTicket = 8,
    LimitedOffer = 9,
    MotiveSegmentationMechanics = 10,
    LioraMakeover = 11,
    TeaserEvent = 12,
    Tribes = 13,
    LiorasBirthday2021 = 14,
    PickYourOffer = 15,
    ArcaneOffer = 16,
};
