#pragma once

#include "shop/IAdType.h"

// The rewarded advertisement that pays one extra bottle in a colour-sort level.
class VialAd : public IAdType {
public:
    static constexpr const char* Name = "VialAd";
    VialAd() : IAdType(Name, false) {}
};
