#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Which user-journey event starts at which level, in the order they start.
class UserJourneyActivator {
public:
    class UserJourneyLiveOpsData {
    public:
        UserJourneyLiveOpsData(int32_t level, std::function<void()> activate)
            : Level(level), Activate(std::move(activate)) {}
        const int32_t Level;
        const std::function<void()> Activate;
    };

    // Built from the user journey when first asked for.
    static const std::vector<UserJourneyLiveOpsData>& UserJourneyActivations();
    // Starts every event of the level, in table order.
    static void Activate(int32_t currentLevel);

    static void ResetForTests();
};
