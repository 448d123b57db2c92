#pragma once

#include <cstdint>
#include <string>

// What the reward popup needs of the season ticket's creature reward.
namespace DeepLinkBeastReward {

struct Ticket {
    bool active = false;
    int32_t beastType = 0;
    int32_t beastSubType = 0;
};

// The stored season ticket event's creature reward.
Ticket CurrentTicket();
// The creature template's name for `stage` ("FireSealBaby"); empty when a number has no name.
std::string TemplateName(int32_t stage);

}  // namespace DeepLinkBeastReward
