#pragma once

#include <cstdint>
#include <string>

// One shooter of the roster: a JSON asset in the shipped resource folder "Shooters", whose file
// name is the shooter's id ("Default", "Gun", "Defrost", "Degummy", "Ricochet"). For now only
// what the rewards read.
struct ShooterData {
    std::string name;     // the asset's name, not a member of the asset
    int32_t price = 0;    // in gems, when bought for good; the dearest shooter has the highest
    bool hidden = false;  // left out of the roster

    template <class F>
    void JsonFields(F& f) {
        f.field("price", price);
        f.field("hidden", hidden);
    }
};
