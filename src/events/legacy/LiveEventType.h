#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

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

// The kind's name as the store's keys spell it ("MotiveSegmentationMechanics"); empty for a
// number outside the enumeration.
constexpr std::string_view LiveEventTypeName(LiveEventType type) {
    constexpr std::string_view names[] = {
        "RankingEvent",  "ArenaEvent",    "TreasureChests",
        "ShootForTheStars", "CharmedChest", "Puzzle",
        "LeavingTheNest", "RazoRaviver",  "SeasonalTicket",
        "LimitedOffer",  "MotiveSegmentationMechanics", "LioraMakeover",
        "TeaserEvent",   "Tribes",        "LiorasBirthday2021",
        "PickYourOffer", "ArcaneOffer",
    };
    const auto index = static_cast<int32_t>(type);
    return index >= 0 && index < static_cast<int32_t>(std::size(names)) ? names[index] : std::string_view();
}
