#pragma once

#include "engine/DateTime.h"
#include "shop/offers/RemoteOffer.h"

// The super-sale offer. So far its presence (a running one is in the offer list) and its end.
class SuperSale : public RemoteOffer {
public:
    // On the local clock.
    engine::DateTime EndTime;
};
