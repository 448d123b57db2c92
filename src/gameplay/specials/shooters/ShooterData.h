#pragma once

#include <cstdint>
#include <string>

// One shooter of the roster, as shipped in the resources under "Shooters"; its asset name is
// the shooter's id ("Default", "Gun", "Defrost", "Degummy", "Ricochet").
struct ShooterData {
    std::string name;
    int32_t price = 0;    // in gems, when bought for good; the dearest shooter has the highest
    bool hidden = false;  // left out of the roster
};
