#include "events/legacy/EventService.h"

void EventService::PlayPopups() {
    auto pending = std::move(popupsQueue);
    popupsQueue.clear();
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    for (auto& [type, parameters] : pending) popups->ShowPopupLater(type, std::move(parameters));
}
