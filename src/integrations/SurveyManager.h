#pragma once

#include <cstdint>

// The in-game survey. Only its status on the backend exists so far.
class SurveyManager {
public:
    // The backend's status answer uses the same numbers.
    enum class SurveyRemoteStatus : int32_t {
        Failed = 0,
        Fetching = 1,
        NotDone = 2,
        Done = 3,
        RewardReadyToCollect = 4,
        RewardCollected = 5,
    };
};
