#pragma once

#include <utility>
#include <vector>

#include "foundation/Extensions.h"
#include "foundation/Singleton.h"
#include "shell/popups/KSingletonePopupController.h"

// The legacy live events' service. For now its start-up refresh and the events' popup queue;
// the legacy events' own configurations join with them.
class EventService : public Singleton<EventService> {
public:
    // Refreshes the legacy event configurations and the running events.
    void UpdateEvents() { ++updates; }
    // Hands the queued event popups to the popup manager's later mode, in order, and empties
    // the queue.
    void PlayPopups();

    int updates = 0;
    std::vector<std::pair<KSingletonePopupController::PopupType, Extensions::Parameters>> popupsQueue;
};
