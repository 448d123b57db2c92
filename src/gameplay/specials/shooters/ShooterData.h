#pragma once

#include <cstdint>
#include <string>

// One shooter of the roster: a JSON asset in the shipped resource folder "Shooters", whose file
// name is the shooter's id ("Default", "Gun", "Defrost", "Degummy", "Ricochet"). For now only
// what the rewards read.
struct ShooterData {
    std::string name;                 // the asset's name, not a member of the asset
    int32_t price = 0;                // in gems, when bought for good; the dearest shooter has the highest
    bool hidden = false;              // left out of the roster
    int32_t tryoutAttempts = 0;       // levels a new inventory item of the shooter may be played
    bool availableAtStartup = false;  // usable without an inventory item (the default shooter)

    // The shooter's model template (an InnerShooter).
    std::string ShooterPath() const { return "Shooters/" + name + "/Shooter"; }

    template <class F>
    void JsonFields(F& f) {
        f.field("price", price);
        f.field("hidden", hidden);
        f.field("tryoutAttempts", tryoutAttempts);
        f.field("availableAtStartup", availableAtStartup);
    }
};
