/*
 * Shows the icon with its title and hides the time labels and hourglasses, skipping objects whose
 * handles are empty.
 */
#include "events/chests/UserJourneyChestsIcon.h"

#include "engine/GameObject.h"

void UserJourneyChestsIcon::DeactivateIconsIfUserJourney() {
    gameObject().SetActive(true);
    for (auto* list : {&timeLabels, &hourglasses})
        for (const auto& object : *list)
            if (engine::GameObject* o = object.get()) o->SetActive(false);
    if (engine::GameObject* title = eventsTitle.get()) title->SetActive(true);
}
