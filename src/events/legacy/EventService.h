#pragma once

#include "foundation/Singleton.h"

// The legacy live events' service. For now its start-up refresh; the legacy events' own
// configurations join with them.
class EventService : public Singleton<EventService> {
public:
    // Refreshes the legacy event configurations and the running events.
    void UpdateEvents() { ++updates; }

    int updates = 0;
};
