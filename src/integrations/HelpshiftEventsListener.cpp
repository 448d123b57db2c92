#include "integrations/HelpshiftEventsListener.h"

#include "engine/MainThread.h"
#include "integrations/HelpshiftManager.h"

void HelpshiftEventsListener::HandleHelpshiftEvent(const std::string& eventName,
                                                   const platform::SupportData& eventData) {
    // Copies only: the SDK's thread must not touch the manager.
    engine::MainThread::Post([manager = manager_, eventName, eventData] {
        if (HelpshiftManager* live = manager.get()) live->ApplyEvent(eventName, eventData);
    });
}
