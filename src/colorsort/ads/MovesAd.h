#pragma once

#include "shop/IAdType.h"

// The rewarded advertisement that pays five extra moves in a colour-sort level.
class MovesAd : public IAdType {
public:
    static constexpr const char* Name = "MovesAd";
    MovesAd() : IAdType(Name, false) {}
};
