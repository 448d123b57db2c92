#pragma once

#include "shop/IAdType.h"

// The rewarded advertisement that pays one ticket of the colour-sort event.
class TicketAd : public IAdType {
public:
    static constexpr const char* Name = "TicketAd";
    TicketAd() : IAdType(Name, false) {}
};
