/*
 * Switches a tab's content and icon together, skipping whichever is not set; Awake sets only the
 * disabled icon, so the content keeps its state until the first call.
 */
#include "shell/ui/KTabButton.h"

#include "engine/GameObject.h"

void KTabButton::Awake() {
    if (auto* icon = tabIcon.get()) icon->SetSprite(disabledIcon);
}

void KTabButton::ActivateTab() {
    if (auto* content = tabContent.get()) content->SetActive(true);
    if (auto* icon = tabIcon.get()) icon->SetSprite(enabledIcon);
}

void KTabButton::DeactivateTab() {
    if (auto* content = tabContent.get()) content->SetActive(false);
    if (auto* icon = tabIcon.get()) icon->SetSprite(disabledIcon);
}
