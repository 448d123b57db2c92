#pragma once

#include <cstdint>
#include <vector>

// The boss of a boss level. So far its stand list and the count of stands still to beat.
class KVizozud {
public:
    struct VizozudInstance {
        int32_t health = 0;  // hits still needed on this stand
    };
    struct VizozudData {
        std::vector<VizozudInstance> instances;
    };
    static inline VizozudData vizozudData;

    // 0 once the boss is defeated.
    static int32_t GetNumerOfStandsLeft();
};
