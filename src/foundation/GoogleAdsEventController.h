#pragma once

#include <cstdint>
#include <string>

// Counts the attribution milestones of the game (shares, levels, purchases).
class GoogleAdsEventController {
public:
    static constexpr const char* UAShareGarden = "UAShareGarden";

    // With count -1 the stored counter of the event goes up by one; another count is stored as
    // it is. Returns the new value.
    static int32_t Trigger(const std::string& event, int32_t count);
    static int32_t Count(const std::string& event);
};
