#pragma once

#include "engine/DateTime.h"
#include "shop/offers/RemoteOffer.h"

// The limited offer. So far its end and the reminders it adds when it is made.
class LimitedOffer : public RemoteOffer {
public:
    // Adds a one-time notification 4 hours and one 12 hours before the end, each only while
    // that moment is still ahead.
    explicit LimitedOffer(engine::DateTime endTime);

    // On the local clock.
    engine::DateTime EndTime;
};
