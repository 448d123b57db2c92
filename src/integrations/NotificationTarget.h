#pragma once

#include <cstdint>

namespace Fernhollow::Notifications {

enum class NotificationTargetStatus : int32_t {
    Active = 0,
    Inactive = 1,
    Payer = 2,
    NonPayer = 3,
    NeverWatchedAnAd = 4,
    AdWatched = 5,
    GardenBuilder = 6,
    QuestPlayer = 7,
    None = 8,
    ChainOfferNotClaimed = 9,
};

}  // namespace Fernhollow::Notifications

// Whether the player is in a target group of a notification.
class NotificationTarget {
public:
    static bool Check(Fernhollow::Notifications::NotificationTargetStatus status);
    // A chain offer runs, its content exists and the player has not reached its second step.
    static bool ChainOfferNotClaimed();
};
